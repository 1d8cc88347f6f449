#include "scenes/sounds/SoundBank.h"

#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace scenes {

namespace {

using engine::AudioClip;
using engine::synth::Adsr;
using engine::synth::BandPass;
using engine::synth::HighPass;
using engine::synth::LowPass;
using engine::synth::Noise;
using engine::synth::Note;
using engine::synth::Wave;
namespace sy = engine::synth;

constexpr float kTwoPi = 6.2831853f;

using Buffer = std::vector<float>;

Buffer silence(float seconds, int rate) { return Buffer(sy::samplesFor(seconds, rate), 0.f); }

// A sound of `seconds` that `fill` writes into silence when its samples are first needed:
// until then (and in a run that mixes nothing, ever) it is only its length.
AudioClip later(const char* name, float seconds, int rate, std::function<void(Buffer&)> fill) {
    return AudioClip::deferred(sy::samplesFor(seconds, rate), rate, name, [seconds, rate, fill = std::move(fill)] {
        Buffer s = silence(seconds, rate);
        fill(s);
        return s;
    });
}

// A loop of `seconds` that `fill` writes `overlap` longer, its tail then folded over its head so
// that it joins end to start, and brought to `peak`.
AudioClip laterLoop(const char* name, float seconds, float overlap, float peak, int rate,
                    std::function<void(Buffer&)> fill) {
    const float written = seconds + overlap;
    const std::size_t count = sy::samplesFor(written, rate) - sy::samplesFor(overlap, rate);
    return AudioClip::deferred(count, rate, name, [=, fill = std::move(fill)] {
        Buffer s = silence(written, rate);
        fill(s);
        sy::closeLoop(s, rate, overlap);
        sy::normalize(s, peak);
        return s;
    });
}

// Low-passes a loop as if it had been playing round already, so the seam stays smooth.
void lowPassLoop(Buffer& s, int rate, float cutoff) {
    LowPass lp(cutoff, rate);
    for (float x : s) lp.process(x);
    for (float& x : s) x = lp.process(x);
}

void lowPass(Buffer& s, int rate, float cutoff) {
    LowPass lp(cutoff, rate);
    for (float& x : s) x = lp.process(x);
}

// A short burst of filtered noise with an exponential tail (claps, clicks, snares, hats).
template <typename Filter>
void addBurst(Buffer& s, int rate, float start, float tau, float gain, Filter filter, Noise& n, bool wrap = false) {
    const std::size_t first = sy::samplesFor(start, rate);
    const std::size_t count = sy::samplesFor(tau * 6, rate);
    for (std::size_t j = 0; j < count; ++j) {
        std::size_t at = first + j;
        if (at >= s.size()) {
            if (!wrap) break;
            at %= s.size();
        }
        const float env = std::exp(-static_cast<float>(j) / (tau * static_cast<float>(rate)));
        s[at] += gain * env * filter.process(n.next());
    }
}

AudioClip synthCountdownBeep(int rate, const char* name) {
    return later(name, 0.32f, rate, [=](Buffer& s) {
        Noise n(11);
        const Adsr env{0.004f, 0.06f, 0.75f, 0.1f};
        sy::addNote(s, rate, {.held = 0.2f, .hz = 659.3f, .gain = 0.6f, .wave = Wave::Sine, .envelope = env}, n);
        sy::addNote(s, rate, {.held = 0.2f, .hz = 1318.5f, .gain = 0.2f, .wave = Wave::Triangle, .envelope = env}, n);
        sy::normalize(s, 0.8f);
    });
}

AudioClip synthCountdownGo(int rate) {
    return later("countdownGo", 0.8f, rate, [=](Buffer& s) {
        Noise n(12);
        const Adsr env{0.004f, 0.1f, 0.7f, 0.3f};
        for (float note : {81.f, 85.f, 88.f}) {  // A major, bright
            sy::addNote(s, rate,
                        {.held = 0.45f, .hz = sy::midiHz(note), .gain = 0.4f, .wave = Wave::Sine, .envelope = env}, n);
            sy::addNote(
                s, rate,
                {.held = 0.45f, .hz = sy::midiHz(note + 12), .gain = 0.1f, .wave = Wave::Triangle, .envelope = env}, n);
        }
        sy::normalize(s, 0.85f);
    });
}

// A stand full of people: voices as bands of noise, each swelling on its own, under one
// big swell, with hand claps scattered where the cheer is loudest.
AudioClip synthCrowdCheer(int rate) {
    const float length = 3.f;
    return later("crowdCheer", length, rate, [=](Buffer& s) {
        Noise n(21);
        const auto swell = [](float t) {
            const float rise = std::min(1.f, t / 0.5f);
            return rise * rise * (t > 1.4f ? std::exp(-(t - 1.4f) * 1.3f) : 1.f);
        };
        struct Voices {
            float centre, q, gain, wobbleHz, phase;
        };
        const Voices layers[] = {{450, 1.2f, 0.8f, 0.7f, 0},
                                 {800, 1.5f, 0.7f, 1.1f, 1.3f},
                                 {1300, 2, 0.55f, 1.7f, 2.1f},
                                 {2100, 2.5f, 0.35f, 0.9f, 0.4f},
                                 {3200, 3, 0.2f, 1.3f, 2.7f}};
        Buffer level(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) level[i] = swell(static_cast<float>(i) / static_cast<float>(rate));
        for (const Voices& v : layers) {
            BandPass band(v.centre, v.q, rate);
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(rate);
                const float wobble = 0.75f + 0.25f * std::sin(kTwoPi * v.wobbleHz * t + v.phase);
                s[i] += v.gain * level[i] * wobble * band.process(n.next()) / v.q;
            }
        }
        const Adsr whoo{0.15f, 0.2f, 0.7f, 0.35f};
        for (float start : {0.25f, 0.6f, 1.0f})  // a few fans whistling up
            sy::addNote(s, rate,
                        {.start = start,
                         .held = 0.5f,
                         .hz = 750 + start * 200,
                         .hzEnd = 1150 + start * 150,
                         .gain = 0.04f,
                         .wave = Wave::Sine,
                         .envelope = whoo,
                         .vibratoHz = 6,
                         .vibratoDepth = 0.02f},
                        n);
        for (int k = 0; k < 140; ++k) {
            const float start = 0.15f + n.unit() * 2.4f;
            if (n.unit() > swell(start)) continue;
            addBurst(s, rate, start, 0.006f, 0.5f, HighPass(1400, rate), n);
        }
        sy::fadeEnds(s, rate, 0.05f, 0.3f);
        sy::softClip(s);
        sy::normalize(s, 0.7f);
    });
}

