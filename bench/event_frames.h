#pragma once
// The committed good run replayed in-process, frame by frame, with what happened in each frame
// (a checkpoint touched, a pickup, an enemy's death, a speech bubble, the pause screen, a stage
// changing, ...) read from the game's state before and after it, and the heap allocations it made.
#include <memory>
#include <string>

#include "game_moment.h"
#include "platform/app/engine.h"
#include "platform/input/script_input.h"

class GoodRunReplay {
public:
    // Empty `error` when the run is ready to play from its first frame. `withSound` opens the
    // audio device (the dummy driver where SDL_AUDIODRIVER says so), as a window does.
    explicit GoodRunReplay(std::string& error, bool withSound = false);
    ~GoodRunReplay();
    // Plays one frame of the run; answers the heap allocations its update made.
    long Next();
    // Taps a key outside the run's script (the pause key): down this frame, up the next.
    void Tap(int key) { tapKey_ = key; }
    long frame() const { return frame_; }
    long lastFrame() const { return script_.lastFrame(); }
    engine::Engine& engine() { return *engine_; }

private:
    engine::InputScript script_;
    std::unique_ptr<engine::Engine> engine_;
    long frame_ = 0;
    int tapKey_ = 0, releaseKey_ = 0;
};
