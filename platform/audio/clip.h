#pragma once
// A loaded sound. Loading reads the file through (so a broken sound is reported when content
// loads) and learns its length; the samples are decoded into the mixer's format only when the
// clip first plays on a mixer. A headless run, where nothing sounds, never decodes at all.
#include <string>

struct Mix_Chunk;

namespace engine {

struct AudioClip {
    std::string name;
    std::string path;  // the file, for decoding on first play
    float length = 0;  // seconds
    // Decoded samples: a cache filled by DecodedChunk, hence mutable on a shared clip.
    mutable Mix_Chunk* chunk = nullptr;
    mutable bool decodeTried = false;
};

// The clip's samples in the mixer's format, decoded on the first call; nullptr when no mixer opens
// or the file cannot be decoded.
Mix_Chunk* DecodedChunk(const AudioClip& clip);

}  // namespace engine
