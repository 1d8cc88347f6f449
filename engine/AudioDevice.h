#pragma once
// The sound output. (Placeholder until OpenAL playback lands.)
#include <memory>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// A device that plays nothing; sources keep their state.
    static std::unique_ptr<AudioDevice> createNull();
};

} // namespace engine
