// Audio: what sources sound like on a loopback device (OpenAL mixing into memory), and that
// their state holds on every device, the silent null one included.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClockedMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::AudioBackend;
using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;
using engine::GameObject;

constexpr int kRate = 22050;

AudioClip tone(float seconds, float hz = 440) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.8f * std::sin(6.2831853f * hz * static_cast<float>(i) / kRate);
    return AudioClip::fromSamples(std::move(s), kRate, "tone");
}

// A deferred tone of `seconds` that counts how often it is made.
AudioClip deferredTone(float seconds, int& made) {
    const auto count = static_cast<std::size_t>(seconds * kRate);
    return AudioClip::deferred(count, kRate, "deferred", [seconds, &made] {
        ++made;
        return tone(seconds).floatSamples();
    });
}

// Root mean square of every `stride`-th sample from `first` (a channel of interleaved stereo).
float rms(const std::vector<float>& s, std::size_t first = 0, std::size_t stride = 1) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = first; i < s.size(); i += stride, ++n) sum += static_cast<double>(s[i]) * s[i];
    return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.f;
}

class LoopbackAudio : public ::testing::Test {
protected:
    void SetUp() override {
        auto device = AudioDevice::createLoopback(kRate);
        if (!device) GTEST_SKIP() << "this OpenAL cannot mix into memory (no ALC_SOFT_loopback)";
        engine.setAudio(std::move(device));
    }
    /// The next `seconds` of the mix, interleaved left/right.
    std::vector<float> render(float seconds) {
        std::vector<float> out(2 * static_cast<std::size_t>(std::lround(seconds * kRate)));
        EXPECT_TRUE(engine.audio().render(out));
        return out;
    }
    float loudness(float seconds) { return rms(render(seconds)); }
    /// Seconds of sound before the mix goes quiet, judged in 10 ms blocks.
    float soundingFor(float within) {
        float last = 0;
        for (float t = 0; t < within; t += 0.01f)
            if (loudness(0.01f) > 0.01f) last = t + 0.01f;
        return last;
    }

    engine::Engine engine;
    GameObject& speaker = GameObject::create("speaker");
    AudioSource& source = speaker.addComponent<AudioSource>();
};

TEST_F(LoopbackAudio, PlayingSourceSoundsAndPausedOrStoppedOnesAreSilent) {
    source.setClip(tone(2.f));
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GT(loudness(0.1f), 0.1f);

    source.pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    render(0.02f);  // let the mixer settle
    const float heldAt = source.time();
    EXPECT_LT(loudness(0.1f), 1e-4f);
    EXPECT_FLOAT_EQ(source.time(), heldAt);

    source.unPause();
    EXPECT_GT(loudness(0.1f), 0.1f);
    EXPECT_GT(source.time(), heldAt + 0.05f);

    source.stop();
    render(0.02f);
    EXPECT_LT(loudness(0.1f), 1e-4f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.f);
}

// OpenAL keeps a copy of the samples, so a deferred clip lets its own go once handed over, and
// makes them again only for a device that has no copy yet.
TEST_F(LoopbackAudio, ADeferredClipIsMadeWhenPlayedAndSounds) {
    int made = 0;
    const AudioClip clip = deferredTone(1.f, made);
    source.setClip(clip);
    EXPECT_EQ(made, 0);
    source.play();
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(clip.made());
    EXPECT_GT(loudness(0.1f), 0.1f);
    source.stop();
    source.play();
    EXPECT_EQ(made, 1);
    EXPECT_GT(loudness(0.1f), 0.1f);

    engine.setAudio(AudioDevice::createLoopback(kRate));
    source.play();
    EXPECT_EQ(made, 2);
    EXPECT_GT(loudness(0.1f), 0.1f);
}

TEST_F(LoopbackAudio, PitchTwoHalvesAClipsDuration) {
    struct Case {
        float pitch;
        float expected;  // s of sound from a 0.5 s clip
    };
    for (const Case c : {Case{1.f, 0.5f}, Case{2.f, 0.25f}, Case{0.5f, 1.f}}) {
        source.setClip(tone(0.5f));
        source.setPitch(c.pitch);
        source.play();
        EXPECT_NEAR(soundingFor(1.3f), c.expected, 0.021f) << "pitch " << c.pitch;
        EXPECT_FALSE(source.isPlaying()) << "pitch " << c.pitch;
    }
}

