/*
 * Parses the recorded run and feeds its input to an in-process engine one frame at a time. The
 * constructor does all the loading and reports failure through the error string. Next() then
 * advances script, engine and frame number together, so the two stay in step.
 */
#include "event_frames.h"

#include <fstream>
#include <sstream>

#include "alloc_counter.h"
#include "bench_options.h"
#include "game_state_reset.h"
#include "characters/BaseEnemyActor.h"
#include "characters/DialogUI.h"
#include "core/AreaEntryPoint.h"
#include "core/Main.h"
#include "core/ReplayBindings.h"
#include "core/StageManager.h"
#include "entities/BaseEntity.h"
#include "entities/EntityPool.h"
#include "entities/PlayerActor.h"
#include "platform/input/replay_header.h"
#include "player/PlayerController.h"
#include "ui/PauseButtonUI.h"
#include "world/AchievementManager.h"

GoodRunReplay::GoodRunReplay(std::string& error, bool withSound) {
    std::string path = std::string(LEVERBLADE_SOURCE_CONTENT_DIR) + "/../tests/runs/good.txt";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    engine::ReplayHeader header;
    // After either early return engine_ is still null, so Next() and engine() may be used only
    // when error came back empty.
    if (!engine::ReadReplayHeader(text.str(), path, header, error)) return;
    if (!script_.Parse(text.str(), error, path)) return;
    // Class-wide values carry over from an earlier run in this process: start them over.
    ResetProcessWideState();
    engine::EngineOptions options = BenchOptions();
    options.contentDir = LEVERBLADE_SOURCE_CONTENT_DIR;
    options.audio = withSound;
    if (header.hasSeed) options.seed = header.seed;
    engine_ = std::make_unique<engine::Engine>(options);
    ReplayBindings::HoldForReplay(engine_->settings(), header);
    engine_->LoadSceneNow(0);
}

GoodRunReplay::~GoodRunReplay() = default;

long GoodRunReplay::Next() {
    engine::Input& input = engine_->input;
    input.BeginFrame();
    script_.Apply(frame_, input);
    // A tap spans two calls: with tapKey_ = 32, this one presses the key and the swap moves 32 to
    // releaseKey_, and the next one releases it. Zeroing releaseKey_ before the swap is what stops
    // the press repeating.
    if (releaseKey_) input.SetKey(releaseKey_, false);
    releaseKey_ = 0;
    if (tapKey_) input.SetKey(tapKey_, true);
    std::swap(tapKey_, releaseKey_);
    float dt = script_.FrameTime(frame_, 1.0f / 60.0f);
    long before = HeapAllocations();
    engine_->Frame(dt);
    ++frame_;
    return HeapAllocations() - before;
}