// Freewheel ticks: twelve clicks with a metallic ring, alternately strong and weak.
AudioClip synthChainLoop(int rate) {
    const int ticks = 12;
    const float period = 0.04f;
    return later("chainLoop", ticks * period, rate, [=](Buffer& s) {
        Noise n(31);
        for (int k = 0; k < ticks; ++k) {
            const float at = static_cast<float>(k) * period;
            const float accent = k % 2 == 0 ? 1.f : 0.7f;
            addBurst(s, rate, at, 0.0012f, 0.8f * accent, HighPass(2500, rate), n, true);
            sy::addNote(s, rate,
                        {.start = at,
                         .held = 0.002f,
                         .hz = 3400.f + static_cast<float>(k % 3) * 180.f,
                         .gain = 0.25f * accent,
                         .wave = Wave::Sine,
                         .envelope = {0.0005f, 0, 1, 0.012f}},
                        n, true);
        }
        sy::normalize(s, 0.6f);
    });
}

// Tyres on tarmac: a low rumble with a hum and a little grit, pulsing with the wheel.
AudioClip synthRollingLoop(int rate) {
    const float overlap = 0.1f;
    return laterLoop("rollingLoop", 1.f, overlap, 0.5f, rate, [=](Buffer& s) {
        Noise n(41);
        LowPass rumble(320, rate);
        BandPass hum(120, 2, rate);
        HighPass grit(2500, rate);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            const float x = n.next();
            const float wheel = 0.85f + 0.15f * std::sin(kTwoPi * 8 * t);  // 8 turns in the loop
            s[i] = wheel * (3 * rumble.process(x) + 0.3f * hum.process(x) + 0.05f * grit.process(x));
        }
    });
}