TEST_F(LoopbackAudio, LoopingSourcePlaysOnPastItsClip) {
    source.setClip(tone(0.2f));
    source.setLoop(true);
    source.play();
    render(0.5f);
    EXPECT_GT(loudness(0.1f), 0.1f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(source.time(), 0.2f);
}

TEST_F(LoopbackAudio, OneShotSoundsWithoutMakingTheSourcePlayAndStopEndsIt) {
    source.playOneShot(tone(1.f), 0.5f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_GT(loudness(0.1f), 0.05f);
    source.stop();
    render(0.02f);
    EXPECT_LT(loudness(0.1f), 1e-4f);
}

TEST_F(LoopbackAudio, VolumeScalesTheMix) {
    source.setClip(tone(2.f));
    source.setLoop(true);
    source.play();
    render(0.02f);
    const float full = loudness(0.2f);
    source.setVolume(0.25f);
    render(0.05f);  // the mixer eases gain changes in
    EXPECT_NEAR(loudness(0.2f) / full, 0.25f, 0.03f);
}

TEST_F(LoopbackAudio, ThreeDimensionalSourceIsHeardFromItsSideAndFadesWithDistance) {
    GameObject& camera = GameObject::create("camera");
    camera.addComponent<engine::AudioListener>();  // at the origin, facing +z
    source.setClip(tone(2.f));
    source.setLoop(true);
    source.setSpatialBlend(1);
    source.setDistances(1, 500);

    const auto channels = [&](glm::vec3 at) {
        speaker.transform().setPosition(at);
        source.play();
        render(0.02f);
        const std::vector<float> mix = render(0.2f);
        return glm::vec2(rms(mix, 0, 2), rms(mix, 1, 2));
    };
    const glm::vec2 right = channels({3, 0, 0});
    EXPECT_GT(right.y, 1.5f * right.x);
    const glm::vec2 left = channels({-3, 0, 0});
    EXPECT_GT(left.x, 1.5f * left.y);
    const glm::vec2 far = channels({0, 0, 30});
    const glm::vec2 near = channels({0, 0, 2});
    EXPECT_LT(far.x + far.y, 0.3f * (near.x + near.y));
}

// The null device: no OpenAL at all. Time runs on the engine's unscaled clock.
class NullAudio : public ::testing::Test {
protected:
    /// Runs whole 10 ms frames for `seconds`.
    void frames(float seconds) {
        for (long i = std::lround(seconds / 0.01f); i > 0; --i) engine.frame(0.01f);
    }

    engine::Engine engine;
    GameObject& speaker = GameObject::create("speaker");
    AudioSource& source = speaker.addComponent<AudioSource>();
};

TEST_F(NullAudio, ClipTimeRunsOnRealTimeAndEndsOnTime) {
    ASSERT_EQ(engine.audio().backend(), AudioBackend::Null);
    source.setClip(tone(0.5f));
    source.play();
    frames(0.2f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);

    engine::Time::setTimeScale(0);  // the game pauses; the sound does not
    frames(0.1f);
    EXPECT_NEAR(source.time(), 0.3f, 1e-4f);

    source.pause();
    frames(1.f);
    EXPECT_TRUE(source.isPaused());
    EXPECT_NEAR(source.time(), 0.3f, 1e-4f);

    source.unPause();
    frames(0.15f);
    EXPECT_TRUE(source.isPlaying());
    frames(0.06f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.f);
}

TEST_F(NullAudio, ADeferredClipPlaysForItsLengthWithoutBeingMade) {
    int made = 0;
    const AudioClip clip = deferredTone(0.5f, made);
    source.setClip(clip);
    source.play();
    frames(0.45f);
    EXPECT_TRUE(source.isPlaying());
    frames(0.1f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(clip.made());
}

TEST_F(NullAudio, PitchSpeedsTheClockAndLoopsWrap) {
    source.setClip(tone(0.5f));
    source.setPitch(2);
    source.play();
    frames(0.24f);
    EXPECT_TRUE(source.isPlaying());
    frames(0.02f);
    EXPECT_FALSE(source.isPlaying());

    source.setLoop(true);
    source.play();
    frames(0.2f);
    source.setPitch(1);  // a pitch change mid-way keeps the place in the clip
    frames(0.2f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), std::fmod(0.4f + 0.2f, 0.5f), 1e-3f);
}

TEST_F(NullAudio, PlaysOnAwakeAndStopsWhenDisabled) {
    AudioSource* music = nullptr;
    AudioSource* quiet = nullptr;
    engine.loadSceneFrom("Menu", [&] {
        music = &GameObject::create("music").addComponent<AudioSource>();
        music->setClip(tone(1.f));
        quiet = &GameObject::create("quiet").addComponent<AudioSource>();
        quiet->setClip(tone(1.f));
        quiet->setPlayOnAwake(false);
    });
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    frames(0.3f);
    music->gameObject().setActive(false);
    EXPECT_FALSE(music->isPlaying());
    music->gameObject().setActive(true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->time(), 0.f);
}

TEST_F(NullAudio, ReplacingTheDeviceLeavesSourcesSafe) {
    source.setClip(tone(1.f));
    source.play();
    engine.setAudio(AudioDevice::createNull());  // the old device and its voices are gone
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_TRUE(source.isPlaying());
    engine::destroyImmediate(speaker);
    frames(0.05f);
}

TEST_F(NullAudio, RefusalsChangeNothing) {
    source.play();  // no clip
    EXPECT_FALSE(source.isPlaying());

    source.setVolume(std::numeric_limits<float>::quiet_NaN());
    source.setPitch(100);
    EXPECT_EQ(source.volume(), 1.f);
    EXPECT_EQ(source.pitch(), 4.f);

    std::vector<std::string> lines;
    engine::LogCapture capture([&](const std::string& l) { lines.push_back(l); });
    source.setClip(tone(1.f));
    source.setEnabled(false);
    source.play();
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(source.isPlaying());
}

// Every device there is keeps a source's state the same way.
TEST(AudioDevices, EveryDeviceKeepsSourceState) {
    struct Case {
        const char* name;
        std::unique_ptr<AudioDevice> (*make)();
    };
    const Case cases[] = {
        {"null", [] { return AudioDevice::createNull(); }},
        {"loopback", [] { return AudioDevice::createLoopback(kRate); }},
        {"OpenAL (or its fallback)", [] { return AudioDevice::createOpenAL(); }},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        auto device = c.make();
        if (!device) continue;  // no loopback in this OpenAL
        engine.setAudio(std::move(device));
        auto& source = GameObject::create("speaker").addComponent<AudioSource>();
        source.setClip(tone(5.f));
        source.play();
        EXPECT_TRUE(source.isPlaying()) << c.name;
        source.pause();
        EXPECT_TRUE(source.isPaused()) << c.name;
        EXPECT_FALSE(source.isPlaying()) << c.name;
        source.unPause();
        EXPECT_TRUE(source.isPlaying()) << c.name;
        source.stop();
        EXPECT_FALSE(source.isPlaying()) << c.name;
        EXPECT_FALSE(source.isPaused()) << c.name;
        EXPECT_EQ(source.time(), 0.f) << c.name;
    }
}

// A windowed run plays on the sound card, or on nothing when there is none: a loopback device
// that nothing renders would hold OpenAL's voices and never end a clip.
TEST(AudioDevices, HeadlessRunsAreSilentAndWindowedOnesGetADevice) {
    if (std::getenv("ZORVIK_AUDIO")) GTEST_SKIP() << "ZORVIK_AUDIO picks the device";
    EXPECT_EQ(AudioDevice::createForRun(true)->backend(), AudioBackend::Null);
    const auto windowed = AudioDevice::createForRun(false);
    ASSERT_NE(windowed, nullptr);
    EXPECT_NE(windowed->backend(), AudioBackend::Loopback);
}

// The clocked mixer hears what a sound card would as the game's clock runs: a playing tone's
// level, silence once it is stopped, and the recording of it as a WAV file.
TEST(AudioDevices, TheClockedMixerMixesAsTheGameRunsAndRecordsIt) {
    const std::string wav = (std::filesystem::temp_directory_path() / "zorvik-clocked-mixer.wav").string();
    {
        engine::Engine engine;
        auto loopback = AudioDevice::createLoopback(engine::ClockedMixer::kRate);
        if (!loopback) GTEST_SKIP() << "this OpenAL cannot mix into memory";
        auto mixer = std::make_unique<engine::ClockedMixer>(std::move(loopback), wav);
        engine::ClockedMixer& m = *mixer;
        engine.setAudio(std::move(mixer));
        EXPECT_EQ(m.mixLevel(), 0.f);
        auto& source = GameObject::create("speaker").addComponent<AudioSource>();
        source.setPlayOnAwake(false);
        source.setClip(tone(5.f));
        source.play();
        engine.run(1.2f, 1.f / 60.f);
        // A 0.8 sine heard in the middle: about 0.8 / sqrt(2) on each channel, less the pan law.
        EXPECT_NEAR(m.mixLevel(), 0.8f / std::sqrt(2.f), 0.25f);
        EXPECT_GT(m.mixLevel(), 0.3f);
        source.stop();
        engine.run(1.2f, 1.f / 60.f);
        EXPECT_LT(m.mixLevel(), 1e-4f) << "a second after it stopped";
    }  // the mixer writes its recording as it goes
    ASSERT_TRUE(std::filesystem::exists(wav));
    EXPECT_NEAR(static_cast<double>(std::filesystem::file_size(wav) - 44), 2.4 * engine::ClockedMixer::kRate * 4,
                engine::ClockedMixer::kRate * 4 * 0.05);
    std::ifstream in(wav, std::ios::binary);
    char riff[4];
    in.read(riff, 4);
    EXPECT_EQ(std::string(riff, 4), "RIFF");
    in.close();
    std::remove(wav.c_str());
}

// Samples are kept as 16-bit: within one step of what was given.
void expectSamples(const AudioClip& clip, const std::vector<float>& expected) {
    const std::vector<float> got = clip.floatSamples();
    ASSERT_EQ(got.size(), expected.size()) << clip.name();
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 1 / AudioClip::kFullScale) << clip.name() << " at " << i;
}

TEST(AudioClips, SamplesAreCleanedAndSharedBetweenCopies) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const AudioClip clip = AudioClip::fromSamples({0.5f, 2.f, -3.f, nan}, 8000, "odd");
    expectSamples(clip, {0.5f, 1.f, -1.f, 0.f});
    EXPECT_EQ(clip.pcm()[1], 32767);
    EXPECT_EQ(clip.pcm()[2], -32767);  // full scale both ways: a clip's peak stays where it was
    EXPECT_FLOAT_EQ(clip.length(), 4.f / 8000);
    const AudioClip copy = clip;
    EXPECT_TRUE(copy.sameAs(clip));
    EXPECT_EQ(copy.pcm().data(), clip.pcm().data());
    clip.data()->forget();  // nothing could make them again: they stay
    EXPECT_TRUE(clip.made());
    expectSamples(clip, {0.5f, 1.f, -1.f, 0.f});

    const std::int16_t pcm[] = {-32768, 0, 16384};
    expectSamples(AudioClip::fromInt16(pcm, 22050), {-1.f, 0.f, 0.5f});

    std::vector<std::string> lines;
    engine::LogCapture capture([&](const std::string& l) { lines.push_back(l); });
    EXPECT_TRUE(AudioClip::fromSamples({0.1f}, 0).empty());
    EXPECT_TRUE(AudioClip::deferred(4, 0, "", [] { return std::vector<float>(4); }).empty());
    EXPECT_EQ(lines.size(), 2u);
}

