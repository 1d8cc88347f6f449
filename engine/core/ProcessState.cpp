/*
 * Runs each reset once on registering and keeps it for later replays.
 */
#include "engine/core/ProcessState.h"

#include <vector>

namespace engine {
namespace {
// A function-local static is ready even for registrations made during static initialisation.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

bool registerProcessReset(std::function<void()> reset) {
    reset();
    resets().push_back(std::move(reset));
    return true;
}

void resetProcessState() {
    for (auto& r : resets()) r();
}

}  // namespace engine
