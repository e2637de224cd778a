#pragma once
// A screen or widget group that shows and hides. Transitions arrive with the interface work; for
// now showing and hiding switch the object on and off.
#include "entities/IShowHide.h"
#include "platform/object.h"

class BaseUI : public Component, public IShowHide {
public:
    void Show(bool instant) override { gameObject().SetActive(true); }
    void Hide(bool instant) override { gameObject().SetActive(false); }
};
