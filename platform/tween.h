/*
 * Declares a tween service whose methods have empty bodies: calls do nothing, and a function given
 * to DelayedCall isn't run.
 */
#pragma once
// placeholder until the tween work lands
#include <functional>
class GameObject;
class TweenService {
public:
    void Update(float scaledDelta, float unscaledDelta) {}
    void CancelAll(bool runCompletions) {}
    void Cancel(GameObject*, bool runCompletions) {}
    void DelayedCall(float seconds, std::function<void()> fn, GameObject* owner = nullptr, bool ignoreTimeScale = false) {}
};
