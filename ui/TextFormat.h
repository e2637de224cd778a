#pragma once
// Numbered format strings for the interface texts. Labels carry their wording in scene data with
// placeholders, and the code fills in only the values:
//
//   FormatText("{0}:{1:D2}", {1, 5})          -> "1:05"
//   FormatText("{0}:{1:00.000}", {1, 15.5f})  -> "1:15.500"
//   FormatText("{{{0}}}", {"x"})              -> "{x}"
//
// A placeholder is {index}, {index,width} or {index,width:format}; a negative width pads on the
// right. Number formats: "D" or "Dn" (an integer with at least n digits), "F" or "Fn" (n
// decimals, 2 by default), "N" or "Nn" (like F with thousands separators), "G" or "Gn" (n
// significant digits), and patterns of 0, # and . such as "00.000" (at least two integer digits,
// exactly three decimals) or "0.##" (up to two decimals). Anything else in a pattern is copied.
// Without a format an integer is written in full and a float in general form with at most seven
// significant digits and no trailing zeros. The decimal separator is always a point.
//
// At run time a placeholder without a value, or one that is not closed, is copied as written, so
// a mistake in a text made by code shows on screen instead of stopping the game.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One value for a placeholder: an integer, a real number, a truth value or a text. A text given
// as a temporary string is kept; any other text is only looked at, so it must outlast the value
// (as it does in a call like FormatText(format, {name})).
class FormatArg {
public:
    enum class Kind { Integer, Float, Double, Bool, Text };

    FormatArg(int v) : kind_(Kind::Integer), integer_(v) {}
    FormatArg(long v) : kind_(Kind::Integer), integer_(v) {}
    FormatArg(long long v) : kind_(Kind::Integer), integer_(v) {}
    FormatArg(unsigned v) : kind_(Kind::Integer), integer_(v) {}
    FormatArg(unsigned long v) : kind_(Kind::Integer), integer_(static_cast<long long>(v)) {}
    FormatArg(float v) : kind_(Kind::Float), real_(v) {}
    FormatArg(double v) : kind_(Kind::Double), real_(v) {}
    FormatArg(bool v) : kind_(Kind::Bool), integer_(v ? 1 : 0) {}
    FormatArg(const char* v) : kind_(Kind::Text), view_(v ? v : "") {}
    FormatArg(std::string_view v) : kind_(Kind::Text), view_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), view_(v) {}
    FormatArg(std::string&& v) : kind_(Kind::Text), kept_(std::move(v)), keeps_(true) {}

    Kind kind() const { return kind_; }
    // The value written with a format ("" for none); a format that does not suit the value
    // (a number format on a text) is ignored.
    std::string ToString(std::string_view format) const;
    // The same, added to the end of `out`.
    void AppendTo(std::string& out, std::string_view format) const;

private:
    std::string_view text() const { return keeps_ ? std::string_view(kept_) : view_; }
    std::string Number(std::string_view format) const;
    Kind kind_;
    long long integer_ = 0;
    double real_ = 0;
    std::string_view view_;
    std::string kept_;
    bool keeps_ = false;
};

// Past these a placeholder is taken for a mistake: no label pads a value to thousands of
// characters or has a thousand values.
constexpr int kMaxFormatWidth = 1000;
constexpr size_t kMaxFormatIndex = 1000;

std::string FormatText(std::string_view format, std::span<const FormatArg> args);
inline std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
    return FormatText(format, std::span<const FormatArg>(args.begin(), args.size()));
}
inline std::string FormatText(std::string_view format, const std::vector<FormatArg>& args) {
    return FormatText(format, std::span<const FormatArg>(args));
}
// Writes the text into `out` in place of what it held, reusing its memory: a label formatted
// every second needs none of its own. `out` must not be one of the values.
void FormatTextInto(std::string& out, std::string_view format, std::span<const FormatArg> args);
inline void FormatTextInto(std::string& out, std::string_view format, std::initializer_list<FormatArg> args) {
    FormatTextInto(out, format, std::span<const FormatArg>(args.begin(), args.size()));
}

// What keeps a text from serving as a format, or "" when nothing does: a placeholder that is not
// closed or not understood, or an index or width past the limits. Content is checked with it at
// load, so such a mistake stops the game with the file and field instead of showing as written.
std::string FormatProblem(std::string_view format);
