// Fuzz target: the rich-text parser and the interface's format strings, which scene data writes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text/rich.h"
#include "ui/TextFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ParseRichText(text, true);
    engine::ParseRichText(text, false);
    FormatText(text, {12, 75.5f, 3600.25, true, "text"});
    return 0;
}
