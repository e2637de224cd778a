/*
 * Covers the audio layer from the bottom up: loading and decoding clips, the behaviour of
 * AudioSource, and playback through a real mixer. A source starts voices in the engine's audio
 * system, one for its own clip and one for each one-shot, and the tests inspect that shared voice
 * list to see what is held, cut or finished. Apart from the last test, playback is followed by
 * running engine frames. The last one opens a device and lets the mixer decide when a clip ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "audio_test_wav.h"
#include "platform/content/assets.h"
#include "platform/audio/clip.h"
#include "platform/audio/source.h"
#include "platform/audio/system.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "test_support.h"

namespace {

// ---------------------------------------------------------------- clips

TEST(AudioClipLoad, KnowsItsLengthWhateverTheFileFormatAndDecodesOnDemand) {
    struct Case { float seconds; int rate; int channels; };
    // Rate and channel count both change how many bytes a second takes, so a length worked out
    // from file size alone would fail one of these cases.
    const Case cases[] = {{0.5f, 22050, 1}, {0.25f, 44100, 2}, {1.0f, 11025, 1}};
    TempDir dir;
    for (const Case& c : cases) {
        // Each round overwrites the same file. LoadAudioClip is called directly and not through
        // the engine's assets, so each round reads the new contents.
        std::string path = dir.Write("s.wav", SilentWav(c.seconds, c.rate, c.channels));
        std::string error;
        std::unique_ptr<engine::AudioClip> clip = engine::LoadAudioClip(path, error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_NEAR(clip->length, c.seconds, 2e-3f) << c.rate << " Hz, " << c.channels << " ch";
        EXPECT_EQ(clip->name, "s");
        EXPECT_EQ(clip->chunk, nullptr) << "not decoded until it plays";
        EXPECT_NE(engine::DecodedChunk(*clip), nullptr) << "decoded even without an audio device";
        // The clip is released from the unique_ptr first, so that DestroyAudioClip is the only one
        // to free it.
        engine::DestroyAudioClip(clip.release());
    }
}

TEST(AudioClipLoad, BrokenFilesAreReportedWhenContentLoads) {
    TempDir dir;
    std::string wav = SilentWav(0.1f);
    dir.Write("sfx/noise.wav", "this is not a sound");
    dir.Write("sfx/cut.wav", wav.substr(0, 30));  // header torn off mid-way
    std::string error;
    EXPECT_EQ(engine::LoadAudioClip((dir.path / "sfx/noise.wav").string(), error), nullptr);
    EXPECT_FALSE(error.empty());

    dir.Write("build.json", R"({ "scenes": ["scenes/a.json"] })");
    dir.Write("scenes/a.json", R"({ "objects": [
        { "name": "a", "components": [ { "type": "AudioSource", "clip": "sfx/cut.wav" } ] } ] })");
    engine::Engine e(TestEngineOptions(dir.str()));
    // The load has to throw, and the message must give both the place in the scene and the sound
    // file, so that a content author can find the mistake.
    try {
        e.LoadSceneNow(0);
        FAIL() << "a broken sound must stop the scene from loading";
    } catch (const engine::ContentError& err) {
        std::string what = err.what();
        EXPECT_NE(what.find("components[0].clip"), std::string::npos) << what;
        EXPECT_NE(what.find("sfx/cut.wav"), std::string::npos) << what;
    }
}

// ---------------------------------------------------------------- sources

class AudioSourceTest : public ::testing::Test {
protected:
    // e is built from dir, which is therefore declared first. The clips are written afterwards and
    // read on request by GetClip.
    AudioSourceTest() : e(TestEngineOptions(dir.str())) {
        dir.Write("short.wav", SilentWav(0.1f));
        dir.Write("long.wav", SilentWav(2.0f));
        std::string error;
        shortClip = e.assets().GetClip("short.wav", error);
        longClip = e.assets().GetClip("long.wav", error);
        go = e.CreateObject("speaker");
        source = go->AddComponent<engine::AudioSource>();
        // Tests start with the 2 s clip, long enough not to run out by itself in the short ones.
        // Those about endings switch to the 0.1 s clip.
        source->clip = longClip;
    }
    TempDir dir;
    engine::Engine e;
    engine::AudioClip* shortClip = nullptr;
    engine::AudioClip* longClip = nullptr;
    engine::GameObject* go = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthUnlessLooping) {
    source->clip = shortClip;
    source->Play();
    RunFrames(e, 4);  // 0.05 s heard
    EXPECT_TRUE(source->isPlaying());
    RunFrames(e, 6);  // past 0.1 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playingClip(), nullptr);

    source->loop = true;
    // A finished clip can be started again with Play. This time it must outlive many times its 0.1
    // s and still count as playing.
    source->Play();
    RunFrames(e, 60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->playingClip(), shortClip);
}

TEST_F(AudioSourceTest, PauseResumeAndStop) {
    source->Play();
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    RunFrames(e, 180);  // a paused clip does not run out
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());
    EXPECT_EQ(source->clip, longClip) << "stopping keeps the clip";
    source->Pause();
    EXPECT_FALSE(source->isPaused()) << "nothing plays, so there is nothing to pause";
}

TEST_F(AudioSourceTest, OneShotsOverlapAtTheSourceVolumeAndFollowItsChanges) {
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(shortClip, 0.8f);
    source->PlayOneShot(longClip, 1.0f);
    // A null clip adds no voice, hence two shots below and not three.
    source->PlayOneShot(nullptr, 1.0f);
    std::vector<engine::AudioVoice> shots = source->OneShots();
    ASSERT_EQ(shots.size(), 2u);
    // A one-shot's own scale is multiplied by the source volume: 0.8 * 0.5 = 0.4 and 1.0 * 0.5 =
    // 0.5.
    EXPECT_FLOAT_EQ(shots[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(shots[1].volume, 0.5f);
    EXPECT_TRUE(source->isPlaying()) << "one-shots play on top of the clip";

    source->SetVolume(0.25f);
    // shots is a copy, so it is fetched again to see the new volumes. The scale of each shot is
    // kept, which makes the first one 0.8 * 0.25 = 0.2.
    shots = source->OneShots();
    EXPECT_FLOAT_EQ(shots[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(shots[1].volume, 0.25f);
    // Reserved voices carry a source's own clip, while one-shots use the rest. OneShots leaves the
    // clip out, so it is looked up here in the full list.
    for (const engine::AudioVoice& v : e.audio().voices())
        if (v.reserved) {
            EXPECT_FLOAT_EQ(v.volume, 0.25f) << "the clip follows too";
        }

    RunFrames(e, 12);
    ASSERT_EQ(source->OneShots().size(), 1u) << "the short one-shot has ended";
    source->Stop();
    EXPECT_TRUE(source->OneShots().empty()) << "stop cuts the one-shots as well";
    EXPECT_TRUE(e.audio().voices().empty());
}

TEST_F(AudioSourceTest, DisablingHoldsEverythingAndEnablingResumesIt) {
    source->Play();
    source->PlayOneShot(longClip, 1.0f);
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Held voices stay in the list as paused and are not removed, which lets enabling pick them up
    // again.
    for (const engine::AudioVoice& v : e.audio().voices()) EXPECT_TRUE(v.paused);

    source->PlayOneShot(shortClip, 1.0f);
    // The one left is the long one-shot from before the disable.
    EXPECT_EQ(source->OneShots().size(), 1u) << "a one-shot while disabled is dropped";
    source->clip = shortClip;
    // Play on a disabled source is remembered, unlike a one-shot, and replaces the long clip that
    // was being held.
    source->Play();  // waits for the source to be enabled
    EXPECT_FALSE(source->isPlaying());
    RunFrames(e, 30);  // longer than the clip: a held clip does not run out

    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->playingClip(), shortClip);
    for (const engine::AudioVoice& v : e.audio().voices()) EXPECT_FALSE(v.paused);

    // A paused source stays paused through a disable and enable.
    source->Pause();
    // Pausing and being disabled are separate states. Reactivating the object lifts only the
    // second, so the clip must not start again here.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(source->isPaused());
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(shortClip, 1.0f);
    EXPECT_EQ(source->OneShots().size(), 1u) << "a one-shot on a paused source is dropped";
}

TEST_F(AudioSourceTest, ManyOneShotsCutTheOldestNeverTheSourcesOwnClips) {
    source->Play();
    std::vector<engine::AudioSource*> others;
    for (int i = 0; i < 3; ++i) {
        others.push_back(e.CreateObject("other")->AddComponent<engine::AudioSource>());
        others.back()->clip = longClip;
        others.back()->Play();
    }
    // Twice as many one-shots as the mixer has channels, so the limit is passed whatever kChannels
    // is. One-shots may fill only the channels that are not reserved, and each one beyond that
    // pushes out the oldest.
    for (int i = 0; i < 2 * engine::AudioMixer::kChannels; ++i) source->PlayOneShot(longClip, 1.0f);
    std::vector<engine::AudioVoice> shots = source->OneShots();
    ASSERT_EQ(shots.size(), size_t(engine::AudioMixer::kChannels - engine::AudioMixer::kReservedChannels));
    // New voices go to the end of the list, so the last entry is the latest request.
    EXPECT_EQ(shots.back().id, e.audio().voices().back().id) << "the newest one-shot is kept";
    EXPECT_TRUE(source->isPlaying());
    for (engine::AudioSource* o : others) EXPECT_TRUE(o->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheSourceSilencesIt) {
    source->Play();
    source->PlayOneShot(longClip, 1.0f);
    // Destroying the object must remove both the clip and the one-shot, or voices would outlive
    // their source.
    e.Destroy(go);
    EXPECT_TRUE(e.audio().voices().empty());
}

TEST(AudioSourceContent, FieldsComeFromTheFileAndPlayOnCreateStartsAtLoad) {
    TempDir dir;
    dir.Write("sfx/loop.wav", SilentWav(0.2f));
    dir.Write("build.json", R"({ "scenes": ["scenes/a.json"] })");
    dir.Write("scenes/a.json", R"({ "objects": [
        { "name": "amb", "components": [ { "type": "AudioSource", "clip": "sfx/loop.wav", "volume": 0.3,
                                           "loop": true, "playOnCreate": true } ] },
        { "name": "off", "components": [ { "type": "AudioSource", "clip": "sfx/loop.wav",
                                           "playOnCreate": true, "enabled": false } ] } ] })");
    engine::Engine e(TestEngineOptions(dir.str()));
    e.LoadSceneNow(0);
    // Runs past the 0.2 s of the clip, so the first source can still be playing only because it
    // loops.
    RunFrames(e, 30);
    engine::GameObject* amb = e.activeScene()->roots[0];
    engine::AudioSource* s = amb->GetComponent<engine::AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->loop);
    EXPECT_FLOAT_EQ(s->volume(), 0.3f);
    std::string error;
    EXPECT_EQ(s->playingClip(), e.assets().GetClip("sfx/loop.wav", error));

    engine::AudioSource* off = e.activeScene()->roots[1]->GetComponent<engine::AudioSource>();
    EXPECT_FALSE(off->isPlaying()) << "a disabled source waits";
    off->SetEnabled(true);
    EXPECT_TRUE(off->isPlaying()) << "and starts its clip from the beginning when enabled";
    // The second source does not loop. Had its clip been running since the load it would be over
    // by now, so still playing after these few frames means it started when enabled.
    RunFrames(e, 6);
    EXPECT_TRUE(off->isPlaying());
}

// With a device asked for, sound goes through the mixer (the dummy driver on a machine without
// a sound card), and the end of a clip is seen from the mixer's own channel.
TEST(AudioDevice, ClipsPlayThroughTheMixerAndEndThere) {
    TempDir dir;
    dir.Write("blip.wav", SilentWav(0.05f));
    engine::EngineOptions o = TestEngineOptions(dir.str());
    // The test options leave the device off, so it has to be asked for before the engine is built.
    o.audio = true;
    engine::Engine e(o);
    ASSERT_TRUE(e.audio().playsSound());
    ASSERT_TRUE(engine::AudioMixer::isOpen());
    std::string error;
    engine::AudioClip* blip = e.assets().GetClip("blip.wav", error);
    ASSERT_NE(blip, nullptr) << error;
    engine::AudioSource* s = e.CreateObject("s")->AddComponent<engine::AudioSource>();
    s->clip = blip;
    s->Play();
    ASSERT_EQ(e.audio().voices().size(), 1u);
    EXPECT_TRUE(s->isPlaying());
    // Its samples are decoded on the side from the moment it loaded: it reaches the mixer as soon
    // as they are ready.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The empty check comes first because voices()[0] needs an entry. Each Frame call lets the
    // audio system hand over a clip that has finished decoding, and the deadline turns a clip that
    // never gets there into a failed check instead of a hang.
    while (!e.audio().voices().empty() && !e.audio().voices()[0].onMixer && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        e.Frame(0.0f);
    }
    ASSERT_EQ(e.audio().voices().size(), 1u);
    EXPECT_TRUE(e.audio().voices()[0].onMixer);
    // The mixer consumes sound in real time: wait for it, with room to spare on a busy machine.
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // isPlaying changes only when a frame looks at the mixer's channel, so sleeping alone would
    // not end this loop.
    while (s->isPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        e.Frame(0.0f);  // no game time passes: only the mixer can end the clip
    }
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
