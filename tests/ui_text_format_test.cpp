#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "ui/TextFormat.h"

namespace {

struct FormatCase {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};
// Test names show the case, not its bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << "\"" << c.format << "\" -> \"" << c.expected << "\""; }

class TextFormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TextFormatCases, FillTheNumberedPlaceholders) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatText(c.format, c.args), c.expected) << "format: " << c.format;
}

INSTANTIATE_TEST_SUITE_P(
    Placeholders, TextFormatCases,
    ::testing::Values(
        FormatCase{"HP {0}/{1}", {7, 10}, "HP 7/10"},
        FormatCase{"{1} before {0}, {1} again", {"a", "b"}, "b before a, b again"},
        FormatCase{"{0}", {std::string("text")}, "text"},
        FormatCase{"{0}", {true}, "True"},
        FormatCase{"{{{0}}}", {"x"}, "{x}"},
        FormatCase{"{{0}} stays", {1}, "{0} stays"},
        FormatCase{"[{0,4}|{1,-4}]", {7, 8}, "[   7|8   ]"},
        // Mistakes in an authored text show as written instead of stopping the game.
        FormatCase{"{0} and {2}", {1}, "1 and {2}"},
        FormatCase{"open {0", {1}, "open {0"},
        FormatCase{"{name}", {1}, "{name}"},
        FormatCase{"lone } brace", {}, "lone } brace"},
        // Rich-text tags pass through untouched.
        FormatCase{"<color=#FFFF00>({0}) ", {3}, "<color=#FFFF00>(3) "}));

INSTANTIATE_TEST_SUITE_P(
    Numbers, TextFormatCases,
    ::testing::Values(
        FormatCase{"{0:D2}", {5}, "05"},
        FormatCase{"{0:D2}", {0}, "00"},
        FormatCase{"{0:D2}", {123}, "123"},
        FormatCase{"{0:D3}", {-5}, "-005"},
        FormatCase{"{0:00.000}", {15.5f}, "15.500"},
        FormatCase{"{0:00.000}", {0.0f}, "00.000"},
        FormatCase{"{0:00.000}", {3.14159f}, "03.142"},
        FormatCase{"{0:00.000}", {5}, "05.000"},  // an integer takes a number pattern too
        FormatCase{"{0:0.##}", {2.5f}, "2.5"},
        FormatCase{"{0:0.##}", {2.0f}, "2"},
        FormatCase{"{0:#,0}", {1234567}, "1,234,567"},
        FormatCase{"{0:0.0}", {-0.01f}, "0.0"},  // no minus sign on a rounded zero
        FormatCase{"{0:0'x'}", {4}, "4'x'"},      // text around the digits is copied
        FormatCase{"{0:F1}", {2.26f}, "2.3"},
        FormatCase{"{0:F}", {2}, "2.00"},
        FormatCase{"{0:N0}", {1234567.0}, "1,234,567"},
        FormatCase{"{0:N2}", {-1234.5f}, "-1,234.50"},
        FormatCase{"{0:G3}", {3.14159f}, "3.14"},
        FormatCase{"{0:D2}", {2.5f}, "2.5"}));  // an integer format on a float is ignored

// A float without a format: general form, at most seven significant digits, no trailing zeros.
INSTANTIATE_TEST_SUITE_P(
    PlainFloats, TextFormatCases,
    ::testing::Values(FormatCase{"{0}", {10.0f}, "10"}, FormatCase{"{0}", {12.5f}, "12.5"},
                      FormatCase{"{0}", {0.1f}, "0.1"}, FormatCase{"{0}", {-3.25f}, "-3.25"},
                      FormatCase{"{0}", {1234567.0f}, "1234567"}, FormatCase{"{0}", {1.0f / 3.0f}, "0.3333333"},
                      FormatCase{"{0}", {12345678.0f}, "1.234568E+07"}, FormatCase{"{0}", {0.1}, "0.1"}));

TEST(TextFormat, TheSameFormatServesManyCalls) {
    const std::string format = "Money: {0}";
    EXPECT_EQ(FormatText(format, {12}), "Money: 12");
    EXPECT_EQ(FormatText(format, {7}), "Money: 7");
    EXPECT_EQ(format, "Money: {0}");
}

}  // namespace

namespace {

// A width or index that would overflow is a mistake in the label: copied as written, never
// counted on into a wrapped number or a huge padding.
TEST(TextFormat, WidthsAndIndicesBeyondTheLimitAreCopiedAsWritten) {
    EXPECT_EQ(FormatText("{0,99999999999}", {1}), "{0,99999999999}");
    EXPECT_EQ(FormatText("{0,-99999999999:D2}", {1}), "{0,-99999999999:D2}");
    EXPECT_EQ(FormatText("{18446744073709551617}", {1}), "{18446744073709551617}");
    EXPECT_EQ(FormatText("{0,1000}", {1}).size(), 1000u);
}

}  // namespace

namespace {

struct ProblemCase {
    const char* name;
    const char* format;
    const char* mustMention;  // "" when the format is fine
};
void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.name; }

class FormatProblems : public ::testing::TestWithParam<ProblemCase> {};

// What the content check refuses in a label's format, and what it lets through.
TEST_P(FormatProblems, NameThePlaceholderAtFault) {
    const ProblemCase& c = GetParam();
    std::string problem = FormatProblem(c.format);
    if (*c.mustMention == '\0') EXPECT_EQ(problem, "") << c.format;
    else EXPECT_NE(problem.find(c.mustMention), std::string::npos) << c.format << " -> " << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatProblems,
    ::testing::Values(
        ProblemCase{"PlainText", "Press any key to begin", ""},
        ProblemCase{"EveryKindOfPlaceholder", "{0} {1,4} {2,-6:D2} {0:00.000} {{3}} <pos=42%>", ""},
        ProblemCase{"WidthAtTheLimit", "{0,1000}{0,-1000}", ""},
        ProblemCase{"HugeWidth", "{0,99999999999}", "the width in \"{0,99999999999}\" is outside -1000 to 1000"},
        ProblemCase{"HugeNegativeWidth", "HP {0,-99999999999:D2}", "the width in \"{0,-99999999999:D2}\""},
        ProblemCase{"WidthJustPastTheLimit", "{0,1001}", "the width in \"{0,1001}\""},
        ProblemCase{"HugeIndex", "{18446744073709551617}", "the index in \"{18446744073709551617}\" is above 1000"},
        ProblemCase{"NotClosed", "open {0", "the placeholder \"{0\" is not closed"},
        ProblemCase{"NamedPlaceholder", "{name}", "\"{name}\" is not a placeholder"},
        ProblemCase{"WidthWithoutDigits", "{0,}", "\"{0,}\" is not a placeholder"},
        ProblemCase{"JunkAfterTheWidth", "{0,4x}", "\"{0,4x}\" is not a placeholder"},
        ProblemCase{"FaultAfterGoodOnes", "{0} {1} {2,5000}", "the width in \"{2,5000}\""}),
    [](const ::testing::TestParamInfo<ProblemCase>& p) { return std::string(p.param.name); });

TEST(TextFormat, AProblemQuotesALongPlaceholderShort) {
    std::string format = "{0," + std::string(100000, '9') + "}";
    EXPECT_LT(FormatProblem(format).size(), 120u);
}

}  // namespace