// A knock: a falling thud, a ring of what was hit and a burst of noise through a filter.
struct Knock {
    const char* name;
    float thudHz, thudEndHz, thudGain;
    float ringHz, ringGain, ringDecay;  // s; the ring's partials at 2.76 and 5.4 times
    float noiseCutoff, noiseTau, noiseGain;
    std::uint32_t seed;
};

AudioClip synthImpact(int rate, const Knock& k) {
    return later(k.name, 0.5f, rate, [=](Buffer& s) {
        Noise n(k.seed);
        sy::addNote(s, rate,
                    {.held = 0.3f,
                     .hz = k.thudHz,
                     .hzEnd = k.thudEndHz,
                     .gain = k.thudGain,
                     .wave = Wave::Sine,
                     .envelope = {0.002f, 0.3f, 0, 0.05f}},
                    n);
        for (const auto& [ratio, gain] : {std::pair{1.f, 1.f}, std::pair{2.76f, 0.45f}, std::pair{5.4f, 0.2f}})
            sy::addNote(s, rate,
                        {.held = 0.01f,
                         .hz = k.ringHz * ratio,
                         .gain = k.ringGain * gain,
                         .wave = Wave::Sine,
                         .envelope = {0.001f, 0, 1, k.ringDecay / ratio}},
                        n);
        addBurst(s, rate, 0, k.noiseTau, k.noiseGain, LowPass(k.noiseCutoff, rate), n);
        sy::fadeEnds(s, rate, 0, 0.03f);
        sy::softClip(s);
        sy::normalize(s, 0.9f);
    });
}

// Against another rider: a dull body thud and the clank of a frame.
constexpr Knock kRiderKnock{"impactRider", 150, 55, 0.8f, 880, 0.25f, 0.12f, 2200, 0.012f, 0.5f, 51};
// Along the track's edge: a heavy low thump and a long scrape.
constexpr Knock kWallKnock{"impactWall", 110, 36, 0.9f, 240, 0.08f, 0.05f, 900, 0.06f, 0.7f, 52};
// Into a barrier: a metal clang that rings on.
constexpr Knock kBarrierKnock{"impactBarrier", 130, 60, 0.45f, 520, 0.6f, 0.35f, 3500, 0.008f, 0.4f, 53};
// A cone: a short hollow plastic bonk.
constexpr Knock kConeKnock{"impactCone", 420, 260, 0.6f, 1250, 0.12f, 0.04f, 2600, 0.006f, 0.3f, 54};

// The nitro: a rushing jet over a low buzzing drone, joined end to start.
AudioClip synthNitroLoop(int rate) {
    const float overlap = 0.1f;
    return laterLoop("nitroLoop", 1.f, overlap, 0.5f, rate, [=](Buffer& s) {
        Noise n(57);
        BandPass jet(1400, 1.2f, rate);
        LowPass drone(500, rate);
        double phase = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            const float hz = 92.f * (1.f + 0.01f * std::sin(kTwoPi * 4 * t));
            phase += hz / static_cast<double>(rate);
            const float saw = static_cast<float>(2.0 * (phase - std::floor(phase)) - 1.0);
            s[i] = 0.8f * jet.process(n.next()) + 0.5f * drone.process(saw);
        }
    });
}

