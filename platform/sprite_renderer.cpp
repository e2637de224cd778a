/*
 * Offers every data field of the component, under its own name, to whatever FieldReader is passed
 * in.
 */
#include "platform/sprite_renderer.h"

#include "platform/content.h"

REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Reflect(FieldReader& r) {
    r("sprite", sprite);
    r("color", color);
    r("flipX", flipX);
    r("flipY", flipY);
    r("sortingOrder", sortingOrder);
    r("materialTint", materialTint);
    r("additive", additive);
}
