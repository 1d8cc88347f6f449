// The game's sounds: every clip there, audible and clean, loops without seams, and the same
// on every run.
#include "scenes/sounds/SoundBank.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::AudioClip;
using scenes::SoundBank;

// Pairs each clip with the name it must carry, so that a failure can say which clip it was. The
// pointers reach into the bank passed in, which must outlive the list.
std::vector<std::pair<std::string, const AudioClip*>> everyClip(const SoundBank& b) {
    return {{"countdown3", &b.countdown3},       {"countdown2", &b.countdown2},   {"countdown1", &b.countdown1},
            {"countdownGo", &b.countdownGo},     {"crowdCheer", &b.crowdCheer},   {"chainLoop", &b.chainLoop},
            {"rollingLoop", &b.rollingLoop},     {"impactRider", &b.impactRider}, {"impactWall", &b.impactWall},
            {"impactBarrier", &b.impactBarrier}, {"impactCone", &b.impactCone},   {"nitroLoop", &b.nitroLoop},
            {"pickupBonus", &b.pickupBonus},     {"pickupBoost", &b.pickupBoost}, {"pickupSlow", &b.pickupSlow},
            {"cashCount", &b.cashCount},         {"winJingle", &b.winJingle},     {"lossJingle", &b.lossJingle},
            {"menuMusic", &b.menuMusic},         {"raceMusic", &b.raceMusic},     {"buttonClick", &b.buttonClick},
            {"upgradeFill", &b.upgradeFill}};
}

float peak(const AudioClip& c) {
    float p = 0;
    for (float s : c.floatSamples()) p = std::max(p, std::abs(s));
    return p;
}

class SoundBankTest : public ::testing::Test {
protected:
    // Clips are made when first read, so with one shared bank the samples read by one test serve
    // the next.
    static void SetUpTestSuite() { bank = new SoundBank(SoundBank::make()); }
    static void TearDownTestSuite() {
        delete bank;  // gtest's suite fixture: made once, shared by the suite's tests
        bank = nullptr;
    }
    static SoundBank* bank;
};
SoundBank* SoundBankTest::bank = nullptr;

TEST_F(SoundBankTest, EveryClipIsThereAudibleAndClean) {
    for (const auto& [name, clip] : everyClip(*bank)) {
        ASSERT_FALSE(clip->empty()) << name;
        EXPECT_EQ(clip->sampleRate(), 22050) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(peak(*clip), 0.3f) << name;
        EXPECT_LE(peak(*clip), 1.f) << name;
        double sum = 0;
        for (float s : clip->floatSamples()) sum += s;
        EXPECT_LT(std::abs(sum / static_cast<double>(clip->sampleCount())), 0.05) << name << " sits off centre";
    }
}

// A silent run never needs a sample: every clip knows its length and is made when first read.
TEST_F(SoundBankTest, EveryClipIsMadeOnlyWhenRead) {
    // The shared bank will not do here: another test may already have read its clips, and made()
    // would be true from the start.
    const SoundBank b = SoundBank::make();
    for (const auto& [name, clip] : everyClip(b)) {
        EXPECT_FALSE(clip->made()) << name;
        EXPECT_GT(clip->length(), 0.f) << name;
        // pcm() is the read that makes the samples, so it has to come after the checks of made()
        // and length().
        EXPECT_EQ(clip->pcm().size(), clip->sampleCount()) << name;
        EXPECT_TRUE(clip->made()) << name;
    }
}

TEST_F(SoundBankTest, LengthsSuitWhereTheyPlay) {
    struct Case {
        const AudioClip* clip;
        float shortest, longest;  // s
    };
    for (const Case c :
         {Case{&bank->countdown3, 0.1f, 0.5f}, Case{&bank->countdownGo, 0.3f, 1.2f},
          Case{&bank->buttonClick, 0.01f, 0.1f}, Case{&bank->cashCount, 0.03f, 0.2f},
          Case{&bank->upgradeFill, 0.2f, 0.8f}, Case{&bank->crowdCheer, 1.5f, 5.f}, Case{&bank->winJingle, 1.f, 3.f},
          Case{&bank->menuMusic, 30.f, 60.f}, Case{&bank->raceMusic, 30.f, 60.f}}) {
        EXPECT_GE(c.clip->length(), c.shortest) << c.clip->name();
        EXPECT_LE(c.clip->length(), c.longest) << c.clip->name();
    }
}

TEST_F(SoundBankTest, LoopsJoinEndToStartWithoutAClick) {
    for (const AudioClip* loop :
         {&bank->chainLoop, &bank->rollingLoop, &bank->nitroLoop, &bank->menuMusic, &bank->raceMusic}) {
        const auto s = loop->floatSamples();
        // The loop's own steepest move between neighbouring samples is the measure for the join
        // from last sample to first. If no step inside exceeds 0.1, a join from 0.15 to 0.1 passes
        // and one from 0.25 to 0 fails.
        float largestStep = 0;
        for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << loop->name();
        // and they sound to their end: no stretch of silence before they come round
        const std::size_t tail = static_cast<std::size_t>(loop->sampleRate()) / 20;  // 50 ms
        float tailPeak = 0;
        // At 22050 Hz the tail is 1102 samples. The subtraction is unsigned, so a loop has to be
        // at least that long for its end to be looked at.
        for (std::size_t i = s.size() - tail; i < s.size(); ++i) tailPeak = std::max(tailPeak, std::abs(s[i]));
        EXPECT_GT(tailPeak, 0.02f) << loop->name() << " ends in silence";
    }
}

