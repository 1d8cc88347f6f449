/*
 * Works out playback from the clock instead of counting samples. A voice stores a place in its
 * clip (heldTime) and the clock reading that belongs to it (since); clipTime() adds the time
 * passed since, times the pitch. Nothing runs per frame, so the end of a clip is noticed only when
 * a call asks.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/core/Engine.h"

#include <cmath>

namespace engine {

NullAudioDevice::NullAudioDevice() { voices_.reserve(64); }

double NullAudioDevice::now() { return Engine::exists() ? Engine::current().timeState().unscaledTime : 0.0; }

// Id 0, ids past the end and freed slots give null. createVoice() reuses freed slots, so an id
// must not be used after destroyVoice(): it may name a newer voice.
NullAudioDevice::Voice* NullAudioDevice::find(VoiceId v) {
    return v >= 1 && v <= voices_.size() && voices_[v - 1].used ? &voices_[v - 1] : nullptr;
}
const NullAudioDevice::Voice* NullAudioDevice::find(VoiceId v) const {
    return v >= 1 && v <= voices_.size() && voices_[v - 1].used ? &voices_[v - 1] : nullptr;
}

VoiceId NullAudioDevice::createVoice() {
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].used) {
            voices_[i] = Voice{};
            voices_[i].used = true;
            return static_cast<VoiceId>(i + 1);
        }
    voices_.push_back(Voice{});
    voices_.back().used = true;
    return static_cast<VoiceId>(voices_.size());
}

void NullAudioDevice::destroyVoice(VoiceId v) {
    if (Voice* voice = find(v)) *voice = Voice{};
}

void NullAudioDevice::play(VoiceId v, const AudioClip& clip, const VoiceSettings& s) {
    Voice* voice = find(v);
    if (!voice) return;
    voice->clip = clip;
    voice->playing = !clip.empty();
    voice->paused = false;
    voice->heldTime = 0;
    voice->since = now();
    voice->pitch = s.pitch;
    voice->loop = s.loop;
}

void NullAudioDevice::stop(VoiceId v) {
    if (Voice* voice = find(v)) {
        voice->playing = false;
        voice->paused = false;
        voice->heldTime = 0;
    }
}

void NullAudioDevice::pause(VoiceId v) {
    Voice* voice = find(v);
    // The playing flag stays set when a clip runs out; state() checks the clock as well.
    if (!voice || state(v) != VoiceState::Playing) return;
    hold(*voice);
    voice->paused = true;
}

void NullAudioDevice::resume(VoiceId v) {
    Voice* voice = find(v);
    if (!voice || !voice->paused) return;
    voice->paused = false;
    // heldTime already has the place, so restarting the count here leaves the paused time out.
    voice->since = now();
}

void NullAudioDevice::apply(VoiceId v, const VoiceSettings& s) {
    Voice* voice = find(v);
    if (!voice) return;
    // Must come before the new pitch is stored. After 2 s at pitch 1 and 1 s at pitch 2 the place
    // is 2 + 1 × 2 = 4 s; without the fold it would be 3 × 2 = 6 s.
    if (voice->playing && !voice->paused) hold(*voice);
    voice->pitch = s.pitch;
    voice->loop = s.loop;
}

double NullAudioDevice::clipTime(const Voice& v, bool* ended) const {
    *ended = false;
    const double length = v.clip.length();
    double t = v.heldTime + (v.paused ? 0.0 : (now() - v.since) * v.pitch);
    if (length <= 0) {
        *ended = true;
        return 0;
    }
    // A 3 s loop after 7.5 s is at 1.5 s. The length check above keeps the divisor from being
    // zero.
    if (v.loop) return std::fmod(t, length);
    if (t >= length) *ended = true;
    return t;
}

void NullAudioDevice::hold(Voice& v) {
    bool ended = false;
    v.heldTime = clipTime(v, &ended);
    v.since = now();
    // A clip that has run out becomes a plain stop, so a later change to looping does not revive
    // it.
    if (ended) {
        v.playing = false;
        v.heldTime = 0;
    }
}

VoiceState NullAudioDevice::state(VoiceId v) const {
    const Voice* voice = find(v);
    if (!voice || !voice->playing) return VoiceState::Stopped;
    if (voice->paused) return VoiceState::Paused;
    bool ended = false;
    clipTime(*voice, &ended);
    return ended ? VoiceState::Stopped : VoiceState::Playing;
}

float NullAudioDevice::time(VoiceId v) const {
    const Voice* voice = find(v);
    if (!voice || !voice->playing) return 0;
    bool ended = false;
    const double t = clipTime(*voice, &ended);
    return ended ? 0.f : static_cast<float>(t);
}

}  // namespace engine