AudioClip synthPickupBonus(int rate) {
    return later("pickupBonus", 0.45f, rate, [=](Buffer& s) {
        Noise n(61);
        const Adsr env{0.003f, 0.04f, 0.6f, 0.15f};
        float at = 0;
        for (float note : {84.f, 88.f, 91.f, 96.f}) {  // C major, up
            sy::addNote(s, rate,
                        {.start = at,
                         .held = 0.05f,
                         .hz = sy::midiHz(note),
                         .gain = 0.4f,
                         .wave = Wave::Triangle,
                         .envelope = env},
                        n);
            sy::addNote(s, rate,
                        {.start = at,
                         .held = 0.05f,
                         .hz = sy::midiHz(note + 12),
                         .gain = 0.12f,
                         .wave = Wave::Sine,
                         .envelope = env},
                        n);
            at += 0.06f;
        }
        sy::normalize(s, 0.75f);
    });
}

// A rising sweep that opens up, with a whoosh under it.
AudioClip synthPickupBoost(int rate) {
    const float length = 0.6f;
    return later("pickupBoost", length, rate, [=](Buffer& s) {
        Noise n(71);
        sy::addNote(s, rate,
                    {.held = 0.45f,
                     .hz = 180,
                     .hzEnd = 900,
                     .gain = 0.5f,
                     .wave = Wave::Saw,
                     .envelope = {0.01f, 0.1f, 0.8f, 0.15f}},
                    n);
        LowPass opening(600, rate);
        BandPass whoosh(500, 1.5f, rate);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(s.size());
            opening.setCutoff(600 + 4400 * f, rate);
            whoosh.set(500 + 3500 * f, 1.5f, rate);
            s[i] = opening.process(s[i]) + 0.25f * std::sin(3.1416f * f) * whoosh.process(n.next());
        }
        sy::addNote(s, rate,
                    {.start = 0.42f,
                     .held = 0.03f,
                     .hz = 1760,
                     .gain = 0.2f,
                     .wave = Wave::Sine,
                     .envelope = {0.002f, 0.02f, 0.6f, 0.12f}},
                    n);
        sy::fadeEnds(s, rate, 0, 0.02f);
        sy::normalize(s, 0.8f);
    });
}

// Two sagging "wah"s: something just got heavier.
AudioClip synthPickupSlow(int rate) {
    return later("pickupSlow", 0.7f, rate, [=](Buffer& s) {
        Noise n(81);
        const Adsr env{0.02f, 0.05f, 0.8f, 0.1f};
        sy::addNote(s, rate,
                    {.held = 0.2f, .hz = 392, .hzEnd = 330, .gain = 0.5f, .wave = Wave::Square, .envelope = env}, n);
        sy::addNote(s, rate,
                    {.start = 0.26f,
                     .held = 0.32f,
                     .hz = 330,
                     .hzEnd = 165,
                     .gain = 0.5f,
                     .wave = Wave::Square,
                     .envelope = env,
                     .vibratoHz = 7,
                     .vibratoDepth = 0.03f},
                    n);
        lowPass(s, rate, 1100);
        sy::normalize(s, 0.75f);
    });
}

AudioClip synthCashCount(int rate) {
    return later("cashCount", 0.1f, rate, [=](Buffer& s) {
        Noise n(91);
        const Adsr env{0.001f, 0, 1, 0.08f};
        sy::addNote(s, rate, {.held = 0.005f, .hz = 2093, .gain = 0.5f, .wave = Wave::Sine, .envelope = env}, n);
        sy::addNote(s, rate, {.held = 0.005f, .hz = 3136, .gain = 0.3f, .wave = Wave::Sine, .envelope = env}, n);
        addBurst(s, rate, 0, 0.0008f, 0.3f, HighPass(4000, rate), n);
        sy::normalize(s, 0.7f);
    });
}

