#pragma once
// A speech bubble: the text pops in whole with an overshoot and shrinks away when hidden. The
// label's object is the bubble itself, so its children (the bubble art) come and go with it.
// While it shows, the bubble stands where it was put unless that covers the hero, sits under the
// HUD or leaves the screen; then it moves by as little as clears all three, and goes back once
// its own place is clear again. A moved bubble's tail still points at the speaker: it slides
// along the bottom edge, and turns to the top edge when the bubble has gone below the speaker.
// Unseen, it warms its words once and then switches itself off until the next line: a window
// resized while it waits is seen when it shows, as a zoom is.
#include <string>
#include <vector>

#include "characters/BubblePlacement.h"
#include "platform/core/object.h"
#include "ui/CanvasScaleWatch.h"

namespace engine { class UIText; class UICanvas; class UIRect; struct Collider; }
class PlayerActor;
namespace engine { struct AudioClip; }

class DialogUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> _dialogIndicator;
    engine::Ref<engine::UIText> _text;
    float _showTime = 0.33f;
    float _timePerChar = 0.1f;
    float _talkSfxVolume = 0.5f;
    std::vector<engine::AudioClip*> _talkSfx;
    std::string _dialog;
    static constexpr size_t kLineRoom = 160;  // the course's longest line has 72 characters
    // The HUD as shares of the view: the band across the top (clock, split time, pause button)
    // and the stats panel in the top left corner that reaches further down.
    float _hudBand = 0.15f;
    engine::Vec2 _hudPanel{0.215f, 0.33f};
    float _screenEdge = 0.15f;  // world units kept free at the view's sides and bottom
    float _heroMargin = 0.3f;   // round the hero's body, for its drawn outline and a frame's lag
    float _settleDistance = 0.5f;  // how much further than the nearest clear place it may stay
    // The bubble grows round its words: never smaller than authored (so a short line looks as it
    // always has), the words this far in from its outline (canvas pixels, sides and top and
    // bottom), and no wider than `_maxWidth`, past which the words wrap.
    engine::Vec2 _padding{32, 24};
    float _maxWidth = 900;
    // How near the bubble's side the tail may slide (canvas pixels to its middle), so it stays
    // off the rounded corners.
    float _tailInset = 64;
    // What the tail points at; without it, the place its tip was authored at.
    engine::Ref<engine::GameObject> _speaker;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnLateUpdate() override;
    void ShowDialog(const std::string& dialog);
    void Hide();
    // A line is up or popping in (not shrinking away, not hidden).
    bool showing() const { return _showing; }

    // How far the bubble stands from its own place now.
    engine::Vec2 shift() const { return _shift; }

    // The bubble's size now, in canvas pixels.
    engine::Vec2 size() const;

private:
    void Fit();
    void KeepWarm();
    void KeepClear();
    engine::UICanvas* Canvas();  // its own, found once
    // The bubble places itself in every frame it shows: what it measures is found once. The
    // label's parts are its children as they were when it was made, like their places below.
    engine::UIRect* PartRect(size_t i, const engine::Transform& part) const;
    engine::Collider* HeroBody(PlayerActor& hero);
    void PointTail(engine::Vec3 own, engine::Vec3 place);
    BubbleBox DrawnBox(engine::Vec3 own) const;

    bool _showing = false;
    bool _placeKept = false;
    engine::Vec3 _ownLocalPos;  // where the scene put it
    engine::Vec2 _shift{0, 0};
    // As authored: the bubble's size and place, and its tail's place, which stays as far from the
    // bubble's bottom edge as the bubble grows.
    engine::Vec2 _authoredSize{0, 0};
    engine::Vec3 _authoredPos;
    std::vector<engine::Vec3> _partPos;
    // The tail's place for the words shown, before it turns to the speaker: the bubble keeps
    // clear with the tail here, so where the tail points never moves the bubble.
    std::vector<engine::Vec3> _fittedPartPos;
    float _fittedScale = 0;  // the canvas's pixel scale the words were measured at
    float _warmScale = 0;    // the one the label's layout was warmed at
    float _canvasScale = 1;  // the canvas's pixel scale, worked out again when the view moves
    engine::Ref<engine::UICanvas> _canvas;
    engine::Ref<engine::UIRect> _rect;  // the label's
    std::vector<engine::Ref<engine::UIRect>> _partRects;
    engine::Ref<PlayerActor> _hero;
    engine::Ref<engine::Collider> _heroBody;
    CanvasScaleWatch _scaleWatch;
};
