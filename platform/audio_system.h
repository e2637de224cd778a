#pragma once
// Sound output on SDL_mixer; silence, not failure, without a device.
class AudioSystem {
public:
    explicit AudioSystem(bool openDevice) {}
    ~AudioSystem() = default;
    void Update() {}
};
