#pragma once
// The walk and sword controls shown as they are held, for videos of a run: four key caps in a
// corner that light up while their control is held, from whichever device plays. A setting
// switches it on; it shows only during a run.
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine { class UIImage; }

class InputDisplayUI : public engine::Component {
public:
    static inline InputDisplayUI* Instance = nullptr;
    engine::Ref<engine::GameObject> _keys;  // the caps' parent, shown while the display is on
    engine::Ref<engine::UIImage> _walkLeft, _walkRight, _swordLeft, _swordRight;
    engine::Color _idleColor{0.08f, 0.07f, 0.16f, 0.6f};
    engine::Color _heldColor{0.95f, 0.71f, 0.23f, 1};

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnUpdate() override;

    // Switches the display and keeps the choice (the pause screen's switch).
    void SaveShow(bool show);
    bool _show = false;
};
