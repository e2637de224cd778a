/*
 * Reads a table of templates with their chances and rolls it afresh on each call with the engine's
 * random generator.
 */
#include "entities/DropTable.h"

#include "entities/TemplateField.h"
#include "platform/app/engine.h"

REGISTER_ASSET(DropTable);

void DropData::Reflect(engine::FieldReader& r) {
    ReadTemplate(r, "_template", _template);
    r("_probability", _probability);
}

void DropTable::Reflect(engine::FieldReader& r) { r("_drops", _drops); }

std::vector<std::string> DropTable::GetDrops() const {
    std::vector<std::string> drops;
    engine::Random& random = engine::Current().random;
    // The roll is at most 1, so a probability of 1 always drops.
    for (const DropData& d : _drops)
        if (random.Range(0.0f, 1.0f) <= d._probability) drops.push_back(d._template);
    return drops;
}
