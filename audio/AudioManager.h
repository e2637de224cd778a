#pragma once
// placeholder until the audio work lands
#include <vector>
#include "platform/object.h"
struct AudioClip;
class AudioManager : public Component {
public:
    static inline AudioManager* Instance = nullptr;
    void PlayTitle(float) {}
    void PlayOneShot(AudioClip*, float) {}
    void PlayOneShot(const std::vector<AudioClip*>&, float) {}
    void CrossFadeMusic(AudioClip*, float, float) {}
};
