#pragma once
// A loaded sound. Loading reads the file through (so a broken sound is reported when content
// loads) and learns its length; the samples are decoded into the mixer's format only for a mixer
// that plays. A headless run, where nothing sounds, never decodes at all.
#include <string>

struct Mix_Chunk;

namespace engine {

struct AudioClip {
    std::string name;
    std::string path;  // the file, for decoding
    float length = 0;  // seconds
    // Decoded samples: a cache filled on the side of a shared clip, hence mutable.
    mutable Mix_Chunk* chunk = nullptr;
    mutable bool decodeTried = false;
    mutable bool decoding = false;  // handed to the background decoder, not yet collected
};

// Starts decoding the clip on the background decoder, when an audio system plays sound and it is
// not decoded yet. Loading a clip does this itself, so the first play finds it ready.
void DecodeAhead(const AudioClip& clip);
// Clips up to this long (effects) sound with the frame that plays them: when the background
// decoder has not come to one yet, it is decoded on the spot, which costs a few milliseconds.
// Longer ones (music, loops) would cost tens, and are waited for instead.
constexpr float kDecodedOnTheSpotSeconds = 5.0f;

// The clip's samples when they are ready. A short clip is decoded now, or its decode under way
// waited out, when they are not; a long one never waits: nullptr, with `waiting` set, while the
// background decoder is still at it (put first in its line). nullptr without `waiting` when no
// mixer opens or the file cannot be decoded.
Mix_Chunk* ReadyChunk(const AudioClip& clip, bool& waiting);
// The clip's samples, decoded now or waited for; nullptr when no mixer opens or the file cannot
// be decoded.
Mix_Chunk* DecodedChunk(const AudioClip& clip);

}  // namespace engine
