#pragma once
// A UI picture with fades: its colour's alpha is its opacity; red, green and blue stay as
// authored. The fades behave exactly as a text widget's.
#include <functional>

#include "platform/core/object.h"

namespace engine { class UIImage; }

class ImageUI : public engine::Component {
public:
    engine::Ref<engine::UIImage> _image;  // the image on this object when left unset

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;

    void FadeOut(float time, float delay, std::function<void()> onComplete);
    void FadeIn(float time, float delay, std::function<void()> onComplete);
    void SetAlpha(float t);
    float alpha() const;  // 0 without an image

private:
    engine::UIImage* Image();
};
