#pragma once
// What an actor may leave behind: entity templates, each with its own chance, drawn
// independently, so a table can give none, some or all of them.
#include <string>
#include <vector>

#include "platform/content/content.h"

struct DropData {
    std::string _template;
    float _probability = 1;

    void Reflect(engine::FieldReader& r);
};

class DropTable : public engine::DataAsset {
public:
    std::vector<DropData> _drops;

    void Reflect(engine::FieldReader& r) override;
    // The templates that drop this time, in the table's order.
    std::vector<std::string> GetDrops() const;
};
