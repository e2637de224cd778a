/*
 * Fills the numbered placeholders of a text with values and writes numbers by their formats.
 * FormatTextInto walks the text once: ParseItem splits a placeholder, AppendTo writes the value,
 * and padding goes in afterwards, when the length is known. Texts, truth values and integers with
 * no format or "D" are written directly; the other numbers go through Number as a double.
 * FormatProblem uses the same ParseItem without values, so the check and the formatting agree on
 * what a placeholder is.
 */
#include "ui/TextFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Wide enough for the largest double written with the most decimals we allow.
constexpr int kMaxDecimals = 99;
// A double has at most 309 digits before the point; with a sign, the point and 99 decimals that
// makes 410 characters. The functions below therefore do not look at the error code of to_chars.
constexpr size_t kBufferSize = 512;

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// Callers keep `decimals` from 0 to 99, which the buffer relies on. to_chars ignores the locale,
// so the separator is a point everywhere.
std::string Fixed(double v, int decimals) {
    if (!std::isfinite(v)) return NonFinite(v);
    char buf[kBufferSize];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
}

// Switches to an exponent when the number needs more integer digits than `significant`: with 7,
// 1234567 stays as it is and 12345678 becomes "1.234568E+07".
std::string General(double v, int significant) {
    if (!std::isfinite(v)) return NonFinite(v);
    char buf[kBufferSize];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, significant);
    std::string s(buf, res.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

// "1234567.5" -> "1,234,567.5"; the sign stays in front.
std::string Grouped(const std::string& number) {
    size_t start = (!number.empty() && number[0] == '-') ? 1 : 0;
    size_t end = number.find('.');
    if (end == std::string::npos) end = number.size();
    std::string out = number.substr(0, start);
    for (size_t i = start; i < end; ++i) {
        out += number[i];
        // Digits still to come before the point. In "1234567" a comma follows the 1 (six left) and
        // the 4 (three left), but not the 7 (none left).
        size_t left = end - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out + number.substr(end);
}

// A rounded number that shows only zeros loses its minus sign: "-0.00" reads as "0.00".
std::string DropNegativeZero(std::string s) {
    if (s.empty() || s[0] != '-') return s;
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i] >= '1' && s[i] <= '9') return s;
    return s.substr(1);
}

// A standard format is one letter with an optional precision: "D2", "F", "N0", "G7".
bool ParseStandard(std::string_view format, char& letter, int& precision) {
    if (format.empty() || !std::isalpha(static_cast<unsigned char>(format[0]))) return false;
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    // -1 means that no precision was written, which differs from 0: "F" gives two decimals and
    // "F0" none.
    precision = -1;
    if (format.size() == 1) return true;
    // At most two digits keep the precision at 99 or below. A longer format is not a standard one,
    // and Number then treats it as a pattern.
    if (format.size() > 3) return false;
    int p = 0;
    for (char c : format.substr(1)) {
        if (c < '0' || c > '9') return false;
        p = p * 10 + (c - '0');
    }
    precision = p;
    return true;
}