// A bar filling up: a quick rising sweep that lands on a bright two-note chime.
AudioClip synthUpgradeFill(int rate) {
    return later("upgradeFill", 0.5f, rate, [=](Buffer& s) {
        Noise n(95);
        sy::Note sweep{.held = 0.22f, .hz = 440, .hzEnd = 1320, .gain = 0.35f, .wave = Wave::Triangle};
        sweep.envelope = {0.01f, 0.02f, 0.9f, 0.03f};
        sy::addNote(s, rate, sweep, n);
        for (const auto& [hz, gain] : {std::pair{1319.f, 0.4f}, std::pair{1976.f, 0.25f}})
            sy::addNote(
                s, rate,
                {.start = 0.23f, .held = 0.06f, .hz = hz, .gain = gain, .envelope = {0.002f, 0.05f, 0.5f, 0.18f}}, n);
        sy::normalize(s, 0.7f);
    });
}

AudioClip synthWinJingle(int rate) {
    return later("winJingle", 1.95f, rate, [=](Buffer& s) {
        Noise n(101);
        const Adsr lead{0.005f, 0.06f, 0.7f, 0.12f};
        struct Step {
            float at, note, held;
        };
        for (const Step& st : {Step{0, 79, 0.1f}, Step{0.12f, 84, 0.1f}, Step{0.24f, 88, 0.1f}, Step{0.36f, 91, 0.2f},
                               Step{0.6f, 88, 0.1f}, Step{0.72f, 91, 0.8f}}) {
            sy::addNote(s, rate,
                        {.start = st.at,
                         .held = st.held,
                         .hz = sy::midiHz(st.note),
                         .gain = 0.35f,
                         .wave = Wave::Triangle,
                         .envelope = lead},
                        n);
            sy::addNote(s, rate,
                        {.start = st.at,
                         .held = st.held,
                         .hz = sy::midiHz(st.note),
                         .gain = 0.08f,
                         .wave = Wave::Square,
                         .envelope = lead},
                        n);
        }
        const Adsr pad{0.02f, 0.2f, 0.6f, 0.35f};
        for (float note : {72.f, 76.f, 79.f})
            sy::addNote(s, rate,
                        {.start = 0.72f,
                         .held = 0.8f,
                         .hz = sy::midiHz(note),
                         .gain = 0.15f,
                         .wave = Wave::Triangle,
                         .envelope = pad},
                        n);
        for (const Step& st : {Step{0, 48, 0.3f}, Step{0.36f, 43, 0.3f}, Step{0.72f, 48, 0.8f}})
            sy::addNote(s, rate,
                        {.start = st.at,
                         .held = st.held,
                         .hz = sy::midiHz(st.note),
                         .gain = 0.4f,
                         .wave = Wave::Triangle,
                         .envelope = pad},
                        n);
        lowPass(s, rate, 5000);
        sy::normalize(s, 0.8f);
    });
}

// The sad trombone: four sagging notes down, the last one wobbling.
AudioClip synthLossJingle(int rate) {
    return later("lossJingle", 2.2f, rate, [=](Buffer& s) {
        Noise n(111);
        const Adsr env{0.03f, 0.1f, 0.8f, 0.15f};
        float at = 0;
        for (float note : {67.f, 66.f, 65.f}) {
            const float hz = sy::midiHz(note - 12);
            sy::addNote(s, rate,
                        {.start = at,
                         .held = 0.3f,
                         .hz = hz,
                         .hzEnd = hz * 0.97f,
                         .gain = 0.5f,
                         .wave = Wave::Saw,
                         .envelope = env},
                        n);
            at += 0.4f;
        }
        const float last = sy::midiHz(64 - 12);
        sy::addNote(s, rate,
                    {.start = at,
                     .held = 0.8f,
                     .hz = last,
                     .hzEnd = last * 0.96f,
                     .gain = 0.5f,
                     .wave = Wave::Saw,
                     .envelope = env,
                     .vibratoHz = 5,
                     .vibratoDepth = 0.025f},
                    n);
        lowPass(s, rate, 1400);
        sy::normalize(s, 0.75f);
    });
}

