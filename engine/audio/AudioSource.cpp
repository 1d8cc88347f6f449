/*
 * Drives one voice on the engine's current audio device from a clip and its settings. The play
 * calls get the voice through device(), which creates it on first use and again when the engine's
 * device is replaced. Setters store their value and pass it on if a voice exists; otherwise it
 * takes effect at the next play. Disabling stops the voice but keeps it, and destroying the source
 * frees it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 4.f;

float clampedOr(float v, float lo, float hi, float keep) { return std::isfinite(v) ? std::clamp(v, lo, hi) : keep; }
}  // namespace

// The voice and device are left out, so a copy gets a voice of its own; with a shared id, one
// source could stop or free the other's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip_(other.clip_), settings_(other.settings_), playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() { releaseVoice(); }

AudioDevice* AudioSource::device() {
    if (!Engine::exists()) return nullptr;
    AudioDevice& current = Engine::current().audio();
    if (device_.get() != &current) {  // first use, or the engine's device was replaced
        // Must come before device_ and voice_ are overwritten, as they are the means of freeing
        // the old voice.
        releaseVoice();
        device_ = &current;
        voice_ = current.createVoice();
    }
    // Voice 0 means the device had none left, and callers then play nothing.
    return voice_ ? &current : nullptr;
}

const AudioDevice* AudioSource::deviceIfReady() const {
    if (!voice_ || !Engine::exists()) return nullptr;
    const AudioDevice* d = device_.get();
    // An id from a replaced device means nothing to the new one, so queries then read as stopped.
    // Unlike device(), this creates no voice.
    return d == &Engine::current().audio() ? d : nullptr;
}

void AudioSource::releaseVoice() {
    if (AudioDevice* d = device_.get(); d && voice_) d->destroyVoice(voice_);
    // Clearing both fields makes a second call harmless, as when the destructor follows onDestroy.
    voice_ = 0;
    device_.reset();
}

VoiceSettings AudioSource::currentSettings() const {
    VoiceSettings s = settings_;
    if (s.spatialBlend > 0) s.position = transform().position();
    return s;
}

void AudioSource::setClip(AudioClip clip) {
    // Setting the same clip again leaves its playback undisturbed.
    if (clip.sameAs(clip_)) return;
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    settings_.gain = clampedOr(volume, 0.f, 1.f, settings_.gain);
    if (AudioDevice* d = device_.get(); d && voice_) d->apply(voice_, currentSettings());
}

void AudioSource::setPitch(float pitch) {
    settings_.pitch = clampedOr(pitch, kMinPitch, kMaxPitch, settings_.pitch);
    if (AudioDevice* d = device_.get(); d && voice_) d->apply(voice_, currentSettings());
}

void AudioSource::setLoop(bool loop) {
    settings_.loop = loop;
    if (AudioDevice* d = device_.get(); d && voice_) d->apply(voice_, currentSettings());
}

void AudioSource::setSpatialBlend(float blend) {
    settings_.spatialBlend = clampedOr(blend, 0.f, 1.f, settings_.spatialBlend);
    if (AudioDevice* d = device_.get(); d && voice_) d->apply(voice_, currentSettings());
}

void AudioSource::setDistances(float minDistance, float maxDistance) {
    settings_.minDistance = clampedOr(minDistance, 0.01f, 1e6f, settings_.minDistance);
    // The maximum is held at or above the minimum: distances of 10 and 2 are stored as 10 and 10.
    settings_.maxDistance = std::max(settings_.minDistance, clampedOr(maxDistance, 0.01f, 1e6f, settings_.maxDistance));
    if (AudioDevice* d = device_.get(); d && voice_) d->apply(voice_, currentSettings());
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        logf("AudioSource on \"{}\": cannot play while disabled or inactive", alive() ? name() : std::string("?"));
        return;
    }
    if (AudioDevice* d = device()) {
        d->play(voice_, clip_, currentSettings());
        if (!settings_.loop) d->noteOneShot(clip_);
    }
}

void AudioSource::stop() {
    if (AudioDevice* d = device_.get(); d && voice_) d->stop(voice_);
}

void AudioSource::pause() {
    if (AudioDevice* d = device_.get(); d && voice_) d->pause(voice_);
}

void AudioSource::unPause() {
    if (AudioDevice* d = device_.get(); d && voice_) d->resume(voice_);
}

void AudioSource::playOneShot(const AudioClip& clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        logf("AudioSource on \"{}\": cannot play a one-shot while disabled or inactive", name());
        return;
    }
    AudioDevice* d = device();
    if (!d || clip.empty()) return;
    VoiceSettings s = currentSettings();
    // Changes a copy, so the source's own volume stays. A gain of 0.8 scaled by 2 is held at 1,
    // and a non-finite product falls back to the unscaled gain.
    s.gain = clampedOr(s.gain * volumeScale, 0.f, 1.f, s.gain);
    d->playOneShot(voice_, clip, s);
    d->noteOneShot(clip);
}

bool AudioSource::isPlaying() const {
    const AudioDevice* d = deviceIfReady();
    return d && d->state(voice_) == VoiceState::Playing;
}

bool AudioSource::isPaused() const {
    const AudioDevice* d = deviceIfReady();
    return d && d->state(voice_) == VoiceState::Paused;
}

float AudioSource::time() const {
    const AudioDevice* d = deviceIfReady();
    return d ? d->time(voice_) : 0.f;
}

void AudioSource::onEnable() {
    // Runs at each enabling, so switching the source off and on starts the clip afresh.
    if (playOnAwake_ && !clip_.empty()) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { releaseVoice(); }

void AudioSource::lateUpdate() {
    // A 3D source follows its object; a 2D one has nothing to update.
    if (settings_.spatialBlend <= 0 || !voice_) return;
    AudioDevice* d = device_.get();
    // A paused voice is moved too, so it resumes where its object now is; a stopped one gets fresh
    // settings from play().
    if (d && d->state(voice_) != VoiceState::Stopped) d->apply(voice_, currentSettings());
}

}  // namespace engine
