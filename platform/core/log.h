#pragma once
// The warning log. Everything goes to standard error; debug lines only when asked for.
#include <string>
#include <string_view>

namespace engine {

namespace Log {
enum class Level { Debug, Info, Warning, Error };
// Views, not strings: a fixed message written in play (a debug line that is off) costs no
// allocation.
void Write(Level level, std::string_view message);
inline void Debug(std::string_view m) { Write(Level::Debug, m); }
inline void Info(std::string_view m) { Write(Level::Info, m); }
inline void Warning(std::string_view m) { Write(Level::Warning, m); }
inline void Error(std::string_view m) { Write(Level::Error, m); }
void SetMinimumLevel(Level level);
// Tests read what was logged.
void SetCapture(std::string* sink);
}  // namespace Log

}  // namespace engine
