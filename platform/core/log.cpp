/*
 * Writes each message to an optional capture string and, from the minimum level up, to standard
 * error.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace engine {

namespace {
Log::Level g_minimum = Log::Level::Info;
// Not owned: the string must outlive its use here, until SetCapture gets another or null.
std::string* g_capture = nullptr;
const char* Prefix(Log::Level l) {
    switch (l) {
        case Log::Level::Debug: return "debug";
        case Log::Level::Info: return "info";
        case Log::Level::Warning: return "warning";
        case Log::Level::Error: return "error";
    }
    return "";
}
}  // namespace

namespace Log {
void Write(Level level, std::string_view message) {
    // Comes before the level test, so a capture also holds messages too low to print, without
    // their prefix.
    if (g_capture) { *g_capture += message; *g_capture += '\n'; }
    if (level < g_minimum) return;
    // A view need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}
void SetMinimumLevel(Level level) { g_minimum = level; }
void SetCapture(std::string* sink) { g_capture = sink; }
}  // namespace Log

}  // namespace engine
