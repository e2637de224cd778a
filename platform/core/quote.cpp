/*
 * Escapes a byte string one byte at a time. The limit counts input bytes, not output characters:
 * 40 control bytes fill the default limit and come out as 160 characters between the quotes.
 */
#include "platform/core/quote.h"

namespace engine {

std::string QuoteForMessage(std::string_view text, size_t limit) {
    static const char* kHex = "0123456789abcdef";
    std::string out = "\"";
    size_t shown = text.size() < limit ? text.size() : limit;
    for (size_t i = 0; i < shown; ++i) {
        // Unsigned, so that byte 0xc3 gives the table indexes 12 and 3 ("\xc3") instead of a
        // negative one.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c >= 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    if (shown < text.size()) out += "...";
    return out;
}

}  // namespace engine