// Patterns of 0, # and . with a thousands comma and literal text around the digits.
std::string Pattern(double v, std::string_view pattern) {
    size_t first = pattern.find_first_of("0#.");
    // Without a digit place the pattern is plain text and the value does not appear.
    if (first == std::string_view::npos) return std::string(pattern);
    size_t last = pattern.find_last_of("0#.");
    std::string_view digits = pattern.substr(first, last - first + 1);
    std::string_view prefix = pattern.substr(0, first);
    std::string_view suffix = pattern.substr(last + 1);

    // "#,##0.00" gives one integer digit at least, exactly two decimals and grouping, so 1234.5
    // becomes "1,234.50". A # before the point asks for nothing.
    int minInteger = 0, minDecimals = 0, maxDecimals = 0;
    bool grouping = false, afterPoint = false;
    for (char c : digits) {
        if (c == '.') afterPoint = true;
        else if (c == ',' && !afterPoint) grouping = true;
        else if (c == '0' && afterPoint) { ++minDecimals; ++maxDecimals; }
        else if (c == '0') ++minInteger;
        else if (c == '#' && afterPoint) ++maxDecimals;
    }
    if (!std::isfinite(v)) return std::string(prefix) + NonFinite(v) + std::string(suffix);

    // Rounds to the most decimals allowed, then the loop below trims zeros down to the fewest:
    // with "0.##", 1.5 passes through "1.50" to "1.5", and 2 loses its fraction and its point.
    std::string number = DropNegativeZero(Fixed(v, std::min(maxDecimals, kMaxDecimals)));
    bool negative = number[0] == '-';
    if (negative) number.erase(0, 1);
    size_t point = number.find('.');
    std::string whole = number.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : number.substr(point + 1);
    while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0') fraction.pop_back();
    // With no 0 before the point a lone zero is dropped: "#.##" writes 0.5 as ".5" and 0 as an
    // empty text.
    if (whole == "0" && minInteger == 0) whole.clear();
    while (static_cast<int>(whole.size()) < minInteger) whole.insert(0, "0");
    // Grouping comes after the zeros are filled in, so they are grouped too: "0,000" writes 5 as
    // "0,005".
    if (grouping) whole = Grouped(whole);

    std::string out(prefix);
    // The sign stands after the literal prefix, right before the digits.
    if (negative) out += '-';
    out += whole;
    if (!fraction.empty()) out += "." + fraction;
    return out + std::string(suffix);
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so an accented letter of two
// bytes takes one place in a padded width.
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// FormatProblem words each failure differently; FormatTextInto only asks whether the result is Ok.
enum class ItemParse { Ok, Malformed, IndexTooLarge, WidthTooLarge };

// Reads "index[,width][:format]".
ItemParse ParseItem(std::string_view item, size_t& index, int& width, std::string_view& format) {
    // `item` comes without its braces: "2,-8:F1" gives index 2, width -8 and format "F1". The
    // outputs are complete only when the result is Ok.
    size_t i = 0;
    // A digit must come first, so "{}" and "{ 0}" are malformed. Spaces are accepted only after
    // the index, after the comma and after the width.
    if (i == item.size() || item[i] < '0' || item[i] > '9') return ItemParse::Malformed;
    index = 0;
    // Counting on past the limits would overflow; the rest of the digits are not read.
    while (i < item.size() && item[i] >= '0' && item[i] <= '9') {
        index = index * 10 + static_cast<size_t>(item[i++] - '0');
        if (index > kMaxFormatIndex) return ItemParse::IndexTooLarge;
    }
    while (i < item.size() && item[i] == ' ') ++i;
    width = 0;
    if (i < item.size() && item[i] == ',') {
        ++i;
        while (i < item.size() && item[i] == ' ') ++i;
        // The sign is kept aside while the digits are read, so one limit serves both directions.
        bool negative = i < item.size() && item[i] == '-';
        if (negative) ++i;
        if (i == item.size() || item[i] < '0' || item[i] > '9') return ItemParse::Malformed;
        while (i < item.size() && item[i] >= '0' && item[i] <= '9') {
            width = width * 10 + (item[i++] - '0');
            if (width > kMaxFormatWidth) return ItemParse::WidthTooLarge;
        }
        if (negative) width = -width;
        while (i < item.size() && item[i] == ' ') ++i;
    }
    format = {};
    if (i < item.size()) {
        if (item[i] != ':') return ItemParse::Malformed;
        // Everything after the colon belongs to the format, spaces included. It is a view into the
        // caller's text, not a copy.
        format = item.substr(i + 1);
    }
    return ItemParse::Ok;
}

}  // namespace

std::string FormatArg::ToString(std::string_view format) const {
    std::string out;
    AppendTo(out, format);
    return out;
}

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
    switch (kind_) {
        case Kind::Text: out.append(text()); return;
        case Kind::Bool: out.append(integer_ ? "True" : "False"); return;
        // Integers are written exactly here with no format or with "D". Other formats turn them
        // into a double in Number, which is exact for every integer only up to 2^53.
        case Kind::Integer:
            if (format.empty()) {
                // Written in place: std::to_string would make a string of its own.
                char digits[24];
                auto res = std::to_chars(digits, digits + sizeof digits, integer_);
                out.append(digits, res.ptr);
                return;
            }
            {
                char letter = 0;
                int precision = -1;
                if (ParseStandard(format, letter, precision) && letter == 'D') {
                    // Negating the lowest long long would overflow; subtracting in unsigned
                    // arithmetic gives its magnitude.
                    unsigned long long magnitude = integer_ < 0 ? 0ull - static_cast<unsigned long long>(integer_)
                                                                : static_cast<unsigned long long>(integer_);
                    char digits[24];
                    auto res = std::to_chars(digits, digits + sizeof digits, magnitude);
                    int count = static_cast<int>(res.ptr - digits);
                    if (integer_ < 0) out += '-';
                    // The precision counts digits without the sign, so -5 with "D3" is "-005". A
                    // plain "D" has precision -1 and adds no zeros.
                    if (count < precision) out.append(static_cast<size_t>(precision - count), '0');
                    out.append(digits, res.ptr);
                    return;
                }
            }
            break;
        default: break;
    }
    out += Number(format);
}

