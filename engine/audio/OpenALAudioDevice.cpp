#include "engine/audio/OpenALAudioDevice.h"

#include "engine/core/Log.h"

#include <AL/alext.h>
#include <AL/efx.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// Our frame is left-handed (+z forward), OpenAL's right-handed (-z forward).
void toAL(const glm::vec3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// ALSA reports to stderr when there is no card to open; the game says in one line of its own
// which device it plays on, so the library's lines are dropped.
void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// The sound libraries speak only through us: OpenAL Soft's log is off unless the player asks
// for it (ALSOFT_LOGLEVEL set), and ALSA's messages are dropped.
void quietSoundLibraries() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    snd_lib_error_set_handler(&dropAlsaMessage);
}

// The sources a context is asked for: every voice a scene holds at once (a race of nine riders
// about 17: the bicycles' loops, the music, the knocks, the sound player's two, the clicks) and
// the one-shot pool, with room to spare. No stereo ones: every clip is mono. No effect sends:
// nothing uses them, and OpenAL Soft gives every voice room for them.
constexpr ALCint kMonoSources = 64;

template <typename Fn>
Fn alcFunction(ALCdevice* device, const char* name) {
    return reinterpret_cast<Fn>(alcGetProcAddress(device, name));
}

}  // namespace

void OpenALAudioDevice::ContextDestroyer::operator()(ALCcontext* c) const {
    if (alcGetCurrentContext() == c) alcMakeContextCurrent(nullptr);
    alcDestroyContext(c);
}

OpenALAudioDevice::OpenALAudioDevice(Opening, ALCdevice* device, bool loopback, int rate)
    : device_(device), loopback_(loopback), rate_(rate) {
    voices_.reserve(64);
    buffers_.reserve(64);
}

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::openDefault() {
    quietSoundLibraries();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    auto d = std::make_unique<OpenALAudioDevice>(Opening{}, device, false, 0);
    if (!d->createContext({})) return nullptr;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    logf("audio: playing on {}", name ? name : "the default device");
    return d;
}

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::openLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto openFn = alcFunction<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    auto supportedFn = alcFunction<LPALCISRENDERFORMATSUPPORTEDSOFT>(nullptr, "alcIsRenderFormatSupportedSOFT");
    auto renderFn = alcFunction<LPALCRENDERSAMPLESSOFT>(nullptr, "alcRenderSamplesSOFT");
    if (!openFn || !supportedFn || !renderFn || sampleRate < 8000 || sampleRate > 192000) return nullptr;
    ALCdevice* device = openFn(nullptr);
    if (!device) return nullptr;
    auto d = std::make_unique<OpenALAudioDevice>(Opening{}, device, true, sampleRate);
    if (!supportedFn(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) return nullptr;
    const ALCint output[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                             ALC_FLOAT_SOFT,           ALC_FREQUENCY,   sampleRate};
    if (!d->createContext(output)) return nullptr;
    d->render_ = renderFn;
    return d;
}

bool OpenALAudioDevice::createContext(std::span<const ALCint> output) {
    std::vector<ALCint> attributes(output.begin(), output.end());
    attributes.insert(attributes.end(),
                      {ALC_MONO_SOURCES, kMonoSources, ALC_STEREO_SOURCES, 0, ALC_MAX_AUXILIARY_SENDS, 0, 0});
    context_.reset(alcCreateContext(device_.get(), attributes.data()));
    if (!context_) return false;
    makeCurrent();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    for (OneShot& shot : oneShots_) alGenSources(1, &shot.source);
    if (alGetError() != AL_NO_ERROR) {
        logLine("audio: OpenAL refused the one-shot sources");
        for (OneShot& shot : oneShots_) shot.source = 0;
    }
    setListener(listenerPosition_, listenerForward_, listenerUp_);
    return true;
}

OpenALAudioDevice::~OpenALAudioDevice() {
    if (context_) {
        makeCurrent();
        for (Voice& v : voices_) {
            alSourceStop(v.source);
            alDeleteSources(1, &v.source);
        }
        for (OneShot& shot : oneShots_)
            if (shot.source) {
                alSourceStop(shot.source);
                alDeleteSources(1, &shot.source);
            }
        for (Buffer& b : buffers_) alDeleteBuffers(1, &b.buffer);
    }
    context_.reset();
    device_.reset();
}

void OpenALAudioDevice::makeCurrent() const {
    // Two devices may live at once (one replacing the other); AL calls go to the current one.
    if (alcGetCurrentContext() != context_.get()) alcMakeContextCurrent(context_.get());
}

OpenALAudioDevice::Voice* OpenALAudioDevice::find(VoiceId v) {
    return v >= 1 && v <= voices_.size() && voices_[v - 1].used ? &voices_[v - 1] : nullptr;
}
const OpenALAudioDevice::Voice* OpenALAudioDevice::find(VoiceId v) const {
    return v >= 1 && v <= voices_.size() && voices_[v - 1].used ? &voices_[v - 1] : nullptr;
}

VoiceId OpenALAudioDevice::createVoice() {
    makeCurrent();
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].used) {  // a freed voice keeps its AL source for the next one
            voices_[i].used = true;
            return static_cast<VoiceId>(i + 1);
        }
    Voice v;
    alGetError();
    alGenSources(1, &v.source);
    if (alGetError() != AL_NO_ERROR) {
        logLine("audio: OpenAL has no more sources; this sound stays silent");
        return 0;
    }
    v.used = true;
    voices_.push_back(std::move(v));
    return static_cast<VoiceId>(voices_.size());
}

void OpenALAudioDevice::destroyVoice(VoiceId v) {
    Voice* voice = find(v);
    if (!voice) return;
    stop(v);
    alSourcei(voice->source, AL_BUFFER, 0);
    voice->clip = {};
    voice->used = false;
}

