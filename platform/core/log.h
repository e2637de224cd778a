#pragma once
// The warning log. Everything goes to standard error; debug lines only when asked for.
#include <string>

namespace engine {

namespace Log {
enum class Level { Debug, Info, Warning, Error };
void Write(Level level, const std::string& message);
inline void Debug(const std::string& m) { Write(Level::Debug, m); }
inline void Info(const std::string& m) { Write(Level::Info, m); }
inline void Warning(const std::string& m) { Write(Level::Warning, m); }
inline void Error(const std::string& m) { Write(Level::Error, m); }
void SetMinimumLevel(Level level);
// Tests read what was logged.
void SetCapture(std::string* sink);
}  // namespace Log

}  // namespace engine
