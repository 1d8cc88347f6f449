#include "platform/WallClock.h"

#include "engine/core/ProcessState.h"

namespace platform {

namespace {
std::unique_ptr<WallClock>& installed() {
    static std::unique_ptr<WallClock> clock = std::make_unique<SystemClock>();
    return clock;
}

const bool registered = engine::registerProcessReset([] { installed() = std::make_unique<SystemClock>(); });
}  // namespace

WallClock& WallClock::current() { return *installed(); }

void WallClock::install(std::unique_ptr<WallClock> clock) {
    if (clock) installed() = std::move(clock);
}

}  // namespace platform
