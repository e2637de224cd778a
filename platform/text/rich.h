#pragma once
// Rich text: a label's text with styling tags, taken apart into runs of plain text.
//
//   <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>   colour of the enclosed text
//   <size=40%> ... </size>                               size relative to the label's font size
//   <size=40> ... </size>                                size in reference pixels
//   <b> ... </b>                                         bold
//   <br> and a newline character                         line break
//   <pos=35%>                                            pen to 35% of the line width
//
// Anything else between angle brackets, and a known tag with a value it cannot read, stays in
// the text as written. Tags nest; a closing tag without its opening one is dropped.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {

enum class RichTextKind { Text, LineBreak, Position };

struct RichTextRun {
    RichTextKind kind = RichTextKind::Text;
    std::string text;         // Text: UTF-8 without tags
    bool hasColor = false;    // false: the label's own colour
    Color color;
    float sizeScale = 1;      // of the label's font size; ignored when sizePixels is set
    float sizePixels = 0;     // > 0: an absolute size in reference pixels
    bool bold = false;
    float position = 0;       // Position: 0..1 of the line width
    bool operator==(const RichTextRun&) const = default;
};

// With `rich` false every character is text (newlines still break lines).
std::vector<RichTextRun> ParseRichText(std::string_view text, bool rich = true);

// The same parse into storage kept from one text to the next: a label whose text keeps changing
// (a clock) parses without allocating once its runs have been as long as they get.
class RichTextParser {
public:
    // Valid until the next parse.
    std::span<const RichTextRun> Parse(std::string_view text, bool rich = true);

    struct Style {
        bool hasColor = false;
        Color color;
        float sizeScale = 1;
        float sizePixels = 0;
        bool bold = false;
    };
    struct Open {
        Style style;
        const char* tag = "";  // the tag that opened it
    };

private:
    friend class RichTextSink;
    std::vector<RichTextRun> runs_;
    size_t count_ = 0;
    std::vector<Open> open_;
};

}  // namespace engine
