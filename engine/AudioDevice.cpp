/*
 * Supplies the silent device as a plain instance of the base class.
 */
#include "engine/AudioDevice.h"

namespace engine {
std::unique_ptr<AudioDevice> AudioDevice::createNull() { return std::make_unique<AudioDevice>(); }
} // namespace engine