// A music loop: bars of a chord (bass root and three pad notes), each with a lead motif
// made of that chord's tones, and a kit. Notes ringing past the end come round at the start,
// so the loop has no seam; the sections (intro, theme, bridge) keep it from grating.
struct Chord {
    float root;  // MIDI note of the bass
    float notes[3];
};
using Motif = std::array<int, 8>;  // per eighth: a chord tone 0..2, 3 the lowest an octave up, -1 rest
struct SongBar {
    int chord;
    int motif;  // -1: no lead in this bar
    int kit;    // 0: none, 1: kick and hats, 2: the full kit
};
struct Song {
    const char* name;
    float bpm;
    std::uint32_t seed;
    std::vector<Chord> chords;
    std::vector<Motif> motifs;
    std::vector<SongBar> bars;
    Wave lead;
    float leadGain;
    bool fourOnTheFloor;  // a kick on every beat instead of every other
    float leadCutoff;
};

float motifNote(const Chord& c, int tone) { return tone == 3 ? c.notes[0] + 24.f : c.notes[tone] + 12.f; }

float eighthOf(const Song& song) { return 60.f / song.bpm / 2; }

void addBassBar(const Song& song, const SongBar& bar, float at, int rate, Buffer& bass, Noise& n) {
    const float eighth = eighthOf(song);
    const Chord& c = song.chords[static_cast<std::size_t>(bar.chord)];
    for (int e = 0; e < 8; ++e)
        sy::addNote(bass, rate,
                    {.start = at + static_cast<float>(e) * eighth,
                     .held = eighth * 0.7f,
                     .hz = sy::midiHz(c.root + (e % 2 == 1 ? 12.f : 0.f)),
                     .gain = 0.45f,
                     .wave = Wave::Triangle,
                     .envelope = {0.005f, 0.08f, 0.6f, 0.05f}},
                    n, true);
}

void addLeadBar(const Song& song, const SongBar& bar, float at, int rate, Buffer& lead, Noise& n) {
    if (bar.motif < 0) return;
    const float eighth = eighthOf(song);
    const Chord& c = song.chords[static_cast<std::size_t>(bar.chord)];
    for (int e = 0; e < 8; ++e) {
        const int tone = song.motifs[static_cast<std::size_t>(bar.motif)][static_cast<std::size_t>(e)];
        if (tone >= 0)
            sy::addNote(lead, rate,
                        {.start = at + static_cast<float>(e) * eighth,
                         .held = eighth * 0.72f,
                         .hz = sy::midiHz(motifNote(c, tone)),
                         .gain = song.leadGain,
                         .wave = song.lead,
                         .envelope = {0.005f, 0.08f, 0.5f, 0.06f},
                         .vibratoHz = 5.5f,
                         .vibratoDepth = 0.004f},
                        n, true);
    }
}

void addPadBar(const Song& song, const SongBar& bar, float at, int rate, Buffer& pad, Noise& n) {
    const float beat = 60.f / song.bpm;
    for (float note : song.chords[static_cast<std::size_t>(bar.chord)].notes)
        for (const auto& [detune, wave] : {std::pair{1.f, Wave::Saw}, std::pair{1.004f, Wave::Triangle}})
            sy::addNote(pad, rate,
                        {.start = at,
                         .held = 4 * beat - 0.2f,
                         .hz = sy::midiHz(note) * detune,
                         .gain = 0.09f,
                         .wave = wave,
                         .envelope = {0.08f, 0.3f, 0.6f, 0.3f}},
                        n, true);
}

void addKitBar(const Song& song, int kit, float at, int rate, Buffer& out, Noise& n) {
    if (kit == 0) return;
    const float beat = 60.f / song.bpm;
    for (int k = 0; k < 4; ++k) {
        const float t = at + static_cast<float>(k) * beat;
        if (k % 2 == 0 || song.fourOnTheFloor)
            sy::addNote(out, rate,
                        {.start = t,
                         .held = 0.12f,
                         .hz = 150,
                         .hzEnd = 45,
                         .gain = 0.7f,
                         .wave = Wave::Sine,
                         .envelope = {0.001f, 0.15f, 0, 0.02f}},
                        n, true);
        if (kit == 2 && k % 2 == 1) addBurst(out, rate, t, 0.03f, 0.35f, BandPass(1800, 0.8f, rate), n, true);
        addBurst(out, rate, t + beat / 2, 0.008f, 0.12f, HighPass(6000, rate), n, true);
        addBurst(out, rate, t, 0.005f, 0.06f, HighPass(6000, rate), n, true);
    }
}

