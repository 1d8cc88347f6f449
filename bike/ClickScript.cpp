/*
 * Runs the nitro meter: press() sets a static flag, update() drains the meter while it is set and
 * refills it otherwise, and an empty meter clears the flag by itself. Each of these flag changes
 * is also raised through RaceEvents::nitro. Stored boosts come from the player object found in
 * awake().
 */
#include "bike/ClickScript.h"

#include "bike/Power_Player.h"
#include "bike/bicycle_code.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "racemodel/RaceEvents.h"
#include "shell/tarnwell_engine.h"

namespace bike {

bool ClickScript::nitroPressed = false;

namespace {
// Static, so it outlives a scene; the reset keeps a held nitro out of the next run.
const bool registered = engine::registerProcessReset([] { ClickScript::nitroPressed = false; });

bool inPlay() { return shell::tarnwell_engine::gameStatus == shell::GameState::gamePlay; }
}  // namespace

void ClickScript::awake() {
    if (engine::GameObject* player = engine::GameObject::findWithTag("Player")) {
        PlayerCycleCode = player->getComponent<bicycle_code>();
        pp = player->getComponent<Power_Player>();
    }
}

void ClickScript::start() { setFill(1.f); }

void ClickScript::press() {
    if (!inPlay()) return;
    nitroPressed = true;
    // The tutorial's boost step listens for this too.
    racemodel::RaceEvents::nitro.raise(true);
}

void ClickScript::release() {
    if (!inPlay()) return;
    nitroPressed = false;  // the bicycle sees the nitro end and restores its pedalling power
    racemodel::RaceEvents::nitro.raise(false);
}

void ClickScript::update() {
    const float dt = engine::Time::deltaTime();
    if (nitroPressed && clickMeterFill > 0.f) {
        // The clamp in setFill makes the last drain land on exactly 0, which the equality test
        // below needs: 0.001 - 0.2 * 0.016 becomes 0.
        setFill(clickMeterFill - drainPerSecond * dt);
    } else if (nitroPressed && clickMeterFill == 0.f) {
        // An empty meter ends the nitro even when a stored boost refills it: press again.
        useStoredBoost();
        setFill(clickMeterFill + refillPerSecond * dt);
        endNitro();
    } else if (clickMeterFill < 1.f) {
        useStoredBoost();
        setFill(clickMeterFill + refillPerSecond * dt);
    }
}

void ClickScript::endNitro() {
    // Unlike release(), this does not depend on inPlay().
    nitroPressed = false;
    racemodel::RaceEvents::nitro.raise(false);
}

void ClickScript::useStoredBoost() {
    if (clickMeterFill > 0.f || !pp || pp->Boost_count <= 0) return;
    setFill(1.f);
    // From two boosts the count drops to 1 and is shown; from one it drops to 0 and Booster is
    // hidden.
    pp->Boost_count -= 1;
    if (!pp->Booster) return;
    if (pp->Boost_count <= 0) pp->Booster->setActive(false);
    else if (showBoostCount) showBoostCount(*pp->Booster, pp->Boost_count);
}

void ClickScript::setFill(float f) { clickMeterFill = engine::mathf::clamp01(f); }

}  // namespace bike
