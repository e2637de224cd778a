/*
 * Reads a group's fade and input switch, which ChildUIFrame folds into frames.
 */
#include "platform/ui/canvas_group.h"

#include "platform/content/content.h"

namespace engine {

REGISTER_COMPONENT(UICanvasGroup);

void UICanvasGroup::Reflect(FieldReader& r) {
    r("alpha", alpha);
    r("interactable", interactable);
}

}  // namespace engine