float songSeconds(const Song& song) { return 4 * 60.f / song.bpm * static_cast<float>(song.bars.size()); }

using AddBar = void (*)(const Song&, const SongBar&, float at, int rate, Buffer&, Noise&);

void addEveryBar(const Song& song, AddBar add, int rate, Buffer& into, Noise& n) {
    const float bar = 4 * 60.f / song.bpm;
    for (std::size_t b = 0; b < song.bars.size(); ++b)
        add(song, song.bars[b], static_cast<float>(b) * bar, rate, into, n);
}

void addKit(const Song& song, int rate, Buffer& out, Noise& n) {
    const float bar = 4 * 60.f / song.bpm;
    for (std::size_t b = 0; b < song.bars.size(); ++b)
        addKitBar(song, song.bars[b].kit, static_cast<float>(b) * bar, rate, out, n);
}

// The bass goes straight into the mix; the pad and then the lead are each played into one
// scratch track, filtered there and mixed in, so that a song takes two tracks' room, not four.
Buffer songSamples(int rate, const Song& song) {
    const float length = songSeconds(song);
    Buffer out = silence(length, rate), part = silence(length, rate);
    Noise n(song.seed);
    addEveryBar(song, addBassBar, rate, out, n);
    addEveryBar(song, addPadBar, rate, part, n);
    lowPassLoop(part, rate, 1600);
    sy::mix(out, part, rate, 0, 1.f);
    std::fill(part.begin(), part.end(), 0.f);
    addEveryBar(song, addLeadBar, rate, part, n);
    lowPassLoop(part, rate, song.leadCutoff);
    sy::mix(out, part, rate, 0, 1.f);
    part = Buffer();
    addKit(song, rate, out, n);
    sy::softClip(out);
    sy::normalize(out, 0.6f);
    return out;
}

// A song is the bank's largest sound by far: a race or the menu makes only its own.
AudioClip synthSong(int rate, const Song& song) {
    return AudioClip::deferred(sy::samplesFor(songSeconds(song), rate), rate, song.name,
                               [rate, song] { return songSamples(rate, song); });
}

// The menu: an easy 104 beats a minute in C, sixteen bars (about 37 s): an intro without the
// lead, the theme, a bridge on other chords, and the theme again with a new ending.
Song menuSong() {
    return {.name = "menuMusic",
            .bpm = 104,
            .seed = 121,
            .chords = {{48, {60, 64, 67}},
                       {45, {57, 60, 64}},
                       {41, {57, 60, 65}},
                       {43, {59, 62, 67}},
                       {40, {59, 64, 67}},
                       {38, {57, 62, 65}}},
            .motifs = {Motif{0, -1, 1, 2, -1, 1, 0, -1}, Motif{2, 1, 0, -1, 1, -1, 0, -1},
                       Motif{3, -1, 2, 1, 2, -1, -1, -1}, Motif{0, 1, 2, 3, 2, 1, 0, -1},
                       Motif{1, -1, 1, 2, 0, -1, -1, -1}},
            .bars = {{0, -1, 1},
                     {1, -1, 1},
                     {2, -1, 1},
                     {3, -1, 1},  // intro
                     {0, 0, 2},
                     {1, 1, 2},
                     {2, 0, 2},
                     {3, 2, 2},  // theme
                     {4, 3, 2},
                     {1, 4, 2},
                     {5, 3, 2},
                     {3, 2, 1},  // bridge
                     {0, 0, 2},
                     {1, 1, 2},
                     {2, 3, 2},
                     {3, 4, 1}},  // theme, new ending
            .lead = Wave::Triangle,
            .leadGain = 0.22f,
            .fourOnTheFloor = false,
            .leadCutoff = 2500};
}