// Each knock tells what was hit: no two of them share their loudness curve closely.
TEST_F(SoundBankTest, EveryKnockSoundsDifferent) {
    const AudioClip* knocks[] = {&bank->impactRider, &bank->impactWall, &bank->impactBarrier, &bank->impactCone};
    // The loudness curve is one RMS value for each 10 ms, which is 220 samples at 22050 Hz. A last
    // window that is not full is dropped, so 1000 samples give 4 values.
    auto envelope = [](const AudioClip& c) {
        std::vector<float> rms;
        const auto s = c.floatSamples();
        const std::size_t step = static_cast<std::size_t>(c.sampleRate()) / 100;  // 10 ms
        for (std::size_t at = 0; at + step <= s.size(); at += step) {
            double sum = 0;
            for (std::size_t i = at; i < at + step; ++i) sum += s[i] * s[i];
            rms.push_back(static_cast<float>(std::sqrt(sum / static_cast<double>(step))));
        }
        return rms;
    };
    auto crossings = [](const AudioClip& c) {  // zero crossings in the first 50 ms: brightness
        const auto s = c.floatSamples();
        int n = 0;
        // Zero counts with the positive side, so 0.1, 0, -0.1 is one crossing. A steady 1 kHz tone
        // would give about 100 in these 50 ms. The clip must last the full 50 ms, as the bound
        // comes from the rate and not from its size.
        for (std::size_t i = 1; i < static_cast<std::size_t>(c.sampleRate()) / 20; ++i)
            n += (s[i - 1] < 0) != (s[i] < 0);
        return n;
    };
    for (std::size_t a = 0; a < 4; ++a)
        for (std::size_t b = a + 1; b < 4; ++b) {
            const auto ea = envelope(*knocks[a]), eb = envelope(*knocks[b]);
            float gap = 0;
            // Adds the differences window by window over the time both clips last; what the longer
            // one has beyond that does not count. Ten windows 0.06 apart give 0.6, enough to tell
            // two knocks apart.
            for (std::size_t i = 0; i < std::min(ea.size(), eb.size()); ++i) gap += std::abs(ea[i] - eb[i]);
            const bool louderShape = gap > 0.5f;
            const bool brighter = std::abs(crossings(*knocks[a]) - crossings(*knocks[b])) > 10;
            EXPECT_TRUE(louderShape || brighter) << knocks[a]->name() << " sounds like " << knocks[b]->name();
        }
}

TEST_F(SoundBankTest, SameSoundsOnEveryRunAndAtAnyRate) {
    const SoundBank again = SoundBank::make();
    for (std::size_t i = 0; const auto& [name, clip] : everyClip(again)) {
        // Both lists come in the same order, so i picks the same clip from the shared bank. The
        // list itself is gone after this line, but the clip belongs to the bank and the reference
        // stays good.
        const AudioClip& first = *everyClip(*bank)[i++].second;
        EXPECT_TRUE(std::ranges::equal(clip->pcm(), first.pcm())) << name;
    }
    const SoundBank hiFi = SoundBank::make(44100);
    EXPECT_EQ(hiFi.raceMusic.sampleRate(), 44100);
    EXPECT_NEAR(hiFi.raceMusic.length(), bank->raceMusic.length(), 1e-3f);
}

// Played round through the mixer, at the pitch the bicycle gives them, the loops pass their
// seam without a step bigger than the loop's own steps elsewhere.
TEST_F(SoundBankTest, LoopsPlayRoundTheMixerWithoutAClickAtTheSeam) {
    engine::Engine e;
    auto device = engine::AudioDevice::createLoopback(44100);
    if (!device) GTEST_SKIP() << "this OpenAL cannot mix into memory";
    e.setAudio(std::move(device));
    auto& source = engine::GameObject::create("speaker").addComponent<engine::AudioSource>();
    source.setPlayOnAwake(false);
    source.setLoop(true);
    struct Case {
        const AudioClip* loop;
        float pitch;
    };
    for (const Case c : {Case{&bank->rollingLoop, 1.f}, Case{&bank->rollingLoop, 1.7f}, Case{&bank->chainLoop, 0.8f},
                         Case{&bank->nitroLoop, 1.f}, Case{&bank->menuMusic, 1.f}, Case{&bank->raceMusic, 1.f}}) {
        source.setClip(*c.loop);
        source.setPitch(c.pitch);
        source.play();
        // Pitch shortens the loop in time: one of 3.4 s at pitch 1.7 comes round after 2 s.
        const float seam = c.loop->length() / c.pitch;  // s into the mix
        // Two floats for each frame, left and right. The extra 0.25 s carries the mix past the
        // seam, so the 10 ms on either side of it lie inside the buffer.
        std::vector<float> mix(2 * static_cast<std::size_t>((seam + 0.25f) * 44100));
        ASSERT_TRUE(e.audio().render(mix));
        // Compares neighbouring frames of the first channel, which sits at the even indices.
        // Starting one frame after `from` keeps i - 1 inside the range asked for.
        auto largestStep = [&](float from, float to) {
            float largest = 0;
            for (auto i = static_cast<std::size_t>(from * 44100) + 1; i < static_cast<std::size_t>(to * 44100); ++i)
                largest = std::max(largest, std::abs(mix[2 * i] - mix[2 * (i - 1)]));
            return largest;
        };
        // The limit is measured from 50 ms after the start to 50 ms before the seam, so neither
        // the start of playback nor the seam itself can raise it. The 1e-4 leaves room for
        // rounding in the mix.
        EXPECT_LE(largestStep(seam - 0.01f, seam + 0.01f), largestStep(0.05f, seam - 0.05f) + 1e-4f)
            << c.loop->name() << " at pitch " << c.pitch;
        source.stop();
    }
}

}  // namespace
