#pragma once
// Quoting untrusted text into a message: short, and nothing that could upset a terminal.
#include <string>
#include <string_view>

namespace engine {

// `text` in double quotes, at most `limit` bytes of it (then "..."), with quotes, backslashes
// and every byte outside printable ASCII escaped (\n, \t, \xNN).
std::string QuoteForMessage(std::string_view text, size_t limit = 40);

}  // namespace engine
