#include "entities/SpriteAnimator.h"

#include "entities/SpriteAnimData.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

REGISTER_COMPONENT(SpriteAnimator);

void SpriteAnimator::Reflect(engine::FieldReader& r) {
    r("_renderer", _renderer);
    r("_defaultAnim", _defaultAnim);
    r("_animations", _animations);
    r("_handleMovement", _handleMovement);
    r("_moveThreshold", _moveThreshold);
    r("_isGrounded", _isGrounded);
    r("_idleAnim", _idleAnim);
    r("_moveAnim", _moveAnim);
    r("_fallAnim", _fallAnim);
    r("_moveSpeed", _moveSpeed);
}

void SpriteAnimator::OnCreate() {
    if (!_renderer) _renderer.Reset(gameObject().GetComponentInChildren<engine::SpriteRenderer>(true));
    // Two animations under one id are a data error; the first one listed keeps the id.
    for (SpriteAnimData* data : _animations)
        if (data) _animMap.emplace(data->_id, data);
    Play(_defaultAnim, false);
}

void SpriteAnimator::Play(const std::string& name, bool force) { Play(GetAnimData(AnimNameHash(name)), force); }

void SpriteAnimator::Play(int id, bool force) { Play(GetAnimData(id), force); }

void SpriteAnimator::Play(SpriteAnimData* data, bool force) {
    if (!data) return;
    if (!force) {
        // Asked every frame for the animation already playing: answered without a look at it.
        if (data == _activeAnim) return;  // keeps playing where it is
        if (_activeAnim && _activeAnim->_blocks) return;
    }
    if (data->_frames.empty()) {
        engine::Log::Warning("ANIM: No frames in: " + (data->assetName.empty() ? data->_name : data->assetName));
        return;
    }
    _activeAnim = data;
    data->Init();
    _animTimer = 0;
    _currFrameIndex = 0;
    _frameTime = data->GetFrameTime(0);
    ShowFrame(0);
}

SpriteAnimData* SpriteAnimator::GetAnimData(int id) const {
    auto it = _animMap.find(id);
    return it == _animMap.end() ? nullptr : it->second;
}

void SpriteAnimator::HandleMovementAnim() {
    if (_isGrounded || !_fallAnim) Play(_moveSpeed >= _moveThreshold ? _moveAnim : _idleAnim, false);
    else Play(_fallAnim, false);
}

void SpriteAnimator::OnUpdate() {
    if (_handleMovement) HandleMovementAnim();
    if (!_activeAnim) return;

    _animTimer += engine::DeltaTime();
    if (_animTimer <= _frameTime) return;
    // One frame per update at most; a long frame leaves the rest for the next ones.
    _animTimer -= _frameTime;
    ++_currFrameIndex;

    if (_currFrameIndex >= _activeAnim->FrameCount()) {
        if (_activeAnim->_loops) _currFrameIndex = 0;
        if (_activeAnim->_exitData) Play(_activeAnim->_exitData, true);
        if (!_activeAnim->_loops && !_activeAnim->_exitData) {
            _activeAnim = nullptr;  // the last frame stays on screen
            return;
        }
        // An exit without frames was refused and left an ended animation active: stop here.
        if (_currFrameIndex >= _activeAnim->FrameCount()) {
            _activeAnim = nullptr;
            return;
        }
    }
    _frameTime = _activeAnim->GetFrameTime(_currFrameIndex);
    ShowFrame(_currFrameIndex);
}

void SpriteAnimator::ShowFrame(int index) {
    if (engine::SpriteRenderer* renderer = _renderer.get())
        if (index >= 0 && index < _activeAnim->FrameCount()) renderer->sprite = _activeAnim->_frames[index];
}
