#pragma once
// Pointers as UI widgets see them: each finger, or the mouse when no finger is down, with what
// happened to it this frame. A tap with a second finger is a click of its own even while the
// first finger holds a button; the click that the first finger also makes as mouse button 0 is
// not counted twice.
#include <vector>

#include "platform/input/input.h"
#include "platform/core/math.h"

namespace engine {

struct UIPointer {
    static constexpr long kMouse = -1;  // id of the mouse pointer; fingers use their own ids
    long id = kMouse;
    Vec2 position;          // screen pixels
    bool down = false;      // held now
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame (position: where it was last)
};

struct UIFrame;
class GameObject;

// A press that belongs to the widget it started on: it clicks when the same pointer is released
// over the widget again. Buttons and toggles keep one each.
struct UIPress {
    bool captured = false;
    long pointerId = 0;
    bool held = false;  // captured, down and over the widget
    // The clicks of this frame (0 or 1, or 2 with two pointers).
    int Update(const std::vector<UIPointer>& pointers, const UIFrame& frame);
    // The clicks on `widget` this frame, through its canvas; a widget that cannot be pressed
    // (not interactable, no live canvas, under a blocking group) lets go of its press.
    int Poll(const GameObject& widget, bool interactable);
    void Reset() { captured = held = false; }
};

// Whether a pointer went down this frame: without one, a widget holding no press stays as it is.
bool AnyPointerPressed(const std::vector<UIPointer>& pointers);
// Whether any canvas can see a pointer go down this frame: a finger is on the screen (one that is
// new to a canvas counts as going down there) or mouse button 0 went down. Asked first, it spares
// a widget that holds no press the search for its canvas in nearly every frame.
inline bool PointerMayGoDown(const Input& input) { return !input.touches().empty() || input.GetMouseButtonDown(0); }

class UIPointerTracker {
public:
    // The pointers of frame `frame`; the first call in a frame works them out, later ones reuse them.
    const std::vector<UIPointer>& Update(const Input& input, long frame);
    const std::vector<UIPointer>& pointers() const { return pointers_; }
    // The pointer with this id this frame, or nullptr.
    const UIPointer* Find(long id) const;
    // Whether fingers were down when the pointers were last worked out: then the next frame's
    // pointers depend on them, else only on that frame's input.
    bool tracksFingers() const { return !previous_.empty(); }

private:
    long frame_ = -1;
    std::vector<UIPointer> pointers_;
    std::vector<Touch> previous_;
};

}  // namespace engine
