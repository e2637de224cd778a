#pragma once
// A backdrop layer under the camera that drifts slower than the world, so far hills feel far.
// It sits as a child of the camera; `_factor` 0 stays on screen, 1 stays fixed in the world.
#include "platform/core/object.h"

class Parallax : public engine::Component {
public:
    float _factor = 0.2f;
    float _tileWidth = 8;  // world width after which the layer repeats
    float _height = 0;     // local height under the camera

    void Reflect(engine::FieldReader& r) override;
    void OnLateUpdate() override;
};
