#pragma once
// The player's rider (see vehicle::RiderLogic for what every rider does). The player's own:
// it reads the hub on "gameScenario" and the player's bicycle (bicycle_code), plays the
// reverse layer while the player's reverse gear is in (isReverseOn, at the player's speed
// bikeSpeed / 3), holds the left foot on its pedal at low speed, and its ragdoll ("maleRag",
// thrown to the top of the scene as "maleRag(Clone)") is taken away again by the bicycle's
// restart (RestartBikeAndRider). The rider publishes itself as bikerMechanim.
#include "vehicle/RiderLogic.h"

namespace bike {

class bicycle_code;
class controlHub;

class biker_logic_mecanim : public vehicle::RiderLogic {
public:
    biker_logic_mecanim() { lean_factor = 8; }

    bool isReverseOn = false;  // the bicycle is in reverse (set by the player's input)
    engine::Ref<bicycle_code> bikeStatusCrashed;
    engine::Ref<engine::GameObject> ctrlHub;
    engine::Ref<controlHub> outsideControls;
    engine::Ref<engine::Rigidbody> playerRb;
    float padel_factor = 3;

    /// The player's rider, process-wide.
    static engine::Ref<biker_logic_mecanim> bikerMechanim;

    /// The eleven bones the ragdoll copies, in recording order.
    static const vehicle::RagdollBonePaths kBonePaths;
    static constexpr const char* kRagdollName = "maleRag";

    void awake() override;
    void start() override;
    void update() override;
    /// With the hub's restartBike set: removes "maleRag(Clone)", shows the rider again and
    /// clears ragdollLaunched.
    void RestartBikeAndRider();

protected:
    vehicle::RiderInputs hubInputs() const override;
    vehicle::RiderRates rates() const override;
    bool bicycleCrashed() const override;
    bool reverseOn() const override { return isReverseOn; }
    float reverseKmh() const override;
    bool holdsForwardLayers() const override { return true; }
    const char* riderTag() const override { return "Player"; }
    const vehicle::RagdollBonePaths& bonePaths() const override { return kBonePaths; }
    void hideRider() override;
};

}  // namespace bike
