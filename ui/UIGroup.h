#pragma once
// Shows or hides a list of elements together, each with its own transition. The group's own
// object comes on with a show but stays on through a hide, so its members can play their exits.
#include <vector>

#include "ui/BaseUI.h"

class UIGroup : public BaseUI {
public:
    std::vector<engine::Ref<BaseUI>> _uis;

    void Reflect(engine::FieldReader& r) override;
    void Hide(bool instant) override;
    void Show(bool instant) override;
};
