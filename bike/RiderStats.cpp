#include "bike/RiderStats.h"

#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"

namespace bike {

namespace {
// The profile's own defaults, for a profile that has never been written.
constexpr float defaultLegPower = 32.f;
constexpr float defaultBrakePower = 19.f;
constexpr float defaultMaxSpeed = 0.7f;

void fillFromProfile(shell::UserDataMovement& stats) {
    engine::Prefs& p = engine::prefs();
    if (stats.userSpeed == 0) stats.userSpeed = p.getFloat("LegPower", defaultLegPower);
    if (stats.userBrke == 0) stats.userBrke = p.getFloat("BrakePower", defaultBrakePower);
    if (stats.userMaxSpeed == 0) stats.userMaxSpeed = p.getFloat("MaxSpeed", defaultMaxSpeed);
}
}  // namespace

shell::UserDataMovement riderStats() {
    if (shell::PlayerPrefsScript* store = shell::PlayerPrefsScript::myPlayerPrefsScript.get()) {
        fillFromProfile(store->playerUserData);
        return store->playerUserData;
    }
    shell::UserDataMovement stats;
    fillFromProfile(stats);
    return stats;
}

}  // namespace bike
