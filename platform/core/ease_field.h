#pragma once
// Reads an ease curve written by its name in content files ("_transitionInEase": "OutBack"). An
// absent field keeps its value; an unknown name is reported with the file and the field.
#include "platform/core/ease.h"

namespace engine {

class FieldReader;

void ReadEase(FieldReader& reader, const char* field, Ease& value);

}  // namespace engine
