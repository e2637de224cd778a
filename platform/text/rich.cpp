/*
 * Splits a label's text into runs in one scan from left to right. Parse finds line breaks and tags
 * and hands them, with the plain text between them, to a RichTextSink. The sink keeps a stack of
 * open styles and stamps the top one on each run it writes into the parser's own storage. Run
 * slots outlive a parse, so just the first count_ of them belong to the current text.
 */
#include "platform/text/rich.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

using Style = RichTextParser::Style;

// Only the first argument is lowered, so the word compared against must be given in lower case.
bool SameNoCase(std::string_view s, std::string_view word) {
    if (s.size() != word.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    // Removes one matching pair of quotes, so "40%" in quotes reads as 40%. The size check keeps a
    // lone quote from matching itself.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

// The output is written only on success. Each pair of digits is one channel: in #ff8000 the middle
// pair is 8 * 16 + 0 = 128, about 0.5.
bool ParseHex(std::string_view s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Alpha starts at 255, so the six-digit form comes out opaque.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        unsigned n = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[1 + i * 2 + k])));
            if (c >= '0' && c <= '9') n = n * 16 + static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') n = n * 16 + static_cast<unsigned>(c - 'a' + 10);
            else return false;
        }
        v[i] = n;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

// "40", "40%", "40px", "12.5%": the number and whether it was a percentage.
bool ParseAmount(std::string_view s, float& value, bool& percent) {
    percent = false;
    if (s.size() >= 1 && s.back() == '%') {
        percent = true;
        s.remove_suffix(1);
    } else if (s.size() >= 2 && SameNoCase(s.substr(s.size() - 2), "px")) {
        s.remove_suffix(2);
    }
    // A copy on the stack: the number needs its end marked, and a heap copy would allocate.
    char number[32];
    // An empty number is refused here, because strtof would stop at the terminator and it would
    // pass as 0.
    if (s.empty() || s.size() >= sizeof number) return false;
    std::memcpy(number, s.data(), s.size());
    number[s.size()] = '\0';
    char* end = nullptr;
    value = std::strtof(number, &end);
    // The whole text must be a number: 12abc stops at the a and fails, as does a negative value.
    return end && *end == '\0' && value >= 0;
}

}  // namespace

class RichTextSink {
public:
    explicit RichTextSink(RichTextParser& p) : p_(p) {
        p_.count_ = 0;
        p_.open_.clear();
        // The bottom entry holds the default style and is not popped, so there is a current style
        // even outside all tags.
        p_.open_.push_back({});
    }
    std::span<const RichTextRun> runs() const { return {p_.runs_.data(), p_.count_}; }

    void Text(std::string_view s) {
        if (s.empty()) return;
        // A refused tag rejoins the text before it: a<x>b arrives as two stretches but ends up as
        // one run.
        const Style& st = p_.open_.back().style;
        // Continues the last run when nothing about the style changed.
        if (p_.count_ > 0 && Last().kind == RichTextKind::Text && SameStyle(Last(), st)) {
            Last().text += s;
            return;
        }
        RichTextRun& run = Next(RichTextKind::Text);
        run.text.assign(s);
    }

    void Break() { Next(RichTextKind::LineBreak); }

