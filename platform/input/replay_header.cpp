/*
 * Reads, writes and replaces the block of "#!" lines at the top of a recorded script. The reader
 * walks the text until the first event and fills a ReplayHeader, checking fields as they come and
 * the bindings against the format once the block is over. The writer puts the fields out in a
 * fixed order, and the replacing function sets that output before a script stripped of its old
 * header lines. Reader and replacer must agree on where the header ends, or a replaced file could
 * keep stale fields.
 */
#include "platform/input/replay_header.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "platform/core/quote.h"
#include "platform/input/keycodes.h"

namespace engine {

namespace {
constexpr const char* kMarker = "#!";
constexpr const char* kFormat = "leverblade-replay";

// Takes 1 to 64 digits: "3f2a" passes, "3F2A" and "" do not.
bool IsHex(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A key by its name, or by its number for a code the numbering has no name for.
bool ReadKey(const std::string& word, int& code) {
    // No key name is a bare number, so trying names first takes nothing from the numeric form:
    // "70" falls through to strtol and gives code 70.
    if (std::optional<int> named = KeyCodeFromName(word)) {
        code = *named;
        return true;
    }
    char* end = nullptr;
    long number = std::strtol(word.c_str(), &end, 10);
    // strtol skips leading blanks and takes a sign, so the first character must be a digit: "+70"
    // is refused. The test of *end catches a tail as in "70x", and a value too large for long
    // comes back clamped, still above KeyCode::Max.
    if (word.empty() || !std::isdigit(static_cast<unsigned char>(word[0])) || *end != '\0' || number < 1 ||
        number > KeyCode::Max)
        return false;
    code = static_cast<int>(number);
    return true;
}

// Writes what ReadKey reads back for codes from 1 to Max: 276 becomes LeftArrow, while 70 has no
// name and becomes "70".
std::string KeyText(int code) {
    std::string name = KeyCodeName(code);
    return name.empty() ? std::to_string(code) : name;
}
}  // namespace

bool ReadReplayHeader(const std::string& text, const std::string& sourceName, ReplayHeader& header,
                      std::string& error) {
    // A reused header would otherwise bring its old bindings and hasSeed along, and the first such
    // lines here would count as given twice.
    header = ReplayHeader{};
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    bool sawFormat = false, sawVersion = false, sawContent = false;
    int firstBindingLine = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A byte order mark before the first line is not part of it.
        if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        // The marker is tested before the plain '#', because "#!" starts with one too.
        if (line.compare(start, 2, kMarker) != 0) {
            if (line[start] == '#') continue;  // an ordinary comment
            break;                             // the first event: the header is over
        }
        std::istringstream words(line.substr(start + 2));
        std::string field, value, extra;
        words >> field >> value;
        // Gives false so that a bad line can leave in one statement; header then keeps what the
        // earlier lines put into it.
        auto fail = [&](const std::string& why) {
            error = sourceName + ":" + std::to_string(lineNumber) + ": replay header, field \"" + field + "\": " + why;
            return false;
        };
        // A bare "#!" counts as a blank line.
        if (field.empty()) continue;
        if (field == "binding") {
            std::string key;
            words >> key;
            if (value.empty() || key.empty()) return fail("expected an action and its key, as in \"binding SwordLeft LeftArrow\"");
            if (words >> extra) return fail("unexpected text after the key");
            ReplayBinding binding{value, 0, lineNumber};
            if (!ReadKey(key, binding.keyCode))
                return fail("unknown key name " + QuoteForMessage(key) + " for " + QuoteForMessage(value));
            for (const ReplayBinding& earlier : header.bindings)
                if (earlier.action == value) return fail(QuoteForMessage(value) + " bound twice");
            header.bindings.push_back(binding);
            header.present = true;
            if (!firstBindingLine) firstBindingLine = lineNumber;
            continue;
        }
        if (value.empty()) return fail("has no value");
        if (words >> extra) return fail("unexpected text after the value");
        // A known field leads to its own flag, an unknown one to null. The seed uses
        // header.hasSeed itself, so marking it as seen also tells the caller that a seed was
        // given.
        bool* seen = field == kFormat ? &sawFormat : field == "version" ? &sawVersion
                   : field == "content" ? &sawContent : field == "seed" ? &header.hasSeed : nullptr;
        if (!seen) return fail("not a field of the header (it has leverblade-replay, version, content, seed, binding)");
        if (*seen) return fail("given twice");
        *seen = true;
        header.present = true;
        if (field == kFormat) {
            if (value != "1" && value != "2") {
                // "3" is reported as a newer format, "two" as no number at all. A long run of
                // digits is cut to 20 to keep the message short.
                bool number = value.find_first_not_of("0123456789") == std::string::npos;
                return fail(number ? "format " + value.substr(0, 20) + " is newer than this game reads (1 and 2)"
                                   : "expected the format's number, got " + QuoteForMessage(value));
            }
            // value is a single character here, so '2' - '0' gives 2.
            header.format = value[0] - '0';
        } else if (field == "version") {
            header.version = value;
        } else if (field == "content") {
            if (!IsHex(value)) return fail("expected the content's hash in lower-case hex digits");
            header.contentHash = value;
        } else {
            char* end = nullptr;
            unsigned long seed = std::strtoul(value.c_str(), &end, 10);
            // strtoul accepts a minus sign and wraps the number round, so the sign has to be
            // refused by hand.
            if (!end || *end != '\0' || value[0] == '-' || seed > 0xFFFFFFFFul) return fail("expected a seed from 0 to 4294967295");
            header.seed = static_cast<unsigned>(seed);
        }
    }
    // A format-1 reader would take these lines for fields it does not know.
    if (firstBindingLine && header.format < 2) {
        // This waits until the loop is over because the format line may stand below the bindings.
        // Bindings without a format line leave format at 0 and end here too.
        error = sourceName + ":" + std::to_string(firstBindingLine) +
                ": replay header, field \"binding\": bindings come with format 2 (\"#! leverblade-replay 2\")";
        return false;
    }
    return true;
}

std::string ReplayHeaderText(const ReplayHeader& header) {
    // The current format is written whatever header.format says, so bindings are allowed in the
    // result. version and contentHash must each be one non-empty word, since ReadReplayHeader
    // refuses a missing value or a second word.
    std::string text = std::string(kMarker) + " " + kFormat + " " + std::to_string(ReplayHeader::CURRENT_FORMAT) + "\n";
    text += std::string(kMarker) + " version " + header.version + "\n";
    text += std::string(kMarker) + " content " + header.contentHash + "\n";
    text += std::string(kMarker) + " seed " + std::to_string(header.seed) + "\n";
    for (const ReplayBinding& b : header.bindings)
        text += std::string(kMarker) + " binding " + b.action + " " + KeyText(b.keyCode) + "\n";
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
        // next lies past the line feed, so a copied line keeps its own ending, and a last line
        // without one runs to the end of the text.
        size_t next = end == std::string::npos ? text.size() : end + 1;
        std::string_view line(text.data() + at, next - at);
        size_t start = line.find_first_not_of(" \t\r\n");
        if (inHeader && start != std::string_view::npos) {
            if (line.compare(start, 2, kMarker) != 0 && line[start] != '#') inHeader = false;  // the first event
        }
        // Of the lines "#! seed 1", "# note", "0 down A" and "#! x" the last three stay, because
        // the event has ended the header by then. The npos test must come before compare, which
        // throws for a start beyond the line.
        if (!(inHeader && start != std::string_view::npos && line.compare(start, 2, kMarker) == 0)) out.append(line);
        at = next;
    }
    return out;
}

}  // namespace engine
