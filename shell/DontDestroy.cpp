/*
 * The first copy to wake claims the static `instance`; a later one finds it taken and destroys its
 * own object. A process reset clears the claim.
 */
#include "shell/DontDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"

namespace shell {

engine::Ref<DontDestroy> DontDestroy::instance;

namespace {
const bool registered = engine::registerProcessReset([] { DontDestroy::instance.reset(); });
}  // namespace

void DontDestroy::awake() {
    engine::dontDestroyOnLoad(gameObject());
    if (!instance) instance = this;
    else engine::destroy(gameObject());
}

}  // namespace shell
