#include "platform/text/rich.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

struct Style {
    bool hasColor = false;
    Color color;
    float sizeScale = 1;
    float sizePixels = 0;
    bool bold = false;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

bool ParseHex(std::string_view s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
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
    } else if (s.size() >= 2 && Lower(s.substr(s.size() - 2)) == "px") {
        s.remove_suffix(2);
    }
    if (s.empty()) return false;
    std::string number(s);
    char* end = nullptr;
    value = std::strtof(number.c_str(), &end);
    return end && *end == '\0' && value >= 0;
}

class Parser {
public:
    explicit Parser(std::vector<RichTextRun>& out) : out_(out) { stack_.push_back({}); }

    void Text(std::string_view s) {
        if (s.empty()) return;
        const Style& st = stack_.back().style;
        // Continues the last run when nothing about the style changed.
        if (!out_.empty() && out_.back().kind == RichTextKind::Text && SameStyle(out_.back(), st)) {
            out_.back().text += s;
            return;
        }
        RichTextRun run;
        run.text = std::string(s);
        CopyStyle(run);
        out_.push_back(std::move(run));
    }

    void Break() {
        RichTextRun run;
        run.kind = RichTextKind::LineBreak;
        CopyStyle(run);
        out_.push_back(run);
    }

    // True when the tag was understood and consumed.
    bool Tag(std::string_view body) {
        std::string_view name = body, value;
        bool hasValue = false;
        if (size_t eq = body.find('='); eq != std::string_view::npos) {
            name = body.substr(0, eq);
            value = Trim(body.substr(eq + 1));
            hasValue = true;
        }
        std::string n = Lower(Trim(name));
        if (!hasValue) {
            if (n == "br" || n == "br/" || n == "br /") { Break(); return true; }
            if (n == "b") { Push("b").bold = true; return true; }
            if (n == "/b" || n == "/color" || n == "/size") { Pop(n.substr(1)); return true; }
            return false;
        }
        if (n == "color") {
            Color c;
            if (!ParseHex(value, c)) return false;
            Style& st = Push("color");
            st.hasColor = true;
            st.color = c;
            return true;
        }
        if (n == "size") {
            float amount = 0;
            bool percent = false;
            if (!ParseAmount(value, amount, percent)) return false;
            Style& st = Push("size");
            st.sizeScale = percent ? amount / 100.0f : 1;
            st.sizePixels = percent ? 0 : amount;
            return true;
        }
        if (n == "pos") {
            float amount = 0;
            bool percent = false;
            if (!ParseAmount(value, amount, percent) || !percent) return false;
            RichTextRun run;
            run.kind = RichTextKind::Position;
            run.position = amount / 100.0f;
            CopyStyle(run);
            out_.push_back(run);
            return true;
        }
        return false;
    }

private:
    struct Entry {
        Style style;
        std::string tag;  // the tag that opened it
    };

    Style& Push(const char* tag) {
        Entry e{stack_.back().style, tag};
        stack_.push_back(e);
        return stack_.back().style;
    }

    // Closes the innermost open tag of that name, and whatever was opened inside it.
    void Pop(const std::string& tag) {
        for (size_t i = stack_.size(); i-- > 1;)
            if (stack_[i].tag == tag) {
                stack_.resize(i);
                return;
            }
    }

    void CopyStyle(RichTextRun& run) const {
        const Style& st = stack_.back().style;
        run.hasColor = st.hasColor;
        run.color = st.color;
        run.sizeScale = st.sizeScale;
        run.sizePixels = st.sizePixels;
        run.bold = st.bold;
    }

    static bool SameStyle(const RichTextRun& run, const Style& st) {
        return run.hasColor == st.hasColor && (!st.hasColor || run.color == st.color) &&
               run.sizeScale == st.sizeScale && run.sizePixels == st.sizePixels && run.bold == st.bold;
    }

    std::vector<RichTextRun>& out_;
    std::vector<Entry> stack_;
};

}  // namespace

std::vector<RichTextRun> ParseRichText(std::string_view text, bool rich) {
    std::vector<RichTextRun> runs;
    Parser parser(runs);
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
    return runs;
}

}  // namespace engine
