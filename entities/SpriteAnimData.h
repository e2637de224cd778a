#pragma once
// One frame animation, shared by every animator that lists it.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/content.h"

namespace engine { struct Sprite; }

// The animation-name hash: 32-bit FNV-1a over the name's bytes. Animation ids stored with the data
// and ids computed from names in code both come from here, so they always agree.
constexpr int32_t AnimNameHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

// A time override for one frame of an animation.
struct SpriteFrameData {
    int _frameIndex = 0;
    float _timeOverride = 0;  // seconds; 0 or less keeps the animation's own time

    void Reflect(engine::FieldReader& r) {
        r("_frameIndex", _frameIndex);
        r("_timeOverride", _timeOverride);
    }
};

class SpriteAnimData : public engine::DataAsset {
public:
    std::string _name;
    int _id = 0;  // AnimNameHash(_name), filled in on load when the file leaves it out
    float _timePerFrame = 0.2f;
    bool _loops = false;
    bool _blocks = false;  // while it plays, only forced requests replace it
    std::vector<engine::Sprite*> _frames;
    SpriteAnimData* _exitData = nullptr;  // played after the last frame
    bool _initalized = false;
    std::vector<SpriteFrameData> _frameData;
    std::unordered_map<int, SpriteFrameData> _frameDataMap;

    void Reflect(engine::FieldReader& r) override;

    // Builds the frame-time map once for the whole run; every animator then shares it.
    void Init();
    float GetFrameTime(int frameIndex) const;
    float GetTotalAnimTime() const;
    int FrameCount() const { return static_cast<int>(_frames.size()); }
};
