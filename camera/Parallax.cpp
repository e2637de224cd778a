#include "camera/Parallax.h"

#include <cmath>

#include "platform/content/content.h"

REGISTER_COMPONENT(Parallax);

void Parallax::Reflect(engine::FieldReader& r) {
    r("_factor", _factor);
    r("_tileWidth", _tileWidth);
    r("_height", _height);
}

void Parallax::OnLateUpdate() {
    engine::Transform* camera = transform().parent();
    if (!camera || _tileWidth <= 0) return;
    // Against the camera, the layer moves back by the share of the camera's travel it ignores,
    // wrapped by one tile so a layer three tiles wide never shows its end.
    float shift = std::fmod(camera->position().x * _factor, _tileWidth);
    transform().SetLocalPosition({-shift, _height, 0});
}
