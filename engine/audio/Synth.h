#pragma once
// Sound synthesis primitives for making clips in code: oscillators, noise, envelopes,
// filters and mixing into mono float buffers. Times in s, frequencies in Hz, rates in Hz.
// Everything is deterministic: the same calls give the same samples on every run.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// White noise in [-1, 1] from a fixed seed (xorshift).
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1u) {}
    float next();
    /// Uniform in [0, 1).
    float unit();

private:
    std::uint32_t state_;
};

/// The wave's value at `phase` cycles (wraps every 1). Noise draws from `noise` instead.
float oscillate(Wave wave, double phase, Noise& noise);

/// Attack, decay to the sustain level, hold, then release once the note lets go.
struct Adsr {
    float attack = 0.005f;  // s
    float decay = 0.08f;    // s
    float sustain = 0.7f;   // level 0..1
    float release = 0.1f;   // s
    /// Level at `t` s after the note starts, for a note held `held` s.
    float level(float t, float held) const;
};

/// One-pole low-pass (6 dB per octave).
class LowPass {
public:
    LowPass(float cutoffHz, int rate) { setCutoff(cutoffHz, rate); }
    void setCutoff(float cutoffHz, int rate);
    float process(float x) { return y_ += a_ * (x - y_); }

private:
    float a_ = 1;
    float y_ = 0;
};

/// One-pole high-pass (the RC kind; 6 dB per octave below the cutoff).
class HighPass {
public:
    HighPass(float cutoffHz, int rate);
    float process(float x) {
        y_ = a_ * (y_ + x - x_);
        x_ = x;
        return y_;
    }

private:
    float a_ = 1;
    float x_ = 0;
    float y_ = 0;
};

/// Band-pass around a centre (state-variable filter); higher q is narrower.
class BandPass {
public:
    BandPass(float centreHz, float q, int rate) { set(centreHz, q, rate); }
    void set(float centreHz, float q, int rate);
    float process(float x);

private:
    float f_ = 0.1f;
    float damping_ = 1;
    float low_ = 0;
    float band_ = 0;
};

/// A note to add into a buffer.
struct Note {
    float start = 0;    // s into the buffer
    float held = 0.1f;  // s before release
    float hz = 440;
    float hzEnd = 0;  // > 0: glides to this pitch over the note
    float gain = 0.5f;
    Wave wave = Wave::Sine;
    Adsr envelope{};
    float vibratoHz = 0;     // pitch wobble rate
    float vibratoDepth = 0;  // as a fraction of the pitch (0.01 = 1 %)
};

/// Samples in `seconds` at `rate`.
std::size_t samplesFor(float seconds, int rate);
/// Hz of a MIDI note (69 = A4 = 440 Hz; 60 = middle C).
float midiHz(float note);
/// Adds `note` into `out`. With `wrap`, what runs past the end continues at the start
/// (notes ringing over the seam of a loop).
void addNote(std::vector<float>& out, int rate, const Note& note, Noise& noise, bool wrap = false);
/// Adds `src` × gain into `dst` starting `offset` s in.
void mix(std::vector<float>& dst, std::span<const float> src, int rate, float offset, float gain, bool wrap = false);
/// Scales so that the loudest sample reaches `peak` (silence stays silent).
void normalize(std::vector<float>& samples, float peak);
/// Rounds off peaks above about 0.7 smoothly instead of clipping them.
void softClip(std::vector<float>& samples);
/// Linear fade-in and fade-out of the given lengths (no clicks at the ends).
void fadeEnds(std::vector<float>& samples, int rate, float fadeIn, float fadeOut);
/// Makes a buffer loop without a seam: the last `overlap` s are cross-faded into the start
/// and removed (the buffer must be longer than the loop by `overlap`).
void closeLoop(std::vector<float>& samples, int rate, float overlap);

}  // namespace engine::synth
