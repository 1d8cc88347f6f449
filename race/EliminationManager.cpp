#include "race/EliminationManager.h"

#include "engine/core/ProcessState.h"

namespace race {

engine::Ref<EliminationManager> EliminationManager::eliminationManager;

namespace {
const bool registered = engine::registerProcessReset([] { EliminationManager::eliminationManager.reset(); });
}  // namespace

}  // namespace race
