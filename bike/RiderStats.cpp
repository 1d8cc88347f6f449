#include "bike/RiderStats.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace bike {

namespace {
// The profile's own defaults, for a profile that has never been written.
constexpr float defaultLegPower = 32.f;
constexpr float defaultBrakePower = 19.f;
constexpr float defaultMaxSpeed = 0.7f;

// What the garage's upgrades can ever reach, with room to spare: a stored stat outside its
// range (an edited profile) would turn into torques the physics refuses every step.
struct StatRange {
    const char* key;
    float fallback, most;
};
constexpr StatRange legPower{"LegPower", defaultLegPower, 200.f};
constexpr StatRange brakePower{"BrakePower", defaultBrakePower, 200.f};
constexpr StatRange maxSpeed{"MaxSpeed", defaultMaxSpeed, 5.f};

// The stat from the profile when it lies in (0, most]; otherwise its default, with one line.
float storedStat(const StatRange& r) {
    const float v = engine::prefs().getFloat(r.key, r.fallback);
    if (v > 0.f && v <= r.most) return v;
    engine::logf("rider stats: \"{}\" = {} is outside (0, {}]; this race rides with {}", r.key, v, r.most, r.fallback);
    return r.fallback;
}

void fillFromProfile(shell::UserDataMovement& stats) {
    if (stats.userSpeed == 0) stats.userSpeed = storedStat(legPower);
    if (stats.userBrke == 0) stats.userBrke = storedStat(brakePower);
    if (stats.userMaxSpeed == 0) stats.userMaxSpeed = storedStat(maxSpeed);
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
