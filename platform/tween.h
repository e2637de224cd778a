#pragma once
// The tweening service.
class TweenService {
public:
    void Update(float scaledDelta, float unscaledDelta) {}
};
