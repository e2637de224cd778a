/*
 * Sets one image's opacity, at once or through the widget fades. When no image was authored, the
 * first lookup takes the one on the same object and keeps it in _image.
 */
#include "ui/ImageUI.h"

#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/ui/image.h"
#include "ui/WidgetFade.h"

REGISTER_COMPONENT(ImageUI);

void ImageUI::Reflect(engine::FieldReader& r) { r("_image", _image); }

engine::UIImage* ImageUI::Image() {
    if (!_image) _image.Reset(gameObject().GetComponent<engine::UIImage>());
    return _image.get();
}

void ImageUI::OnCreate() { Image(); }

void ImageUI::SetAlpha(float t) {
    if (engine::UIImage* image = Image()) image->SetAlpha(t);
}

// A const read makes no lookup, so it depends on Image() having run earlier.
float ImageUI::alpha() const { return _image ? _image->alpha() : 0.0f; }

void ImageUI::FadeOut(float time, float delay, std::function<void()> onComplete) {
    FadeWidgetOut(gameObject(), AlphaOf(this), time, delay, std::move(onComplete));
}

void ImageUI::FadeIn(float time, float delay, std::function<void()> onComplete) {
    FadeWidgetIn(gameObject(), AlphaOf(this), time, delay, std::move(onComplete));
}
