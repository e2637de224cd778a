#include "platform/ui/canvas_group.h"

#include "platform/content/content.h"

REGISTER_COMPONENT(UICanvasGroup);

void UICanvasGroup::Reflect(FieldReader& r) {
    r("alpha", alpha);
    r("interactable", interactable);
}
