#pragma once
// Decodes clips into the mixer's format on a thread of its own. A long clip (the music) takes
// tens of milliseconds to convert; done ahead of its first play, that time is spent while the game
// goes on instead of inside the frame that starts it.
//
// Only the main thread calls these. The thread that decodes touches nothing but the file it reads
// and the samples it makes; what it made is handed over when the main thread collects it.
#include <string>

struct Mix_Chunk;

namespace engine {

struct AudioClip;

namespace ClipDecoder {

// Puts `clip` in line to be decoded from `path`. Long clips and short ones have a line and a
// thread each, so an effect wanted soon never waits behind the music. The caller holds the mixer
// open for it until the decode is collected or forgotten.
void Queue(const AudioClip* clip, const std::string& path, bool isLong);
// Moves a clip still in line to the front of its line: something waits to play it.
void Hurry(const AudioClip* clip);
// Whether the clip's decode has finished; when it has, `chunk` is what it made (nullptr when the
// file would not decode), now the caller's, and the clip is no longer in line.
bool Collect(const AudioClip* clip, Mix_Chunk*& chunk);
// Waits for the clip's decode under way, or decodes it here when it has not begun, and collects
// it.
Mix_Chunk* Wait(const AudioClip* clip);
// Takes the clip out of line, waiting out a decode already under way and freeing what it made.
void Forget(const AudioClip* clip);
// Clips in line, being decoded, or decoded and not yet collected.
int pending();
// While held, no decode is begun (one under way finishes): lets a test see a clip still waiting.
void SetHeld(bool held);

}  // namespace ClipDecoder

}  // namespace engine
