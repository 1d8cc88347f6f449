/*
 * Builds sound as float samples. addNote() runs an oscillator through an envelope and adds the
 * result to a buffer the caller has already sized, and mix() layers one buffer onto another. The
 * remaining passes then work in place on the finished buffer, and closeLoop() also shortens it.
 * Noise carries its state from call to call, so the order of calls decides which random values a
 * note gets.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

float Noise::next() { return unit() * 2.f - 1.f; }

// Each call steps the state by shifts and xors. The state must not be 0, because it would then
// stay 0 for good.
float Noise::unit() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (1.f / 16777216.f);
}

float oscillate(Wave wave, double phase, Noise& noise) {
    // Wraps any phase into one cycle, negative ones too: -0.25 becomes 0.75, where the saw gives
    // 0.5.
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Square: return p < 0.5 ? 1.f : -1.f;
    case Wave::Saw: return static_cast<float>(2 * p - 1);
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::Noise: return noise.next();
    }
    return 0;
}

// The release starts from the level reached when the note is let go, so a short note does not
// jump: with a 0.1 s attack held for 0.05 s it fades from 0.5. Stages of zero length are skipped,
// which also avoids dividing by zero.
float Adsr::level(float t, float held) const {
    if (t < 0) return 0;
    const auto heldLevel = [this](float u) {
        if (u < attack) return attack > 0 ? u / attack : 1.f;
        u -= attack;
        if (u < decay) return 1.f + (sustain - 1.f) * (u / decay);
        return sustain;
    };
    if (t < held) return heldLevel(t);
    const float atRelease = heldLevel(held);
    const float r = t - held;
    return r < release ? atRelease * (1 - r / release) : 0.f;
}

// The 1 Hz floor keeps the coefficient above 0. At 44100 Hz a 1000 Hz cutoff gives about 0.13, and
// higher cutoffs bring it nearer 1.
void LowPass::setCutoff(float cutoffHz, int rate) {
    const float x = std::exp(-static_cast<float>(kTwoPi) * std::max(cutoffHz, 1.f) / static_cast<float>(rate));
    a_ = 1 - x;
}

HighPass::HighPass(float cutoffHz, int rate) {
    const float rc = 1.f / (static_cast<float>(kTwoPi) * std::max(cutoffHz, 1.f));
    a_ = rc / (rc + 1.f / static_cast<float>(rate));
}

void BandPass::set(float centreHz, float q, int rate) {
    // Chamberlin's state-variable filter; stable while f stays well under 1.
    f_ = std::min(2.f * std::sin(static_cast<float>(kTwoPi / 2) * centreHz / static_cast<float>(rate)), 1.2f);
    damping_ = 1.f / std::max(q, 0.3f);
}

// The order matters: low_ takes the old band_, high the new low_, and band_ then takes high. Both
// carry over, so samples must be fed in sequence. With f_ 0.1 and damping_ 1, inputs 1, 1 from
// rest give 0.1, then 0.189.
float BandPass::process(float x) {
    low_ += f_ * band_;
    const float high = x - low_ - damping_ * band_;
    band_ += f_ * high;
    return band_;
}

std::size_t samplesFor(float seconds, int rate) {
    return seconds > 0 ? static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate))) : 0;
}

// Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880 Hz.
float midiHz(float note) { return 440.f * std::exp2((note - 69.f) / 12.f); }

namespace {
// The wave at phase p in [0, 1): the inner loop of every note, so no wrapping here.
inline float waveAt(Wave wave, float p, Noise& noise) {
    switch (wave) {
    case Wave::Sine: return std::sin(static_cast<float>(kTwoPi) * p);
    case Wave::Square: return p < 0.5f ? 1.f : -1.f;
    case Wave::Saw: return 2 * p - 1;
    case Wave::Triangle: return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Noise: return noise.next();
    }
    return 0;
}
}  // namespace

// Adds to what is there, so notes can overlap. The release sounds after the held time; with wrap,
// a tail past the end lands at the start: in 1000 samples, position 1050 becomes 50.
void addNote(std::vector<float>& out, int rate, const Note& note, Noise& noise, bool wrap) {
    if (out.empty()) return;
    const float length = note.held + note.envelope.release;
    const std::size_t count = samplesFor(length, rate);
    const std::size_t first = samplesFor(note.start, rate);
    const float dt = 1.f / static_cast<float>(rate);
    const bool bends = note.hzEnd > 0 || note.vibratoHz > 0;
    double phase = 0;  // cycles, kept in [0, 1)
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = first + i;
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        const float t = static_cast<float>(i) * dt;
        float hz = note.hz;
        if (bends) {
            // The glide is linear over hold and release together: 440 to 220 Hz is at 330 halfway.
            if (note.hzEnd > 0) hz += (note.hzEnd - note.hz) * (t / length);
            if (note.vibratoHz > 0)
                hz *= 1 + note.vibratoDepth * std::sin(static_cast<float>(kTwoPi) * note.vibratoHz * t);
        }
        out[at] += note.gain * note.envelope.level(t, note.held) * waveAt(note.wave, static_cast<float>(phase), noise);
        // Summing steps keeps the wave continuous while the pitch changes; hz × t would make it
        // jump.
        phase += hz * dt;  // under one cycle a sample below the Nyquist rate
        if (phase >= 1) phase -= std::floor(phase);
    }
}

void mix(std::vector<float>& dst, std::span<const float> src, int rate, float offset, float gain, bool wrap) {
    if (dst.empty()) return;
    const std::size_t first = samplesFor(offset, rate);
    for (std::size_t i = 0; i < src.size(); ++i) {
        std::size_t at = first + i;
        if (at >= dst.size()) {
            if (!wrap) break;
            at %= dst.size();
        }
        dst[at] += src[i] * gain;
    }
}

void normalize(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // Near silence is left as it is, since dividing by it would blow up noise or give infinity.
    if (loudest <= 1e-9f) return;
    const float k = peak / loudest;
    for (float& s : samples) s *= k;
}

void softClip(std::vector<float>& samples) {
    // Maps ±1 to itself and lifts quiet samples by about 1.44. Louder input can still pass 1, but
    // stays below about 1.2: 2 gives 1.18.
    for (float& s : samples) s = std::tanh(s * 1.2f) / std::tanh(1.2f);
}

void fadeEnds(std::vector<float>& samples, int rate, float fadeIn, float fadeOut) {
    const std::size_t n = samples.size();
    const std::size_t in = std::min(samplesFor(fadeIn, rate), n);
    const std::size_t out = std::min(samplesFor(fadeOut, rate), n);
    // With 4 samples the gains are 0, 0.25, 0.5 and 0.75. The fade-out mirrors this from the last
    // sample, and a fade longer than the buffer is cut to fit.
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void closeLoop(std::vector<float>& samples, int rate, float overlap) {
    const std::size_t o = samplesFor(overlap, rate);
    // Too short a buffer is left unchanged: head and tail must not overlap.
    if (o == 0 || samples.size() <= 2 * o) return;
    // With 1000 samples and an overlap of 100 the loop is 900 long. Sample 0 becomes almost wholly
    // old sample 900, which followed 899, so the jump back is smooth.
    const std::size_t loop = samples.size() - o;
    for (std::size_t i = 0; i < o; ++i) {
        // Equal-power cross-fade: the tail (which follows the loop's last sample) fades out
        // as the head fades in.
        const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(o);
        const float in = static_cast<float>(std::sin(x * kTwoPi / 4));
        const float out = static_cast<float>(std::cos(x * kTwoPi / 4));
        samples[i] = samples[i] * in + samples[loop + i] * out;
    }
    samples.resize(loop);
}

}  // namespace engine::synth
