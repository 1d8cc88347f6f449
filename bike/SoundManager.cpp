#include "bike/SoundManager.h"

#include "engine/ProcessState.h"

namespace bike {

engine::Ref<SoundManager> SoundManager::instance;

namespace {
const bool registered = engine::registerProcessReset([] { SoundManager::instance.reset(); });
} // namespace

} // namespace bike
