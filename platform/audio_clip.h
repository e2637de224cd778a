#pragma once
// A loaded sound.
#include <string>

struct Mix_Chunk;

struct AudioClip {
    std::string name;
    Mix_Chunk* chunk = nullptr;  // null when no audio device was opened
    float length = 0;            // seconds
};