void OpenALAudioDevice::attach(ALuint source, const AudioClip& clip) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
}

void OpenALAudioDevice::play(VoiceId v, const AudioClip& clip, const VoiceSettings& s) {
    Voice* voice = find(v);
    if (!voice) return;
    makeCurrent();
    attach(voice->source, clip);
    voice->clip = clip;
    applyTo(voice->source, s);
    if (!clip.empty()) alSourcePlay(voice->source);
}

void OpenALAudioDevice::stop(VoiceId v) {
    const Voice* voice = find(v);
    if (!voice) return;
    makeCurrent();
    alSourceStop(voice->source);
    alSourceRewind(voice->source);
    for (OneShot& shot : oneShots_)
        if (shot.owner == v && shot.source) {
            alSourceStop(shot.source);
            shot.owner = 0;
        }
}

void OpenALAudioDevice::pause(VoiceId v) {
    if (state(v) != VoiceState::Playing) return;
    alSourcePause(find(v)->source);
}

void OpenALAudioDevice::resume(VoiceId v) {
    if (state(v) != VoiceState::Paused) return;
    alSourcePlay(find(v)->source);
}

void OpenALAudioDevice::apply(VoiceId v, const VoiceSettings& s) {
    if (const Voice* voice = find(v)) {
        makeCurrent();
        applyTo(voice->source, s);
    }
}

VoiceState OpenALAudioDevice::state(VoiceId v) const {
    const Voice* voice = find(v);
    if (!voice) return VoiceState::Stopped;
    makeCurrent();
    ALint st = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &st);
    if (st == AL_PLAYING) return VoiceState::Playing;
    if (st == AL_PAUSED) return VoiceState::Paused;
    return VoiceState::Stopped;
}

float OpenALAudioDevice::time(VoiceId v) const {
    if (state(v) == VoiceState::Stopped) return 0;
    ALfloat seconds = 0;
    alGetSourcef(find(v)->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALAudioDevice::playOneShot(VoiceId v, const AudioClip& clip, const VoiceSettings& s) {
    if (!find(v) || clip.empty() || !oneShots_[0].source) return;
    makeCurrent();
    // A free slot if there is one, else the oldest one-shot gives way.
    OneShot* slot = nullptr;
    for (OneShot& shot : oneShots_) {
        ALint st = AL_STOPPED;
        alGetSourcei(shot.source, AL_SOURCE_STATE, &st);
        if (st != AL_PLAYING) {
            slot = &shot;
            break;
        }
    }
    if (!slot) {
        slot = &oneShots_[nextOneShot_];
        nextOneShot_ = (nextOneShot_ + 1) % oneShots_.size();
    }
    attach(slot->source, clip);
    slot->clip = clip;
    slot->owner = v;
    VoiceSettings once = s;
    once.loop = false;
    applyTo(slot->source, once);
    alSourcePlay(slot->source);
}

void OpenALAudioDevice::applyTo(ALuint source, const VoiceSettings& s) const {
    alSourcef(source, AL_GAIN, s.gain);
    alSourcef(source, AL_PITCH, s.pitch);
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    ALfloat at[3] = {0, 0, 0};
    if (s.spatialBlend <= 0) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // on the listener: plain stereo
    } else {
        // A partly spatial source sits between the listener and its place in the world.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        const float b = std::min(s.spatialBlend, 1.f);
        toAL(listenerPosition_ + (s.position - listenerPosition_) * b, at);
    }
    alSourcefv(source, AL_POSITION, at);
    alSourcef(source, AL_REFERENCE_DISTANCE, s.minDistance);
    alSourcef(source, AL_MAX_DISTANCE, s.maxDistance);
}

void OpenALAudioDevice::setListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
    AudioDevice::setListener(position, forward, up);
    makeCurrent();
    ALfloat pos[3];
    toAL(position, pos);
    ALfloat orientation[6];
    toAL(forward, orientation);
    toAL(up, orientation + 3);
    alListenerfv(AL_POSITION, pos);
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenALAudioDevice::setMasterVolume(float volume) {
    AudioDevice::setMasterVolume(volume);
    makeCurrent();
    alListenerf(AL_GAIN, masterVolume_);
}

void OpenALAudioDevice::preload(const AudioClip& clip) {
    makeCurrent();
    bufferFor(clip);
}

ALuint OpenALAudioDevice::bufferFor(const AudioClip& clip) {
    if (clip.empty()) return 0;
    const auto& data = clip.data();
    for (const Buffer& b : buffers_)
        if (!b.data.owner_before(data) && !data.owner_before(b.data) && !b.data.expired()) return b.buffer;
    dropExpiredBuffers();
    Buffer b;
    alGetError();
    alGenBuffers(1, &b.buffer);
    const std::span<const std::int16_t> pcm = data->pcm();
    alBufferData(b.buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size_bytes()), data->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        logf("audio: OpenAL refused clip \"{}\"", clip.name());
        alDeleteBuffers(1, &b.buffer);
        return 0;
    }
    // OpenAL keeps a copy of its own: a clip that can make its samples again lets ours go.
    data->forget();
    b.data = data;
    buffers_.push_back(std::move(b));
    return buffers_.back().buffer;
}

void OpenALAudioDevice::dropExpiredBuffers() {
    // A clip whose samples are gone is attached to no source (voices hold their clips).
    std::erase_if(buffers_, [](const Buffer& b) {
        if (!b.data.expired()) return false;
        alDeleteBuffers(1, &b.buffer);
        return true;
    });
}

bool OpenALAudioDevice::render(std::span<float> stereo) {
    if (!loopback_ || !render_) return false;
    render_(device_.get(), stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
    return true;
}

}  // namespace engine
