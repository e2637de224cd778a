#include "platform/render/drawable_list.h"

#include "platform/app/engine.h"
#include "platform/render/render.h"

namespace engine {

DrawableList::~DrawableList() {
    // Components that outlive the renderer must not reach back into it.
    for (Member& m : members_) m.slot->list = nullptr;
}

void DrawableList::Join(Component* component, DrawableSlot& slot) {
    if (slot.list) return;
    slot.list = this;
    slot.index = members_.size();
    members_.push_back({component, &slot});
}

void DrawableList::Leave(DrawableSlot& slot) {
    DrawableList* list = slot.list;
    if (!list) return;
    // The last member takes the place that comes free.
    std::vector<Member>& members = list->members_;
    Member last = members.back();
    members[slot.index] = last;
    last.slot->index = slot.index;
    members.pop_back();
    slot.list = nullptr;
}

void JoinDrawables(Component* component, DrawableKind kind, DrawableSlot& slot) {
    if (!Engine::HasCurrent()) return;
    Current().renderer().Drawables(kind).Join(component, slot);
}

}  // namespace engine
