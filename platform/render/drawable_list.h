#pragma once
// The components that draw, kept by the renderer from their creation to their destruction, so a
// frame gathers what to draw without asking every component in the engine what it is.
#include <cstddef>
#include <vector>

namespace engine {

class Component;
class DrawableList;

// A drawing component's place in its list; the component holds it and the list keeps it right.
struct DrawableSlot {
    DrawableList* list = nullptr;
    size_t index = 0;
};

class DrawableList {
public:
    DrawableList() = default;
    ~DrawableList();
    DrawableList(const DrawableList&) = delete;
    DrawableList& operator=(const DrawableList&) = delete;

    // Joining twice keeps one place; leaving when not in the list does nothing.
    void Join(Component* component, DrawableSlot& slot);
    static void Leave(DrawableSlot& slot);

    // In no particular order: the renderer sorts what it draws.
    size_t size() const { return members_.size(); }
    Component* operator[](size_t i) const { return members_[i].component; }

private:
    struct Member {
        Component* component;
        DrawableSlot* slot;
    };
    std::vector<Member> members_;
};

// Joins the current engine's renderer's list of that kind; for OnCreate of a drawing component.
enum class DrawableKind { Sprite, Particles, Trail, Canvas };
void JoinDrawables(Component* component, DrawableKind kind, DrawableSlot& slot);

}  // namespace engine
