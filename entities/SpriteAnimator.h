#pragma once
// Plays frame animations by swapping the sprite of one renderer, and picks idle, move and fall
// animations by itself from what the actor writes in every physics step.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"

class SpriteAnimData;
namespace engine { class SpriteRenderer; }

class SpriteAnimator : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> _renderer;  // found on this object or its children when left empty
    std::string _defaultAnim = "Idle";
    std::vector<SpriteAnimData*> _animations;
    bool _handleMovement = true;
    float _moveThreshold = 0.01f;
    bool _isGrounded = false;
    SpriteAnimData* _idleAnim = nullptr;
    SpriteAnimData* _moveAnim = nullptr;
    SpriteAnimData* _fallAnim = nullptr;  // without it, the grounded choice applies in the air too
    float _moveSpeed = 0;                 // 0 to 1
    // With the fields above, all that an update reads in a frame that shows the same frame, in
    // one place: the map between them put half of it on another cache line.
    SpriteAnimData* _activeAnim = nullptr;
    float _animTimer = 0;  // time spent on the current frame
    int _currFrameIndex = 0;
    // The current frame's time, asked of the animation when the frame changes: a look at the
    // shared data every frame cost an animator more than its own work.
    float _frameTime = 0;
    std::unordered_map<int, SpriteAnimData*> _animMap;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnUpdate() override;

    void Play(const std::string& name, bool force);
    void Play(int id, bool force);
    void Play(SpriteAnimData* data, bool force);
    SpriteAnimData* GetAnimData(int id) const;
    void SetMoveSpeed(float speed) { _moveSpeed = speed; }
    void HandleMovementAnim();

private:
    void ShowFrame(int index);
};
