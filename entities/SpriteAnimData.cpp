#include "entities/SpriteAnimData.h"

REGISTER_ASSET(SpriteAnimData);

void SpriteAnimData::Reflect(engine::FieldReader& r) {
    r("_name", _name);
    r("_id", _id);
    r("_timePerFrame", _timePerFrame);
    r("_loops", _loops);
    r("_blocks", _blocks);
    r("_frames", _frames);
    r("_exitData", _exitData);
    r("_frameData", _frameData);
    // Authors write the name; the id follows from it.
    if (_id == 0 && !_name.empty()) _id = AnimNameHash(_name);
}

void SpriteAnimData::Init() {
    if (_initalized) return;
    // Marked first: a duplicate frame index is a data error and the fill is not tried again.
    _initalized = true;
    for (const SpriteFrameData& frame : _frameData) _frameDataMap.emplace(frame._frameIndex, frame);
}

float SpriteAnimData::GetFrameTime(int frameIndex) const {
    if (_frameDataMap.empty()) return _timePerFrame;  // most animations: asked by every animator every frame
    auto it = _frameDataMap.find(frameIndex);
    if (it != _frameDataMap.end() && it->second._timeOverride > 0) return it->second._timeOverride;
    return _timePerFrame;
}

float SpriteAnimData::GetTotalAnimTime() const {
    float total = _timePerFrame * static_cast<float>(_frames.size());
    for (const SpriteFrameData& frame : _frameData)
        if (frame._timeOverride > 0) total += frame._timeOverride - _timePerFrame;
    return total;
}
