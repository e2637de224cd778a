/*
 * Registers the canvas group and exposes its alpha and interactable fields.
 */
#include "platform/ui_canvas_group.h"

#include "platform/content.h"

REGISTER_COMPONENT(UICanvasGroup);

void UICanvasGroup::Reflect(FieldReader& r) {
    r("alpha", alpha);
    r("interactable", interactable);
}
