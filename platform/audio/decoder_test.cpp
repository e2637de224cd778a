#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/app/engine.h"
#include "platform/audio/clip.h"
#include "platform/audio/decoder.h"
#include "platform/audio/source.h"
#include "platform/audio/system.h"
#include "tests/audio_test_wav.h"
#include "tests/test_support.h"

namespace {

engine::EngineOptions WithSound(const TempDir& dir) {
    engine::EngineOptions o = TestEngineOptions(dir.str());
    o.audio = true;  // the dummy driver here: the tests run with SDL_AUDIODRIVER=dummy
    return o;
}

// Holds the decoder for one test, and lets it go whatever the test's end.
struct HeldDecoder {
    HeldDecoder() { engine::ClipDecoder::SetHeld(true); }
    ~HeldDecoder() { engine::ClipDecoder::SetHeld(false); }
};

template <class Done>
bool Eventually(Done done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

struct Format {
    int rate;
    int channels;
};

class DecodedAhead : public testing::TestWithParam<Format> {};

// Loading a clip while the mixer plays starts its decode at once, off the frame; what comes out
// is what decoding it on the spot gives, to the byte, so nothing heard changes.
TEST_P(DecodedAhead, ToTheSameSamplesAsOnTheSpot) {
    TempDir dir;
    dir.Write("tone.wav", ToneWav(0.7f, GetParam().rate, GetParam().channels));
    engine::Engine e(WithSound(dir));
    ASSERT_TRUE(e.audio().playsSound());
    std::string error;
    const engine::AudioClip* clip = e.assets().GetClip("tone.wav", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_TRUE(clip->decoding) << "in line as soon as it is loaded";
    Mix_Chunk* ahead = nullptr;
    ASSERT_TRUE(Eventually([&] {
        bool waiting = false;
        ahead = engine::ReadyChunk(*clip, waiting);
        return ahead || !waiting;
    }));
    ASSERT_NE(ahead, nullptr);
    Mix_Chunk* here = Mix_LoadWAV((dir.path / "tone.wav").c_str());
    ASSERT_NE(here, nullptr) << Mix_GetError();
    ASSERT_EQ(ahead->alen, here->alen);
    EXPECT_EQ(std::memcmp(ahead->abuf, here->abuf, here->alen), 0);
    Mix_FreeChunk(here);
}

INSTANTIATE_TEST_SUITE_P(Formats, DecodedAhead,
                         testing::Values(Format{22050, 1}, Format{44100, 2}, Format{11025, 1}, Format{48000, 2}),
                         [](const testing::TestParamInfo<Format>& p) {
                             return std::to_string(p.param.rate) + "Hz_" + std::to_string(p.param.channels) + "ch";
                         });

TEST(DecodedAheadOnlyWhereSoundPlays, AHeadlessEngineDecodesNothing) {
    TempDir dir;
    dir.Write("tone.wav", ToneWav(0.2f));
    engine::Engine e(TestEngineOptions(dir.str()));
    std::string error;
    const engine::AudioClip* clip = e.assets().GetClip("tone.wav", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_FALSE(clip->decoding);
    EXPECT_EQ(engine::ClipDecoder::pending(), 0);
    EXPECT_FALSE(engine::AudioMixer::isOpen());
}

// While the decoder is busy: an effect is decoded on the spot and sounds with the frame that plays
// it; music waits for its samples and sounds once they are ready, from its beginning, with
// whatever was done to it meanwhile. Until then it is neither dropped nor timed as if it played.
TEST(VoiceAwaitingSamples, EffectsSoundAtOnceMusicOnceReadyWithTheVolumeAndPauseItHasThen) {
    const float longer = engine::kDecodedOnTheSpotSeconds + 1;
    TempDir dir;
    dir.Write("music.wav", ToneWav(longer, 11025));
    dir.Write("ambience.wav", ToneWav(longer, 11025));
    dir.Write("sting.wav", ToneWav(0.05f));
    engine::Engine e(WithSound(dir));
    std::string error;
    HeldDecoder held;
    engine::AudioSource* music = e.CreateObject("music")->AddComponent<engine::AudioSource>();
    engine::AudioSource* ambience = e.CreateObject("ambience")->AddComponent<engine::AudioSource>();
    engine::AudioSource* sting = e.CreateObject("sting")->AddComponent<engine::AudioSource>();
    music->clip = e.assets().GetClip("music.wav", error);
    ambience->clip = e.assets().GetClip("ambience.wav", error);
    sting->clip = e.assets().GetClip("sting.wav", error);
    ASSERT_TRUE(music->clip && ambience->clip && sting->clip) << error;
    music->Play();
    ambience->Play();
    ambience->Stop();
    sting->Play();
    ASSERT_EQ(e.audio().voices().size(), 2u);
    engine::AudioVoice m = e.audio().voices()[0];
    engine::AudioVoice fx = e.audio().voices()[1];
    EXPECT_TRUE(fx.onMixer) << "an effect never waits for the decoder";
    EXPECT_TRUE(m.awaitingSamples);
    EXPECT_FALSE(m.onMixer);
    EXPECT_TRUE(music->isPlaying());
    music->SetVolume(0.5f);
    music->Pause();
    // Longer than the clip lasts, in game time: a voice that never reached the mixer has not played.
    for (int i = 0; i < 60 * (static_cast<int>(longer) + 1); ++i) e.Frame(1.0f / 60);
    ASSERT_NE(e.audio().Find(m.id), nullptr);
    EXPECT_TRUE(e.audio().Find(m.id)->awaitingSamples);

    engine::ClipDecoder::SetHeld(false);
    ASSERT_TRUE(Eventually([&] {
        e.Frame(0);
        return e.audio().Find(m.id) && e.audio().Find(m.id)->onMixer;
    }));
    EXPECT_EQ(Mix_Paused(m.slot), 1);
    EXPECT_EQ(Mix_Volume(m.slot, -1), MIX_MAX_VOLUME / 2);
    music->UnPause();
    EXPECT_EQ(Mix_Paused(m.slot), 0);
    // The ambience, stopped while it waited, stays silent once its samples come.
    ASSERT_TRUE(Eventually([] { return engine::ClipDecoder::pending() == 1; }));
    for (int channel = 0; channel < engine::AudioMixer::kChannels; ++channel)
        if (channel != m.slot && channel != fx.slot) EXPECT_EQ(Mix_Playing(channel), 0) << "channel " << channel;
}

// Content unloaded while clips wait to be decoded, or are being decoded, leaves no work behind
// and lets the mixer close.
TEST(VoiceAwaitingSamples, ClipsStillInLineAreForgottenWithTheirContent) {
    TempDir dir;
    for (int i = 0; i < 6; ++i) dir.Write("c" + std::to_string(i) + ".wav", ToneWav(0.3f));
    {
        engine::Engine e(WithSound(dir));
        std::string error;
        ASSERT_NE(e.assets().GetClip("c0.wav", error), nullptr) << error;
        HeldDecoder held;
        for (int i = 1; i < 6; ++i) ASSERT_NE(e.assets().GetClip("c" + std::to_string(i) + ".wav", error), nullptr);
        engine::AudioSource* s = e.CreateObject("s")->AddComponent<engine::AudioSource>();
        s->clip = e.assets().GetClip("c3.wav", error);
        s->Play();
        EXPECT_GE(engine::ClipDecoder::pending(), 5);
    }
    EXPECT_EQ(engine::ClipDecoder::pending(), 0);
    EXPECT_FALSE(engine::AudioMixer::isOpen());
}

}  // namespace
