#pragma once
// A screen, panel or widget group that shows and hides. The plain kind has no animation: it
// switches its object on or off after its delay. BaseScreenUI slides, ScaleInUI grows and
// shrinks, UIGroup passes the request on to its members. Transition times, delays and curves
// are set per element in scene data.
#include "entities/IShowHide.h"
#include "platform/core/ease.h"
#include "platform/core/object.h"

class BaseUI : public engine::Component, public IShowHide {
public:
    float _transitionInTime = 0.66f;
    float _transitionInDelay = 0;
    engine::Ease _transitionInEase = engine::Ease::InOutSine;
    float _transitionOutTime = 0.66f;
    float _transitionOutDelay = 0;
    engine::Ease _transitionOutEase = engine::Ease::InOutSine;

    void Reflect(engine::FieldReader& r) override;

    // Through the virtual slot, so the kind's own Init runs.
    void OnCreate() override;
    virtual void Init();
    // `instant` means nothing to the plain kind: the change always waits for its delayed call.
    void Hide(bool instant) override;
    void Show(bool instant) override;

    // Buttons bind this in scene data for their click.
    void PlayDefaultClickSound();

    bool initialized() const { return _initialized; }

protected:
    bool _initialized = false;
};
