#pragma once
// The pedal assembly on the player's crank (this object's own rotation is the crank angle).
// Every physics step in play, with `a` = bikeSpeed / padel_factor degrees:
//   pedalling (the hub's Vertical above 0): the bicycle's two loops start (with "sound" on)
//   and their pitch creeps up towards 2.5; the crank turns by a about its x axis and the
//   pedals by a and -a about theirs (so they stay level); the run-on store fills by 0.01 up
//   to 10; and the rider's body sways with the strokes through the CoM marker;
//   coasting: the speed loop eases its pitch towards 0.5 (stopped below 15 km/h), the chain
//   loop too (stopped at 5 km/h and below); while the store lasts the crank runs on, by
//   (bikeSpeed - (10 - energy)) / padel_factor degrees, draining it by 0.1 a step.
// Either way the rider's body then shifts towards the turn (Horizontal / 10 m). The key 2
// makes the rider play its "manual" stunt. An object tagged "Enemy" does nothing here.
#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace bike {

class bicycle_code;
class biker_logic_mecanim;
class controlHub;

class pedalControls : public engine::Behaviour {
public:
    engine::Ref<bicycle_code> linkToBike;
    engine::Ref<biker_logic_mecanim> linkToRider;
    engine::Ref<engine::GameObject> pedalLeft, pedalRight;
    engine::Ref<controlHub> outsideControls;
    float energy = 0;  // run-on store, 0 to 10
    engine::Ref<engine::Transform> CoM;
    engine::Ref<engine::Transform> veloMan;  // the rider's body
    bool stuntIsOn = false;                  // a stunt is in progress: the bicycle neither coasts nor re-centres
    engine::Ref<engine::GameObject> bikeObject, riderObject;
    engine::Ref<engine::AudioSource> cycleSoundObj, chainSoundObj;
    float padel_factor = 3;

    static constexpr float fullEnergy = 10;
    static constexpr float topPitch = 2.5f, coastPitch = 0.5f;

    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    void pedal(float degrees, float dt);
    void runOn(float kmh, float dt);
    void turn(float degrees);
    void sway();
};

}  // namespace bike