    // True when the tag was understood and consumed.
    bool Tag(std::string_view body) {
        std::string_view name = body, value;
        bool hasValue = false;
        if (size_t eq = body.find('='); eq != std::string_view::npos) {
            name = body.substr(0, eq);
            value = Trim(body.substr(eq + 1));
            hasValue = true;
        }
        name = Trim(name);
        if (!hasValue) {
            if (SameNoCase(name, "br") || SameNoCase(name, "br/") || SameNoCase(name, "br /")) { Break(); return true; }
            if (SameNoCase(name, "b")) { Push("b").bold = true; return true; }
            // A closing tag counts as consumed even when nothing matching is open, so it vanishes
            // from the text.
            for (const char* closing : {"b", "color", "size"})
                if (name.size() > 1 && name[0] == '/' && SameNoCase(name.substr(1), closing)) { Pop(closing); return true; }
            return false;
        }
        if (SameNoCase(name, "color")) {
            Color c;
            // The value is checked before Push, so a bad one leaves the style stack as it was.
            if (!ParseHex(value, c)) return false;
            Style& st = Push("color");
            st.hasColor = true;
            st.color = c;
            return true;
        }
        if (SameNoCase(name, "size")) {
            float amount = 0;
            bool percent = false;
            if (!ParseAmount(value, amount, percent)) return false;
            Style& st = Push("size");
            // Each form resets the other: 40% gives scale 0.4 and pixels 0, while 40 gives scale 1
            // and pixels 40. Nested percentages don't multiply; the inner one replaces the outer.
            st.sizeScale = percent ? amount / 100.0f : 1;
            st.sizePixels = percent ? 0 : amount;
            return true;
        }
        if (SameNoCase(name, "pos")) {
            float amount = 0;
            bool percent = false;
            // Only percentages are accepted: 35% becomes 0.35. Nothing is pushed, so this tag
            // needs no closing one.
            if (!ParseAmount(value, amount, percent) || !percent) return false;
            Next(RichTextKind::Position).position = amount / 100.0f;
            return true;
        }
        return false;
    }

private:
    RichTextRun& Last() { return p_.runs_[p_.count_ - 1]; }

    // The next run, in a slot kept from earlier parses when there is one (its text keeps its room).
    RichTextRun& Next(RichTextKind kind) {
        // A reused slot still holds its old values, so every field is set again below. Growing the
        // vector can move the runs, so references from earlier calls may not survive this.
        if (p_.count_ == p_.runs_.size()) p_.runs_.emplace_back();
        RichTextRun& run = p_.runs_[p_.count_++];
        run.kind = kind;
        run.text.clear();
        run.position = 0;
        const Style& st = p_.open_.back().style;
        run.hasColor = st.hasColor;
        run.color = st.color;
        run.sizeScale = st.sizeScale;
        run.sizePixels = st.sizePixels;
        run.bold = st.bold;
        return run;
    }

    Style& Push(const char* tag) {
        // The new entry starts as a copy of the enclosing style, so the caller changes just what
        // its tag sets.
        RichTextParser::Open e{p_.open_.back().style, tag};
        p_.open_.push_back(e);
        return p_.open_.back().style;
    }

    // Closes the innermost open tag of that name, and whatever was opened inside it.
    void Pop(const char* tag) {
        // Runs from the top down to index 1, sparing the base entry. With b and then size open,
        // closing b cuts the stack back to the base and ends both.
        for (size_t i = p_.open_.size(); i-- > 1;)
            if (std::strcmp(p_.open_[i].tag, tag) == 0) {
                p_.open_.resize(i);
                return;
            }
    }

    static bool SameStyle(const RichTextRun& run, const Style& st) {
        // Colours are compared only when one is set, since a run without one uses the label's.
        return run.hasColor == st.hasColor && (!st.hasColor || run.color == st.color) &&
               run.sizeScale == st.sizeScale && run.sizePixels == st.sizePixels && run.bold == st.bold;
    }

    RichTextParser& p_;
};

std::span<const RichTextRun> RichTextParser::Parse(std::string_view text, bool rich) {
    RichTextSink parser(*this);
    size_t plainStart = 0;  // start of the text not yet handed to the parser
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            parser.Text(text.substr(plainStart, i - plainStart));
            parser.Break();
            plainStart = ++i;
            continue;
        }
        if (rich && c == '<') {
            size_t close = text.find('>', i + 1);
            size_t nextOpen = text.find('<', i + 1);
            // A tag must close before the next '<'. In "a < b <br>" the first '<' therefore stays
            // text and the break is still found.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
                parser.Text(text.substr(plainStart, i - plainStart));
                plainStart = i;  // an unknown tag stays text, from its '<' on
                if (parser.Tag(text.substr(i + 1, close - i - 1))) {
                    plainStart = close + 1;
                    i = close + 1;
                    continue;
                }
            }
        }
        ++i;
    }
    parser.Text(text.substr(plainStart));
    return parser.runs();
}

std::vector<RichTextRun> ParseRichText(std::string_view text, bool rich) {
    RichTextParser parser;
    std::span<const RichTextRun> runs = parser.Parse(text, rich);
    // The span points into the local parser, so the runs are copied out before it goes away.
    return {runs.begin(), runs.end()};
}

}  // namespace engine
