// Synthesis primitives: waves at the right pitch, envelopes with the right shape, filters
// that pass what they should, and loops without a seam.
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sy = engine::synth;

namespace {

// Samples per second for the whole suite, so kRate / 10 below means a tenth of a second, 2205
// samples.
constexpr int kRate = 22050;

// The envelope {0, 0, 1, 0} has no attack, decay or release and a full sustain, so the buffer
// keeps the bare waveform. The note is added to what is there, hence the zeroed start.
std::vector<float> wave(sy::Wave w, float hz, float seconds) {
    std::vector<float> s(sy::samplesFor(seconds, kRate), 0.f);
    sy::Noise n;
    sy::addNote(s, kRate, {.held = seconds, .hz = hz, .gain = 1, .wave = w, .envelope = {0, 0, 1, 0}}, n);
    return s;
}

// Counts steps from below zero to zero or above, one per cycle. A sample of exactly 0 counts once,
// since the next step no longer starts below zero.
int risingZeroCrossings(const std::vector<float>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    return n;
}

// Sums in double so that thousands of small squares keep their precision. An empty list would give
// 0 / 0, so callers pass at least one sample.
float rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

}  // namespace

TEST(Synth, WavesRunAtTheirPitchWithinTheirRange) {
    for (const sy::Wave w : {sy::Wave::Sine, sy::Wave::Square, sy::Wave::Saw, sy::Wave::Triangle}) {
        const std::vector<float> s = wave(w, 441, 1.f);
        // At 441 Hz a cycle is 50 samples. The slack of 2 covers a first or last crossing that
        // falls on the buffer's edge.
        EXPECT_NEAR(risingZeroCrossings(s), 441, 2) << static_cast<int>(w);
        const auto [lo, hi] = std::minmax_element(s.begin(), s.end());
        EXPECT_GE(*lo, -1.f);
        EXPECT_LE(*hi, 1.f);
        EXPECT_GT(*hi, 0.95f) << static_cast<int>(w);
    }
    // Twelve semitones up doubles the pitch.
    EXPECT_FLOAT_EQ(sy::midiHz(69), 440.f);
    EXPECT_FLOAT_EQ(sy::midiHz(81), 880.f);
}

TEST(Synth, NoiseIsRepeatableAndCentred) {
    sy::Noise a(5), b(5);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float x = a.next();
        ASSERT_EQ(x, b.next());
        ASSERT_GE(x, -1.f);
        ASSERT_LT(x, 1.f);
        sum += x;
    }
    // The mean of 20000 even draws from -1 to 1 strays by about 0.004, so 0.02 is wide, and the
    // fixed seed keeps the result the same on each run.
    EXPECT_NEAR(sum / 20000, 0.0, 0.02);
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleases) {
    const sy::Adsr env{0.1f, 0.2f, 0.5f, 0.4f};
    struct Case {
        float t;
        float level;
    };
    const float held = 1.f;
    // Half the attack gives 0.5. At 0.2 s the decay is half way from 1 to 0.5, so 0.75; at 1.2 s
    // the release has run 0.2 of its 0.4 s, so 0.5 has fallen to 0.25.
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{0.05f, 0.5f}, Case{0.1f, 1}, Case{0.2f, 0.75f}, Case{0.3f, 0.5f},
                         Case{0.9f, 0.5f}, Case{1.2f, 0.25f}, Case{1.4f, 0}, Case{3, 0}})
        EXPECT_NEAR(env.level(c.t, held), c.level, 1e-5f) << c.t;
    // Let go during the attack: the release starts from where the level got to.
    EXPECT_NEAR(env.level(0.05f + 0.2f, 0.05f), 0.25f, 1e-5f);
}

TEST(Synth, FiltersPassTheirBandAndCutTheRest) {
    // The filter comes in by value, so each call starts from the state it was built with.
    const auto through = [](auto filter, float hz) {
        std::vector<float> s = wave(sy::Wave::Sine, hz, 0.5f);
        for (float& x : s) x = filter.process(x);
        return rms(std::vector<float>(s.begin() + kRate / 10, s.end()));  // past the settling
    };
    // The RMS of a sine of amplitude 1, about 0.707: the level of an unfiltered wave.
    const float full = 1 / std::sqrt(2.f);
    EXPECT_GT(through(sy::LowPass(500, kRate), 100), 0.9f * full);
    EXPECT_LT(through(sy::LowPass(500, kRate), 6000), 0.15f * full);
    EXPECT_GT(through(sy::HighPass(2000, kRate), 8000), 0.7f * full);  // one pole, close to Nyquist
    EXPECT_LT(through(sy::HighPass(2000, kRate), 100), 0.1f * full);
    const float centre = through(sy::BandPass(1000, 2, kRate), 1000);
    EXPECT_GT(centre, 3 * through(sy::BandPass(1000, 2, kRate), 150));
    EXPECT_GT(centre, 3 * through(sy::BandPass(1000, 2, kRate), 7000));
}

TEST(Synth, NotesPastTheEndWrapOnlyWhenAsked) {
    for (const bool wrap : {false, true}) {
        std::vector<float> s(sy::samplesFor(1.f, kRate), 0.f);
        sy::Noise n;
        // The note lasts from 0.9 to 1.2 s in a buffer of 1 s, so wrapping puts its last 0.2 s
        // over the head, which otherwise stays silent.
        sy::addNote(s, kRate, {.start = 0.9f, .held = 0.3f, .hz = 300, .gain = 1, .envelope = {0, 0, 1, 0}}, n, wrap);
        const std::vector<float> head(s.begin(), s.begin() + kRate / 10);
        EXPECT_EQ(rms(head) > 0.5f, wrap);
    }
}

TEST(Synth, ClosedLoopHasNoSeam) {
    // Low-passed noise wanders; left open, its end and start are far apart.
    std::vector<float> s(sy::samplesFor(1.1f, kRate));
    sy::Noise n(3);
    sy::LowPass lp(200, kRate);
    for (float& x : s) x = lp.process(n.next());
    float largestStep = 0;
    // Taken before the loop is closed, because closeLoop changes the samples.
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));

    // The 0.1 s of overlap is used up: 1.1 s goes in and 1 s is left.
    sy::closeLoop(s, kRate, 0.1f);
    EXPECT_EQ(s.size(), sy::samplesFor(1.f, kRate));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
}
