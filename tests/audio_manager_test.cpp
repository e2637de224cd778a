/*
 * Drives AudioManager through a real Engine and checks effects, the ambient loop, mute,
 * crossfades, stored volumes and scene loading. The fixture gives the manager two music sources
 * that trade roles: a crossfade starts the new clip on the idle one, and once the fade is over the
 * two pointers swap. The tests therefore compare m->_bgmSource with the fixed pointers bgm and
 * idle, which keep naming the same two sources throughout. Volumes are expected to be the
 * requested volume times the matching slider, with a further constant factor for music.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "audio/AudioManager.h"
#include "audio_test_wav.h"
#include "platform/audio/clip.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "test_support.h"

namespace {

// Music volumes carry this factor on top of the slider, so expected values are written in terms of
// it and survive a change of the constant.
constexpr float kScaler = AudioManager::GLOBAL_MUSIC_VOL_SCALER;

// A manager with its four sources, built in code, and a few long clips to play on them.
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() : e(Options()) {
        // The engine already exists when these files are written. That works because a clip is
        // looked up only when Clip asks for it.
        for (const char* name : {"a", "b", "c", "fx", "amb"}) dir.Write(std::string(name) + ".wav", SilentWav(3.0f));
        a = Clip("a.wav");
        b = Clip("b.wav");
        c = Clip("c.wav");
        fx = Clip("fx.wav");
        amb = Clip("amb.wav");
        engine::GameObject* holder = e.CreateObject("Base");
        engine::GameObject* go = e.CreateObject("Audio");
        // The manager's object gets a parent before the component is added, so that a test can see
        // the manager detach itself.
        go->transform().SetParent(&holder->transform());
        m = go->AddComponent<AudioManager>();
        m->_bgmSource = bgm = Source(go, "Bgm");
        m->_crossfadeBGM = idle = Source(go, "Crossfade");
        m->_ambientBgmSource = ambient = Source(go, "Ambient");
        m->_sfxSource = sfx = Source(go, "Sfx");
        m->_ambientSound = amb;
        RunFrames(e, 1, kStep);  // the first frame restores the volumes
    }
    // Runs while e is being constructed and uses dir, so dir has to be declared before e.
    engine::EngineOptions Options() {
        return WithSettingsIn(TestEngineOptions(dir.str()), dir);
    }
    engine::AudioClip* Clip(const char* path) {
        std::string error;
        engine::AudioClip* clip = e.assets().GetClip(path, error);
        EXPECT_NE(clip, nullptr) << error;
        return clip;
    }
    engine::AudioSource* Source(engine::GameObject* parent, const char* name) {
        engine::GameObject* go = e.CreateObject(name);
        go->transform().SetParent(&parent->transform());
        engine::AudioSource* s = go->AddComponent<engine::AudioSource>();
        s->loop = true;
        return s;
    }
    // Current music playing on the current source at the given volume.
    void StartMusic(engine::AudioClip* clip, float volume) {
        // Writes to the source directly, past the manager's sliders, so a test knows the exact
        // volume a fade starts from.
        bgm->clip = clip;
        bgm->SetVolume(volume);
        bgm->Play();
    }
    static constexpr float kStep = 1.0f / 16.0f;  // exact in binary: fade timers add up exactly

    // Members are destroyed in reverse order, so the engine goes away before the folder it reads
    // from.
    TempDir dir;
    engine::Engine e;
    engine::AudioClip *a = nullptr, *b = nullptr, *c = nullptr, *fx = nullptr, *amb = nullptr;
    AudioManager* m = nullptr;
    engine::AudioSource *bgm = nullptr, *idle = nullptr, *ambient = nullptr, *sfx = nullptr;
};

TEST_F(AudioManagerTest, OneInstanceSurvivesLoadsAndADestroyedOneNoLongerCounts) {
    EXPECT_EQ(AudioManager::Instance, m);
    EXPECT_EQ(m->transform().parent(), nullptr) << "detached from the base scene's object";
    EXPECT_EQ(m->gameObject().scene()->name, "KeepAlive");

    engine::GameObject* second = e.CreateObject("Audio again");
    // AddComponent destroys the object it is called on here, so the raw pointer is of no use
    // afterwards. The Ref turns false once its object is gone.
    engine::Ref<engine::GameObject> secondRef(second);
    second->AddComponent<AudioManager>();
    EXPECT_FALSE(secondRef) << "a newcomer destroys its own object";
    EXPECT_EQ(AudioManager::Instance, m);

    // Destroying the current manager must clear Instance. Otherwise the third one would take
    // itself for a duplicate and go away too.
    e.Destroy(&m->gameObject());
    EXPECT_EQ(AudioManager::Instance, nullptr);
    AudioManager* third = e.CreateObject("Audio once more")->AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance, third);
}

TEST_F(AudioManagerTest, EffectsAndAmbientPlayAtTheEffectsSlider) {
    m->_globalSfxVolume = 0.5f;
    m->PlayOneShot(fx, 0.8f);
    ASSERT_EQ(sfx->OneShots().size(), 1u);
    // 0.8 requested times the slider at 0.5 gives 0.4. The ambient loop below follows the same
    // rule with 0.1 * 0.5, and the click with 0.2 * 0.5.
    EXPECT_FLOAT_EQ(sfx->OneShots()[0].volume, 0.4f);

    m->PlayAmbient(nullptr, 0.1f);  // no clip: the default ambient loop
    EXPECT_TRUE(ambient->isPlaying());
    EXPECT_EQ(ambient->playingClip(), amb);
    EXPECT_FLOAT_EQ(ambient->volume(), 0.05f);

    m->_clickVolume = 0.2f;
    m->_uiClickSfx = {fx};
    m->PlayUIClick();
    ASSERT_EQ(sfx->OneShots().size(), 2u);
    EXPECT_FLOAT_EQ(sfx->OneShots()[1].volume, 0.1f);

    m->_globalSfxVolume = 1.0f;
    EXPECT_FLOAT_EQ(sfx->OneShots()[0].volume, 0.4f) << "effects already playing keep their volume";
}

TEST_F(AudioManagerTest, MuteDropsEffectsAndAmbientAndQueuesNothing) {
    StartMusic(a, kScaler);
    m->_uiClickSfx = {fx};
    m->ToggleMute();
    EXPECT_TRUE(m->_mute);
    for (engine::AudioSource* s : {bgm, idle, ambient, sfx}) EXPECT_FALSE(s->enabled());
    EXPECT_FALSE(bgm->isPlaying());

    m->PlayOneShot(fx, 1.0f);
    m->PlayOneShot(m->_uiClickSfx, 1.0f);
    m->PlayAmbient(amb, 1.0f);
    m->ToggleMute();
    EXPECT_FALSE(m->_mute);
    for (engine::AudioSource* s : {bgm, idle, ambient, sfx}) EXPECT_TRUE(s->enabled());
    // These frames give anything queued during the mute a chance to start, so the checks after
    // them show that the calls were dropped, not delayed.
    RunFrames(e, 2);
    EXPECT_TRUE(sfx->OneShots().empty());
    EXPECT_FALSE(ambient->isPlaying());
    EXPECT_TRUE(bgm->isPlaying()) << "the music was only held";

    m->PlayOneShot(fx, 1.0f);
    EXPECT_EQ(sfx->OneShots().size(), 1u);
}

TEST_F(AudioManagerTest, RandomPicksComeFromTheListAndEmptyListsPlayNothing) {
    m->PlayOneShot(std::vector<engine::AudioClip*>{}, 1.0f);
    m->PlayUIClick();        // no click clips at all
    m->PlayUITransition(1);  // nor transitions
    EXPECT_TRUE(sfx->OneShots().empty());

    m->_uiTransition = {a, b, c};
    std::set<const engine::AudioClip*> heard;
    // With even picks, the chance that 30 draws miss one of three clips is about 3 * (2/3)^30, or
    // roughly 1 in 60,000. Stop clears the list, so back() is the clip just picked.
    for (int i = 0; i < 30; ++i) {
        m->PlayUITransition(1.0f);
        heard.insert(sfx->OneShots().back().clip);
        sfx->Stop();
    }
    EXPECT_EQ(heard, (std::set<const engine::AudioClip*>{a, b, c}));
}

TEST_F(AudioManagerTest, PlayWithoutAClipPausesTheSource) {
    m->_globalSfxVolume = 0.5f;
    m->Play(ambient, a, 0.6f);
    EXPECT_TRUE(ambient->isPlaying());
    EXPECT_FLOAT_EQ(ambient->volume(), 0.3f);
    // Without a clip the volume argument is ignored as well: the source stays at 0.6 * 0.5 = 0.3
    // and keeps its clip for a later resume.
    m->Play(ambient, nullptr, 1.0f);
    EXPECT_TRUE(ambient->isPaused());
    EXPECT_EQ(ambient->clip, a);
    EXPECT_FLOAT_EQ(ambient->volume(), 0.3f);
}

TEST_F(AudioManagerTest, CrossfadeToTheCurrentClipDoesNothing) {
    StartMusic(a, kScaler);
    m->CrossFadeMusic(a, 0.2f, 1.0f);
    // No routine was started at all, so the requested volume of 0.2 is dropped along with the
    // fade.
    EXPECT_EQ(e.routines().RunningCount(), 0u);
    RunFrames(e, 20, kStep);
    EXPECT_EQ(m->_bgmSource.get(), bgm);
    EXPECT_FLOAT_EQ(bgm->volume(), kScaler);
    EXPECT_FALSE(idle->isPlaying());

    // Nothing to nothing is no change either.
    bgm->clip = nullptr;
    m->CrossFadeMusic(nullptr, 1.0f, 1.0f);
    EXPECT_EQ(e.routines().RunningCount(), 0u);
}

TEST_F(AudioManagerTest, OneSecondCrossfadeEndsWithTheSourcesSwapped) {
    StartMusic(a, kScaler);
    m->_globalMusicVolume = 0.5f;
    m->CrossFadeMusic(b, 0.8f, 1.0f);
    // The fade aims at the requested volume times slider times scaler, while the old music falls
    // from whatever volume it had.
    const float target = 0.8f * 0.5f * kScaler;
    EXPECT_TRUE(idle->isPlaying());
    EXPECT_EQ(idle->playingClip(), b);

    // The call itself already ran the first step of 1/16, so seven more frames make 8/16.
    RunFrames(e, 7, kStep);  // timer 0.5
    EXPECT_FLOAT_EQ(bgm->volume(), kScaler * 0.5f);
    EXPECT_FLOAT_EQ(idle->volume(), target * 0.5f);

    RunFrames(e, 8, kStep);  // timer 1: both at their final volumes, not yet swapped
    EXPECT_FLOAT_EQ(bgm->volume(), 0.0f);
    EXPECT_FLOAT_EQ(idle->volume(), target);
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_EQ(m->_bgmSource.get(), bgm);

    RunFrames(e, 1, kStep);  // the extra frame: the old music stops and the roles swap
    EXPECT_FALSE(bgm->isPlaying());
    EXPECT_FALSE(bgm->isPaused());
    EXPECT_EQ(m->_bgmSource.get(), idle);
    EXPECT_EQ(m->_crossfadeBGM.get(), bgm);
    EXPECT_TRUE(idle->isPlaying());
    EXPECT_FLOAT_EQ(idle->volume(), target);
    EXPECT_EQ(e.routines().RunningCount(), 0u);
}

TEST_F(AudioManagerTest, CrossfadeStandsStillWhilePausedAndAZeroTimeSwapsAtOnce) {
    StartMusic(a, kScaler);
    m->CrossFadeMusic(b, 1.0f, 1.0f);  // timer 1/16 already
    // The fade runs on scaled game time, so with timeScale 0 its timer stays at 1/16 however many
    // frames pass.
    e.time.timeScale = 0;
    RunFrames(e, 40, kStep);
    EXPECT_FLOAT_EQ(idle->volume(), kScaler / 16);
    EXPECT_EQ(m->_bgmSource.get(), bgm);
    e.time.timeScale = 1;
    // Fifteen frames take the timer from 1/16 to 1, and the sixteenth does the swap.
    RunFrames(e, 16, kStep);
    EXPECT_EQ(m->_bgmSource.get(), idle);

    // idle is the current source by now, so the new clip goes to bgm. With no fade time the swap
    // happens inside the call, and bgm keeps the volume 0 its own fade-out left behind.
    m->CrossFadeMusic(c, 1.0f, 0.0f);
    EXPECT_EQ(m->_bgmSource.get(), bgm) << "swapped at once";
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_EQ(bgm->playingClip(), c);
    EXPECT_FLOAT_EQ(bgm->volume(), 0.0f) << "and silent until the next slider move";
    EXPECT_FALSE(idle->isPlaying());
}

TEST_F(AudioManagerTest, CrossfadeToNothingLeavesSilenceAndTheIdleSourceKeepsItsClip) {
    idle->clip = c;  // what the idle source held from an earlier fade; it does not play
    StartMusic(a, kScaler);
    m->CrossFadeMusic(nullptr, 1.0f, 1.0f);  // timer 1/16 already
    // 1/16 from the call plus 7/16 is halfway. Of the nine frames that follow, eight finish the
    // fade and the last one swaps.
    RunFrames(e, 7, kStep);
    EXPECT_FLOAT_EQ(bgm->volume(), kScaler / 2);
    RunFrames(e, 9, kStep);
    EXPECT_EQ(m->_bgmSource.get(), idle);
    EXPECT_FALSE(bgm->isPlaying());
    EXPECT_FALSE(idle->isPlaying());
    EXPECT_EQ(idle->clip, c);

    // After the swap the current source is idle, whose clip field still holds c. The check for
    // "already current" compares that field and not what is audible, so this request changes
    // nothing.
    m->CrossFadeMusic(c, 1.0f, 1.0f);
    EXPECT_EQ(e.routines().RunningCount(), 0u) << "the silent source still names that clip";
    EXPECT_FALSE(idle->isPlaying());
}

TEST_F(AudioManagerTest, SavingAppliesTheMusicSliderAtOnceAndLeavesTheFileAlone) {
    // A fade time of zero makes idle the current source without running frames. The 0.3 is there
    // to show that saving replaces it.
    m->CrossFadeMusic(a, 0.3f, 0.0f);
    ASSERT_EQ(m->_bgmSource.get(), idle);
    m->_globalSfxVolume = 0.25f;
    m->_globalMusicVolume = 0.5f;
    m->SaveAudioSettings();
    EXPECT_FLOAT_EQ(idle->volume(), 0.5f * kScaler) << "whatever volume its crossfade had";
    EXPECT_FLOAT_EQ(e.settings().GetFloat("SfxVol", -1), 0.25f);
    EXPECT_FLOAT_EQ(e.settings().GetFloat("MusicVol", -1), 0.5f);
    // The values reach the settings store in memory and mark it dirty, but writing the file is
    // left to a separate step.
    EXPECT_TRUE(e.settings().dirty());
    EXPECT_FALSE(std::filesystem::exists(dir.path / "settings.json"));
}

TEST_F(AudioManagerTest, RestoreReadsTheStoreOrItsDefaultsAndLeavesTheSourcesAlone) {
    EXPECT_FLOAT_EQ(m->_globalSfxVolume, 1.0f);
    EXPECT_FLOAT_EQ(m->_globalMusicVolume, 1.0f);

    // 0.01 fits none of the slider values, so a restore that touched the source would show.
    StartMusic(a, 0.01f);
    e.settings().SetFloat("SfxVol", 0.3f);
    e.settings().SetFloat("MusicVol", 0.7f);
    m->RestoreAudioSettings();
    EXPECT_FLOAT_EQ(m->_globalSfxVolume, 0.3f);
    EXPECT_FLOAT_EQ(m->_globalMusicVolume, 0.7f);
    EXPECT_FLOAT_EQ(bgm->volume(), 0.01f);
}

TEST(AudioManagerStart, FirstFrameTakesTheDefaultsOfAnEmptyStore) {
    engine::Engine e(TestEngineOptions());
    AudioManager* m = e.CreateObject("Audio")->AddComponent<AudioManager>();
    // Both start away from the default of 1.0, so the test can tell that the first frame overwrote
    // them.
    m->_globalSfxVolume = 0.2f;
    m->_globalMusicVolume = 0.2f;
    RunFrames(e, 1);
    EXPECT_FLOAT_EQ(m->_globalSfxVolume, 1.0f);
    EXPECT_FLOAT_EQ(m->_globalMusicVolume, 1.0f);
}

TEST_F(AudioManagerTest, MomentsPlayTheirEffectsAndChangeTheMusic) {
    m->_titleSfx = fx;
    m->_titleMusic = a;
    m->_gameStartSfx = fx;
    m->_gameMusic = b;
    m->_restartSfx = c;
    m->_globalSfxVolume = 0.5f;

    m->PlayGameStart(1.0f);
    EXPECT_EQ(sfx->OneShots().size(), 1u);
    EXPECT_TRUE(ambient->isPlaying());
    // With the slider at 0.5 this is 0.1 before scaling, so the ambient loop does not start at the
    // 1.0 passed to PlayGameStart.
    EXPECT_FLOAT_EQ(ambient->volume(), 0.05f);
    EXPECT_EQ(idle->playingClip(), b) << "the game music fades in";
    // 17 steps of 1/16 s cover a one-second fade and its swap. The swap has to be over first, as
    // it decides which source the title music lands on.
    RunFrames(e, 17, kStep);
    ASSERT_EQ(m->_bgmSource.get(), idle);

    m->PlayTitle(1.0f);
    EXPECT_EQ(sfx->OneShots().size(), 2u);
    EXPECT_FALSE(ambient->isPlaying()) << "the title has no ambient loop";
    EXPECT_EQ(bgm->playingClip(), a);
    RunFrames(e, 17, kStep);
    ASSERT_EQ(m->_bgmSource.get(), bgm);

    // Pausing by hand shows that a restart resumes the current music. The two effects still listed
    // are cut before the restart effect plays, which leaves one.
    bgm->Pause();
    m->PlayRestart(1.0f);
    ASSERT_EQ(sfx->OneShots().size(), 1u) << "running effects are cut";
    EXPECT_EQ(sfx->OneShots()[0].clip, c);
    EXPECT_TRUE(bgm->isPlaying()) << "paused music resumes";
}

TEST(AudioManagerContent, EveryFieldComesFromTheScene) {
    TempDir dir;
    for (const char* name : {"title", "click1", "click2", "music"})
        dir.Write(std::string("sfx/") + name + ".wav", SilentWav(0.1f));
    dir.Write("build.json", R"({ "scenes": ["scenes/base.json"] })");
    // The "@" values name objects of the same scene. The four sources are children listed after
    // the component that points at them, so these references must work forwards too.
    dir.Write("scenes/base.json", R"({ "objects": [
        { "name": "Audio", "components": [ { "type": "AudioManager",
            "_bgmSource": "@Bgm", "_crossfadeBGM": "@Fade", "_ambientBgmSource": "@Amb", "_sfxSource": "@Sfx",
            "_titleSfx": "sfx/title.wav", "_titleMusic": "sfx/music.wav", "_clickVolume": 0.4,
            "_uiClickSfx": ["sfx/click1.wav", "sfx/click2.wav"] } ],
          "children": [
            { "name": "Bgm", "components": [ { "type": "AudioSource", "loop": true } ] },
            { "name": "Fade", "components": [ { "type": "AudioSource", "loop": true } ] },
            { "name": "Amb", "components": [ { "type": "AudioSource", "loop": true } ] },
            { "name": "Sfx", "components": [ { "type": "AudioSource" } ] } ] } ] })");
    engine::Engine e(TestEngineOptions(dir.str()));
    e.LoadSceneNow(0);
    AudioManager* m = AudioManager::Instance;
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->_bgmSource && m->_crossfadeBGM && m->_ambientBgmSource && m->_sfxSource);
    EXPECT_EQ(m->_bgmSource->gameObject().name, "Bgm");
    EXPECT_FLOAT_EQ(m->_clickVolume, 0.4f);
    ASSERT_EQ(m->_uiClickSfx.size(), 2u);
    EXPECT_EQ(m->_uiClickSfx[1]->name, "click2");

    RunFrames(e, 1);
    m->PlayTitle(1.0f);
    EXPECT_EQ(m->_sfxSource->OneShots().size(), 1u);
    // No swap has happened yet, so the first music of the run starts on the crossfade source.
    EXPECT_EQ(m->_crossfadeBGM->playingClip(), m->_titleMusic);
}

}  // namespace
