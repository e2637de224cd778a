/*
 * Passes each show and hide on to the listed elements in list order, skipping any reference that
 * resolves to null.
 */
#include "ui/UIGroup.h"

#include "platform/content/content.h"

REGISTER_COMPONENT(UIGroup);

void UIGroup::Reflect(engine::FieldReader& r) {
    BaseUI::Reflect(r);
    r("_uis", _uis);
}

void UIGroup::Show(bool instant) {
    BaseUI::Show(false);
    for (engine::Ref<BaseUI>& ui : _uis)
        if (BaseUI* member = ui.get()) member->Show(instant);
}

void UIGroup::Hide(bool instant) {
    for (engine::Ref<BaseUI>& ui : _uis)
        if (BaseUI* member = ui.get()) member->Hide(instant);
}
