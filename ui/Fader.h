#pragma once
// The full-screen cover for scene changes and returns. FadeOut covers the screen, FadeIn
// uncovers it. The overlay image arrives with the interface work; the timing is already real.
#include <functional>

#include "platform/object.h"
#include "platform/routine.h"

class Fader : public Component {
public:
    static inline Fader* Instance = nullptr;
    bool _shownOnStart = true;
    float _alpha = 1;  // 0 transparent, 1 covered

    void Reflect(FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;

    void FadeOut(float time, float delay, std::function<void()> onComplete);
    void FadeIn(float time, float delay, std::function<void()> onComplete);
    void CrossFade(float outTime, float waitTime, float inTime, std::function<void()> onFadeOutComplete, float delay,
                   std::function<void()> onFadeInComplete);

protected:
    void UpdateFade(float t);

private:
    Routine Fade(float to, float time, float delay, std::function<void()> onComplete);
    Routine Cross(float outTime, float waitTime, float inTime, std::function<void()> onOut, float delay,
                  std::function<void()> onIn);
    RoutineHandle running_;
};
