// Fuzz target: the --input file parser. Any bytes must parse or be refused with a short message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/input/script_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::InputScript script;
    std::string error;
    if (script.Parse(text, error, "fuzz")) {
        engine::Input input;
        for (long frame = 0; frame <= 8; ++frame) {
            input.BeginFrame();
            script.Apply(frame, input);
        }
    } else if (error.size() > 400) {
        std::abort();  // a bad line is quoted short
    }
    return 0;
}
