/*
 * Lets the field reader work on the current curve's name, and changes the value only when a
 * different, known name comes back.
 */
#include "platform/core/ease_field.h"

#include <string>

#include "platform/content/content.h"

namespace engine {

void ReadEase(FieldReader& reader, const char* field, Ease& value) {
    std::string name = EaseName(value);
    const std::string before = name;
    reader(field, name);
    if (name == before) return;
    if (EaseFromName(name, value)) return;
    // At the top level the path is empty, so the field's name stands alone without a leading dot.
    std::string path = reader.path().empty() ? field : reader.path() + "." + field;
    reader.context().Error(path, "expected the name of an ease curve (such as \"InOutSine\"), got \"" + name + "\"");
}

}  // namespace engine