// Every value that is written as a number; short numbers stay within a string's own buffer.
std::string FormatArg::Number(std::string_view format) const {
    double v = kind_ == Kind::Integer ? static_cast<double>(integer_) : real_;
    // Seven digits hide the rounding error of a float: 0.1f, slightly above 0.1 as a double, still
    // reads "0.1". Integers that get here use seven as well.
    int defaultSignificant = kind_ == Kind::Double ? 15 : 7;
    if (format.empty()) return General(v, defaultSignificant);
    char letter = 0;
    int precision = -1;
    if (ParseStandard(format, letter, precision)) {
        switch (letter) {
            case 'F': return DropNegativeZero(Fixed(v, precision < 0 ? 2 : std::min(precision, kMaxDecimals)));
            case 'N':
                return DropNegativeZero(Grouped(Fixed(v, precision < 0 ? 2 : std::min(precision, kMaxDecimals))));
            // "G0" means the same as "G".
            case 'G': return General(v, precision <= 0 ? defaultSignificant : precision);
            default: return General(v, defaultSignificant);  // "D" on a float and unknown letters
        }
    }
    return Pattern(v, format);
}

std::string FormatText(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    FormatTextInto(out, format, args);
    return out;
}

void FormatTextInto(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    // Cleared before anything is read, so `format` must not be a view of `out` either.
    out.clear();
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // Doubled braces are tested before a placeholder: "{{{0}}}" is read as "{{", "{0}" and
        // "}}". A single } outside a placeholder is copied by the last branch.
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            i += 2;
        } else if (c == '{') {
            // The first } ends the placeholder, so a format cannot contain one.
            size_t close = format.find('}', i + 1);
            if (close == std::string_view::npos) {
                out.append(format.substr(i));
                break;
            }
            size_t index = 0;
            int width = 0;
            std::string_view itemFormat;
            std::string_view item = format.substr(i + 1, close - i - 1);
            if (ParseItem(item, index, width, itemFormat) == ItemParse::Ok && index < args.size()) {
                // Marks where this value begins, so that only the value is measured and padded,
                // not the text before it.
                size_t start = out.size();
                args[index].AppendTo(out, itemFormat);
                size_t length = CodePoints(std::string_view(out).substr(start));
                size_t pad = static_cast<size_t>(std::abs(width));
                if (length < pad) {
                    // A positive width puts the spaces in front: 42 with width 5 gets three before
                    // it, with -5 three after it. A longer value is not cut.
                    if (width > 0) out.insert(start, pad - length, ' ');
                    else out.append(pad - length, ' ');
                }
            } else {
                out.append(format.substr(i, close - i + 1));
            }
            i = close + 1;
        } else {
            out += c;
            ++i;
        }
    }
}

std::string FormatProblem(std::string_view format) {
    size_t i = 0;
    while (i < format.size()) {
        // Only an opening brace can cause a problem; a stray } is passed over, as formatting
        // simply copies it. The first problem found is the one returned.
        if (format[i] != '{') { ++i; continue; }
        if (i + 1 < format.size() && format[i + 1] == '{') { i += 2; continue; }
        size_t close = format.find('}', i + 1);
        // Quoted short: the text may be long, the message names the placeholder.
        std::string_view shown = format.substr(i, std::min<size_t>(close == std::string_view::npos ? format.size() - i
                                                                                                  : close - i + 1,
                                                                  40));
        if (close == std::string_view::npos)
            return "the placeholder \"" + std::string(shown) + "\" is not closed with }";
        size_t index = 0;
        int width = 0;
        std::string_view itemFormat;
        // The number of values is not known here, so "{7}" passes even if a later call gives
        // fewer; formatting then copies it as written.
        switch (ParseItem(format.substr(i + 1, close - i - 1), index, width, itemFormat)) {
            case ItemParse::Ok: break;
            case ItemParse::Malformed:
                return "\"" + std::string(shown) + "\" is not a placeholder ({index}, {index,width} or {index,width:format})";
            case ItemParse::IndexTooLarge:
                return "the index in \"" + std::string(shown) + "\" is above " + std::to_string(kMaxFormatIndex);
            case ItemParse::WidthTooLarge:
                return "the width in \"" + std::string(shown) + "\" is outside -" + std::to_string(kMaxFormatWidth) +
                       " to " + std::to_string(kMaxFormatWidth);
        }
        i = close + 1;
    }
    return {};
}
