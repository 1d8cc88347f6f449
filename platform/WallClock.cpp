/*
 * Binds the clock to a ServiceSlot, which starts with SystemClock and ignores an install of null.
 */
#include "platform/WallClock.h"

#include "platform/ServiceSlot.h"

namespace platform {

namespace {
using Slot = ServiceSlot<WallClock, SystemClock>;
}  // namespace

WallClock& WallClock::current() { return Slot::get(); }

void WallClock::install(std::unique_ptr<WallClock> clock) { Slot::install(std::move(clock)); }

}  // namespace platform
