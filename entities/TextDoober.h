#pragma once
// A floating text: thrown up from a point, it fades in as it flies, stops, hangs for a moment
// and fades out. It dies as the fade-out starts, so the pool may hand it out again at once.
#include <string>

#include "entities/BaseEntity.h"
#include "platform/core/math.h"

class TextUI;

class TextDoober : public BaseEntity {
public:
    engine::Ref<TextUI> _text;
    float _transitionTime = 0.33f;

    void Reflect(engine::FieldReader& r) override;
    void Display(const std::string& txt, engine::Color c, float stayTime);
};

class TextDooberManager : public engine::Component {
public:
    static inline TextDooberManager* Instance = nullptr;

    std::string _dooberTemplate;
    engine::Vec3 _throwForce{0, 10, 0};

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;

    // The throw always goes up at least at the base force; `randomFactor` scatters it.
    void ThrowDoober(const std::string& txt, engine::Vec3 position, engine::Color c, float randomFactor,
                     float stayTime);
};
