#pragma once

namespace engine {

// The one SDL_mixer output of the process. SDL_mixer is global state, yet several owners need it:
// the audio system that plays, and every clip, whose samples are converted to the mixer's format
// when decoded. Each owner takes a hold; the mixer opens with the first hold and closes with the
// last, so no clip ever outlives the format it was converted to.
namespace AudioMixer {

constexpr int kFrequency = 44100;
constexpr int kChannels = 32;          // mixing channels allocated when the mixer opens
constexpr int kReservedChannels = 16;  // the first ones, kept for the sources' own clips

// Takes a hold, opening the mixer when it is closed: the sound card when `wantDevice`, falling
// back to the dummy driver when the card cannot be opened; only the dummy driver otherwise (a
// mixer opened just to decode clips must never grab the card). Returns false, taking no hold,
// when not even the dummy driver opens.
bool Acquire(bool wantDevice);
void Release();

bool isOpen();
bool isDummy();         // open on the dummy driver: sound is consumed in real time, unheard
int bytesPerSecond();   // of the opened format; 0 when closed

// The audio system that drives the mixing channels. There is one such owner at a time; a second
// system is refused and stays silent, so two engines never fight over the same channels.
bool ClaimChannels();
void ReleaseChannels();
// An audio system plays through the mixer: clips loaded now are worth decoding ahead.
bool channelsClaimed();

}  // namespace AudioMixer

}  // namespace engine
