#pragma once
// Starts the run's music and ambient loop when a run begins. The root controller plays only its
// own start sound; the switch from the title music belongs to the scene, and this is it.
#include "platform/core/object.h"

class RunMusicCue : public engine::Component {
public:
    float _volume = 0;  // of the audio manager's own start sound; the root controller already plays one

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnGameStarted();
};