// The race: a driving 140 beats a minute in A minor, twenty bars (about 34 s), a kick on every
// beat: intro on kit and bass, the theme twice, a lifting bridge, the theme to close.
Song raceSong() {
    return {.name = "raceMusic",
            .bpm = 140,
            .seed = 141,
            .chords = {{45, {57, 60, 64}},
                       {41, {57, 60, 65}},
                       {48, {55, 60, 64}},
                       {43, {55, 59, 62}},
                       {40, {56, 59, 64}},
                       {50, {57, 62, 65}}},
            .motifs = {Motif{0, 0, 2, 0, 1, 0, 2, 3}, Motif{3, 2, 1, 2, 0, -1, 1, -1}, Motif{0, 2, 3, 2, 0, 2, 3, 2},
                       Motif{3, -1, 3, 2, 1, 2, 1, 0}, Motif{2, 2, 1, 1, 0, 0, 1, -1}},
            .bars = {{0, -1, 1}, {1, -1, 1}, {2, -1, 1}, {3, -1, 2},  // intro
                     {0, 0, 2},  {1, 1, 2},  {2, 0, 2},  {3, 1, 2},   // theme
                     {0, 0, 2},  {1, 1, 2},  {2, 2, 2},  {4, 3, 2},   // theme, turned
                     {5, 2, 2},  {3, 2, 2},  {1, 3, 2},  {4, 4, 1},   // bridge
                     {0, 0, 2},  {1, 1, 2},  {2, 2, 2},  {4, 3, 2}},  // theme to close
            .lead = Wave::Square,
            .leadGain = 0.16f,
            .fourOnTheFloor = true,
            .leadCutoff = 3200};
}

AudioClip synthButtonClick(int rate) {
    return later("buttonClick", 0.05f, rate, [=](Buffer& s) {
        Noise n(131);
        sy::addNote(s, rate,
                    {.held = 0.004f,
                     .hz = 1800,
                     .hzEnd = 1000,
                     .gain = 0.6f,
                     .wave = Wave::Sine,
                     .envelope = {0.0005f, 0, 1, 0.03f}},
                    n);
        addBurst(s, rate, 0, 0.0005f, 0.3f, HighPass(3000, rate), n);
        sy::normalize(s, 0.6f);
    });
}

}  // namespace

SoundBank SoundBank::make(int sampleRate) {
    const int rate = sampleRate >= 8000 && sampleRate <= 192000 ? sampleRate : 22050;
    SoundBank b;
    b.countdown3 = synthCountdownBeep(rate, "countdown3");
    b.countdown2 = synthCountdownBeep(rate, "countdown2");
    b.countdown1 = synthCountdownBeep(rate, "countdown1");
    b.countdownGo = synthCountdownGo(rate);
    b.crowdCheer = synthCrowdCheer(rate);
    b.chainLoop = synthChainLoop(rate);
    b.rollingLoop = synthRollingLoop(rate);
    b.impactRider = synthImpact(rate, kRiderKnock);
    b.impactWall = synthImpact(rate, kWallKnock);
    b.impactBarrier = synthImpact(rate, kBarrierKnock);
    b.impactCone = synthImpact(rate, kConeKnock);
    b.nitroLoop = synthNitroLoop(rate);
    b.pickupBonus = synthPickupBonus(rate);
    b.pickupBoost = synthPickupBoost(rate);
    b.pickupSlow = synthPickupSlow(rate);
    b.cashCount = synthCashCount(rate);
    b.upgradeFill = synthUpgradeFill(rate);
    b.winJingle = synthWinJingle(rate);
    b.lossJingle = synthLossJingle(rate);
    b.menuMusic = synthSong(rate, menuSong());
    b.raceMusic = synthSong(rate, raceSong());
    b.buttonClick = synthButtonClick(rate);
    return b;
}

const SoundBank& SoundBank::shared() {
    static const SoundBank bank = make();  // lengths and recipes: the same on every run, never changed
    return bank;
}

}  // namespace scenes
