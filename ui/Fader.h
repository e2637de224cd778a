#pragma once
// The full-screen cover for scene changes, checkpoint returns and the sword's growth. Names
// follow the scene: FadeOut covers the screen (the scene fades out), FadeIn uncovers it. Only the
// overlay's alpha moves; its colour is scene data. Fades start from the alpha the overlay has,
// so one that replaces another carries on from where that one stopped. They run on game time.
#include <functional>

#include "platform/core/object.h"

namespace engine { class UIImage; }

class Fader : public engine::Component {
public:
    static inline Fader* Instance = nullptr;

    engine::Ref<engine::UIImage> _image;  // the first image on this object or below when left unset
    bool _shownOnStart = true;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;

    void FadeOut(float time, float delay, std::function<void()> onComplete);
    void FadeIn(float time, float delay, std::function<void()> onComplete);
    // Covers, runs `onFadeOutComplete` under the covered screen, then uncovers at once.
    // `waitTime` is accepted for the callers' sake and takes no part.
    void CrossFade(float outTime, float waitTime, float inTime, std::function<void()> onFadeOutComplete, float delay,
                   std::function<void()> onFadeInComplete);

    // 0 clear, 1 covered; 0 without an overlay image.
    float alpha() const;

protected:
    void UpdateFade(float t);
};