// A deferred clip has its length at once; its samples are made on the first read, once for
// every copy, cleaned like any clip's and cut or padded to the count it was given. Forgotten,
// they are made again, the same, when next read.
TEST(AudioClips, ADeferredClipIsMadeWhenFirstReadAndAgainOnceForgotten) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        std::vector<float> made;
        std::vector<float> expected;
    } cases[] = {
        {{0.5f, 2.f, -3.f, nan}, {0.5f, 1.f, -1.f, 0.f}},
        {{0.5f, 0.25f}, {0.5f, 0.25f, 0.f, 0.f}},
        {{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, {0.1f, 0.2f, 0.3f, 0.4f}},
    };
    for (const auto& c : cases) {
        int calls = 0;
        const AudioClip clip = AudioClip::deferred(4, 8000, "later", [&] {
            ++calls;
            return c.made;
        });
        EXPECT_FLOAT_EQ(clip.length(), 4.f / 8000);
        EXPECT_EQ(clip.sampleCount(), 4u);
        EXPECT_FALSE(clip.made());
        EXPECT_EQ(calls, 0);
        const AudioClip copy = clip;
        expectSamples(copy, c.expected);
        EXPECT_EQ(clip.pcm().data(), copy.pcm().data());
        EXPECT_TRUE(clip.made());
        EXPECT_EQ(calls, 1);
        copy.data()->forget();
        EXPECT_FALSE(clip.made());
        expectSamples(clip, c.expected);
        EXPECT_EQ(calls, 2);
    }
}

}  // namespace
