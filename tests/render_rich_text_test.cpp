#include <gtest/gtest.h>

#include <ostream>

#include "platform/text/rich.h"

namespace {

// A compact picture of a parse: text runs as their text with style marks, breaks as "|", pen
// moves as "@pos".
std::string Describe(const std::vector<engine::RichTextRun>& runs) {
    std::string out;
    for (const engine::RichTextRun& r : runs) {
        if (!out.empty()) out += " ";
        if (r.kind == engine::RichTextKind::LineBreak) { out += "|"; continue; }
        if (r.kind == engine::RichTextKind::Position) { out += "@" + std::to_string(static_cast<int>(r.position * 100 + 0.5f)); continue; }
        out += "[" + r.text + "]";
        if (r.hasColor) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", int(r.color.r * 255 + 0.5f), int(r.color.g * 255 + 0.5f),
                          int(r.color.b * 255 + 0.5f), int(r.color.a * 255 + 0.5f));
            out += hex;
        }
        if (r.sizePixels > 0) out += "px" + std::to_string(static_cast<int>(r.sizePixels));
        else if (r.sizeScale != 1) out += "x" + std::to_string(static_cast<int>(r.sizeScale * 100 + 0.5f)) + "%";
        if (r.bold) out += "b";
    }
    return out;
}

struct Case {
    const char* input;
    const char* expected;
};
// Test names show the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << "\"" << c.input << "\""; }

class RichTextParse : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParse, TakesTagsApartAndKeepsTheRestAsText) {
    EXPECT_EQ(Describe(engine::ParseRichText(GetParam().input)), GetParam().expected) << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    ::testing::Values(
        Case{"plain", "[plain]"},
        Case{"", ""},
        Case{"a <color=#FFFF00>b</color> c", "[a ] [b]#FFFF00FF [ c]"},
        Case{"<color=#ff000080>half</color>", "[half]#FF000080"},
        Case{"<color=\"#00FF00\">q</color>", "[q]#00FF00FF"},
        Case{"big <size=40%>small</size> big", "[big ] [small]x40% [ big]"},
        Case{"<size=20>px</size>", "[px]px20"},
        Case{"one<br>two\nthree", "[one] | [two] | [three]"},
        Case{"HP<pos=35%>10", "[HP] @35 [10]"},
        Case{"<b>bold</b> not", "[bold]b [ not]"},
        // Nesting: the inner colour wins, and closing it brings the outer one back.
        Case{"<color=#FF0000>r<color=#0000FF>b</color>r</color>", "[r]#FF0000FF [b]#0000FFFF [r]#FF0000FF"},
        // Closing an outer tag closes what was opened inside it too.
        Case{"<size=50%><color=#FF0000>x</size>y", "[x]#FF0000FFx50% [y]"},
        // A closing tag with nothing open is dropped.
        Case{"a</color>b", "[ab]"},
        // Unknown tags, and known tags with values they cannot read, stay as written.
        Case{"<wave>hi</wave>", "[<wave>hi</wave>]"},
        Case{"<color=red>x</color>", "[<color=red>x]"},
        Case{"<color=#12345>x", "[<color=#12345>x]"},
        Case{"<size=big>x", "[<size=big>x]"},
        Case{"<pos=35>x", "[<pos=35>x]"},
        Case{"3 < 4 > 2", "[3 < 4 > 2]"},
        Case{"a << b <br> c", "[a << b ] | [ c]"},
        Case{"unclosed <color=#FF0000", "[unclosed <color=#FF0000]"},
        Case{"<COLOR=#FF0000>x</COLOR>", "[x]#FF0000FF"}));

TEST(RichText, PlainModeKeepsTagsButStillBreaksLines) {
    EXPECT_EQ(Describe(engine::ParseRichText("<b>x</b>\ny", false)), "[<b>x</b>] | [y]");
}

}  // namespace
