/*
 * Turns the hub's input and the bicycle's speed into crank rotation, rider movement and loop
 * sounds. start() resolves the links once; each fixedUpdate() then picks pedal() or runOn() by the
 * sign of Vertical, and both turn the crank through turn(). The two share energy: pedal() fills it
 * and runOn() spends it, so the crank runs on only after some pedalling.
 */
#include "bike/pedalControls.h"

#include "bike/CycleSound.h"
#include "bike/bicycle_code.h"
#include "bike/biker_logic_mecanim.h"
#include "bike/controlHub.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "shell/tarnwell_engine.h"
#include "vehicle/CrankAssembly.h"

#include <cmath>

namespace bike {

namespace {
// A stored 0 means on; other values keep a stopped loop from starting but do not stop one already
// playing.
bool soundOn() { return engine::prefs().getInt("sound") == 0; }

// The share of the way to coastPitch grows with speed: at 50 km/h and a 0.02 s step it is 0.01, so
// a pitch of 1.5 becomes 1.49.
void easePitch(engine::AudioSource& source, float kmh, float dt) {
    source.setPitch(engine::mathf::lerp(source.pitch(), pedalControls::coastPitch, kmh / 100.f * dt));
}
}  // namespace

void pedalControls::start() {
    if (auto* scenario = engine::GameObject::find("gameScenario"))
        outsideControls = scenario->getComponent<controlHub>();
    if (bikeObject) linkToBike = bikeObject->getComponent<bicycle_code>();
    if (riderObject) linkToRider = riderObject->getComponent<biker_logic_mecanim>();
    if (CycleSound* sound = CycleSound::cycleSound.get()) {
        cycleSoundObj = sound->speedSound;
        chainSoundObj = sound->chainSound;
        sound->pedalsDriveLoops = true;
    }
}

void pedalControls::update() {
    if (engine::Engine::current().input().getKeyDown(engine::Key::Alpha2) && linkToRider) linkToRider->PlayA("manual");
}

void pedalControls::fixedUpdate() {
    if (compareTag("Enemy") || shell::tarnwell_engine::gameStatus != shell::GameState::gamePlay) return;
    const controlHub* hub = outsideControls.get();
    if (!hub) return;
    const float kmh = bicycle_code::bikeSpeed;
    const float dt = engine::Time::deltaTime();
    // The angle is per fixed step, not scaled by dt: 30 km/h with a factor of 3 gives 10 degrees.
    // A Vertical of exactly 0 coasts.
    if (hub->Vertical > 0) pedal(kmh / padel_factor, dt);
    else runOn(kmh, dt);
    if (veloMan) {
        // Read after the sway and changed in x alone, so y and z keep what they had.
        glm::vec3 p = veloMan->localPosition();
        p.x = hub->Horizontal / 10.f;
        veloMan->setLocalPosition(p);
    }
}

void pedalControls::pedal(float degrees, float dt) {
    for (engine::AudioSource* source : {cycleSoundObj.get(), chainSoundObj.get()}) {
        if (!source) continue;
        // Playing is tested first so that a running loop is not started afresh on each step.
        if (!source->isPlaying() && soundOn()) source->play();
        if (source->pitch() < topPitch) source->setPitch(source->pitch() + 0.01f * dt);
    }
    turn(degrees);
    if (energy < fullEnergy) energy += 0.01f;
    sway();
}

void pedalControls::runOn(float kmh, float dt) {
    if (engine::AudioSource* speed = cycleSoundObj.get()) {
        if (kmh >= 15) easePitch(*speed, kmh, dt);
        else speed->stop();
    }
    if (engine::AudioSource* chain = chainSoundObj.get()) {
        if (kmh > 5) easePitch(*chain, kmh, dt);
        else chain->stop();
    }
    if (energy > 0) {
        // The emptier the store, the smaller the turn: at 30 km/h it is 10 degrees with 10 left,
        // but (30 - 6) / 3 = 8 with 4 left.
        turn((kmh - (fullEnergy - energy)) / padel_factor);
        energy -= 0.1f;
    }
}

void pedalControls::turn(float degrees) { vehicle::turnCrank(transform(), pedalLeft, pedalRight, degrees); }

void pedalControls::sway() { vehicle::swayWithCrank(transform(), CoM, veloMan); }

}  // namespace bike
