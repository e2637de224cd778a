#pragma once
// A loaded sound, decoded once into the mixer's own format so playing it costs nothing.
#include <string>

struct Mix_Chunk;

namespace engine {

struct AudioClip {
    std::string name;
    Mix_Chunk* chunk = nullptr;  // null only when no mixer could be opened at all
    float length = 0;            // seconds
};

}  // namespace engine
