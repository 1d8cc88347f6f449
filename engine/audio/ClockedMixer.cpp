/*
 * Turns elapsed clock time into mixed audio. A call that changes the sound first runs catchUp(),
 * which works out how many frames are due and hands them to mixFrames(); that renders them through
 * the wrapped device in chunks and feeds the level ring and the recording. Only then is the change
 * forwarded, so time already passed is mixed under the old settings.
 */
#include "engine/audio/ClockedMixer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace engine {

namespace {
// A long stall (a scene being built) is not mixed beyond this many seconds at once.
constexpr double kLongestCatchUp = 5;

double clockNow() { return Engine::exists() ? Engine::current().timeState().unscaledTime : 0.0; }

// Callers name T because its size is the width of the field in the file: a bare 1 would go out as
// an int, not as two bytes.
template <typename T>
void put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);  // little-endian host
}
}  // namespace

ClockedMixer::ClockedMixer(std::unique_ptr<AudioDevice> loopback, std::string wavPath)
    : inner_(std::move(loopback)), wavPath_(std::move(wavPath)) {
    // At least one slot, since the size is both the ring's modulus and the divisor in mixLevel().
    lastSecond_.assign(static_cast<std::size_t>(std::max(inner_->sampleRate(), 1)), 0.f);
    // This also sets the recording's limit, which mixFrames() reads back as the capacity: at 44100
    // Hz, 120 s × 2 channels asks for 10584000 samples.
    if (!wavPath_.empty())
        recorded_.reserve(static_cast<std::size_t>(kMaxRecordSeconds * static_cast<float>(inner_->sampleRate())) * 2);
}

ClockedMixer::~ClockedMixer() {
    if (wavPath_.empty()) return;
    if (writeWav(wavPath_))
        logf("audio: wrote {:.1f} s of the mix to {}", static_cast<double>(recorded_.size()) / 2 / inner_->sampleRate(),
             wavPath_);
    else logf("audio: could not write the mix to {}", wavPath_);
}

void ClockedMixer::catchUp() {
    const double now = clockNow();
    // A negative start means no mixing yet: the first call only sets the origin, so 0 frames are
    // due.
    if (startedAt_ < 0) startedAt_ = now;
    // Counted from the origin rather than per call, so rounding errors do not add up.
    const auto due = static_cast<std::uint64_t>(std::llround((now - startedAt_) * inner_->sampleRate()));
    if (due <= mixedFrames_) return;
    const auto longest = static_cast<std::uint64_t>(kLongestCatchUp * inner_->sampleRate());
    std::uint64_t frames = due - mixedFrames_;
    if (frames > longest) {
        // After an 8 s stall at 44100 Hz, 352800 frames are due: 132300 are only counted and
        // 220500 mixed, which leaves mixedFrames_ level with the clock.
        mixedFrames_ += frames - longest;  // the stalled time passes unheard
        frames = longest;
    }
    mixFrames(static_cast<std::size_t>(frames));
}

void ClockedMixer::mixFrames(std::size_t frames) {
    const std::size_t recordLimit = recorded_.capacity();
    while (frames > 0) {
        const std::size_t n = std::min(frames, chunk_.size() / 2);
        const std::span<float> stereo(chunk_.data(), n * 2);
        // Silence still fills the chunk, so the ring and the recording keep in time.
        if (!inner_->render(stereo)) std::fill(stereo.begin(), stereo.end(), 0.f);
        for (std::size_t i = 0; i < n; ++i) {
            const float l = stereo[2 * i], r = stereo[2 * i + 1];
            lastSecond_[ringNext_] = (l * l + r * r) / 2;
            ringNext_ = (ringNext_ + 1) % lastSecond_.size();
        }
        // A chunk that would pass the limit is left out whole, so the vector never reallocates
        // while mixing.
        if (!wavPath_.empty() && recorded_.size() + stereo.size() <= recordLimit)
            for (float s : stereo) recorded_.push_back(AudioClip::toPcm(s));
        frames -= n;
        mixedFrames_ += n;
    }
}

// The ring starts as zeros: a steady 0.5 on both channels reads about 0.35 after half a second and
// 0.5 after a full one.
float ClockedMixer::mixLevel() {
    catchUp();
    double sum = 0;
    for (float e : lastSecond_) sum += e;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(lastSecond_.size())));
}

bool ClockedMixer::writeWav(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const auto rate = static_cast<std::uint32_t>(inner_->sampleRate());
    const auto bytes = static_cast<std::uint32_t>(recorded_.size() * 2);
    out.write("RIFF", 4);
    // The size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36.
    put<std::uint32_t>(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put<std::uint32_t>(out, 16);
    put<std::uint16_t>(out, 1);  // PCM
    put<std::uint16_t>(out, 2);  // stereo
    put<std::uint32_t>(out, rate);
    put<std::uint32_t>(out, rate * 4);
    put<std::uint16_t>(out, 4);
    put<std::uint16_t>(out, 16);
    out.write("data", 4);
    put<std::uint32_t>(out, bytes);
    out.write(reinterpret_cast<const char*>(recorded_.data()),
              static_cast<std::streamsize>(recorded_.size() * sizeof(std::int16_t)));  // little-endian host
    return static_cast<bool>(out);
}

// No catch-up here: a new voice plays nothing yet, so the mix stays the same.
VoiceId ClockedMixer::createVoice() { return inner_->createVoice(); }
void ClockedMixer::destroyVoice(VoiceId v) {
    catchUp();
    inner_->destroyVoice(v);
}
void ClockedMixer::play(VoiceId v, const AudioClip& clip, const VoiceSettings& s) {
    catchUp();
    inner_->play(v, clip, s);
}
void ClockedMixer::stop(VoiceId v) {
    catchUp();
    inner_->stop(v);
}
void ClockedMixer::pause(VoiceId v) {
    catchUp();
    inner_->pause(v);
}
void ClockedMixer::resume(VoiceId v) {
    catchUp();
    inner_->resume(v);
}
void ClockedMixer::apply(VoiceId v, const VoiceSettings& s) {
    catchUp();
    inner_->apply(v, s);
}
// Being const, state() and time() do not mix first; they answer as of the last catch-up.
VoiceState ClockedMixer::state(VoiceId v) const { return inner_->state(v); }
float ClockedMixer::time(VoiceId v) const { return inner_->time(v); }
void ClockedMixer::playOneShot(VoiceId v, const AudioClip& clip, const VoiceSettings& s) {
    catchUp();
    inner_->playOneShot(v, clip, s);
}
void ClockedMixer::setListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
    catchUp();
    AudioDevice::setListener(position, forward, up);
    inner_->setListener(position, forward, up);
}
void ClockedMixer::setMasterVolume(float volume) {
    catchUp();
    AudioDevice::setMasterVolume(volume);
    inner_->setMasterVolume(volume);
}

}  // namespace engine
