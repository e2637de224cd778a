#include "platform/input/replay_header.h"

#include <cstdlib>
#include <sstream>
#include <string_view>

namespace engine {

namespace {
constexpr const char* kMarker = "#!";
constexpr const char* kFormat = "leverblade-replay";

bool IsHex(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
}  // namespace

bool ReadReplayHeader(const std::string& text, const std::string& sourceName, ReplayHeader& header,
                      std::string& error) {
    header = ReplayHeader{};
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    bool sawFormat = false, sawVersion = false, sawContent = false;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A byte order mark before the first line is not part of it.
        if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        if (line.compare(start, 2, kMarker) != 0) {
            if (line[start] == '#') continue;  // an ordinary comment
            break;                             // the first event: the header is over
        }
        std::istringstream words(line.substr(start + 2));
        std::string field, value, extra;
        words >> field >> value;
        auto fail = [&](const std::string& why) {
            error = sourceName + ":" + std::to_string(lineNumber) + ": replay header, field \"" + field + "\": " + why;
            return false;
        };
        if (field.empty()) continue;
        if (value.empty()) return fail("has no value");
        if (words >> extra) return fail("unexpected text after the value");
        bool* seen = field == kFormat ? &sawFormat : field == "version" ? &sawVersion
                   : field == "content" ? &sawContent : field == "seed" ? &header.hasSeed : nullptr;
        if (!seen) return fail("not a field of the header (it has leverblade-replay, version, content, seed)");
        if (*seen) return fail("given twice");
        *seen = true;
        header.present = true;
        if (field == kFormat) {
            if (value != "1") return fail("format " + value + " is newer than this game reads (1)");
        } else if (field == "version") {
            header.version = value;
        } else if (field == "content") {
            if (!IsHex(value)) return fail("expected the content's hash in lower-case hex digits");
            header.contentHash = value;
        } else {
            char* end = nullptr;
            unsigned long seed = std::strtoul(value.c_str(), &end, 10);
            if (!end || *end != '\0' || value[0] == '-' || seed > 0xFFFFFFFFul) return fail("expected a seed from 0 to 4294967295");
            header.seed = static_cast<unsigned>(seed);
        }
    }
    return true;
}

std::string ReplayHeaderText(const ReplayHeader& header) {
    std::string text = std::string(kMarker) + " " + kFormat + " 1\n";
    text += std::string(kMarker) + " version " + header.version + "\n";
    text += std::string(kMarker) + " content " + header.contentHash + "\n";
    text += std::string(kMarker) + " seed " + std::to_string(header.seed) + "\n";
    return text;
}

std::string WithReplayHeader(const std::string& text, const ReplayHeader& header) {
    std::string out = ReplayHeaderText(header);
    size_t at = 0;
    bool inHeader = true;
    // A byte order mark would stand before the new header's first line; it goes.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) at = 3;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        size_t next = end == std::string::npos ? text.size() : end + 1;
        std::string_view line(text.data() + at, next - at);
        size_t start = line.find_first_not_of(" \t\r\n");
        if (inHeader && start != std::string_view::npos) {
            if (line.compare(start, 2, kMarker) != 0 && line[start] != '#') inHeader = false;  // the first event
        }
        if (!(inHeader && start != std::string_view::npos && line.compare(start, 2, kMarker) == 0)) out.append(line);
        at = next;
    }
    return out;
}

}  // namespace engine
