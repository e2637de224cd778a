#include "entities/LayerUtils.h"

#include "platform/core/layers.h"

const NamedLayerMask LayerUtils::DEFAULT_MASK("Default");
const NamedLayerMask LayerUtils::PLAYER_MASK("Player");
const NamedLayerMask LayerUtils::ENEMY_MASK("Enemy");

// The separate flag, not a non-zero mask, marks the lookup as done, so a result of 0 is kept too.
uint32_t NamedLayerMask::value() const {
    if (!resolved_) {
        mask_ = engine::LayerTable::MaskOf(layerName_);
        resolved_ = true;
    }
    return mask_;
}
