#pragma once
// An opponent's rider (see vehicle::RiderLogic for what every rider does). The opponent's own:
// it reads the hub and the bicycle (EnemyMover) on the bicycle it rides, its reverse flag is
// its bicycle's (never set, so it never plays the reverse layer), and its ragdoll stays on
// the bicycle, out for the rest of the race.
#include "vehicle/RiderLogic.h"

namespace opponents {

class EnemyControlHub;
class EnemyMover;

class Enemy_Logic_Mechanim : public vehicle::RiderLogic {
public:
    Enemy_Logic_Mechanim() { lean_factor = 3; }

    engine::Ref<EnemyMover> bikeStatusCrashed;
    engine::Ref<EnemyControlHub> outsideControls;
    engine::Ref<engine::Rigidbody> enemyRb;

    static const vehicle::RagdollBonePaths kBonePaths;

    void awake() override;
    void start() override;

protected:
    vehicle::RiderInputs hubInputs() const override;
    vehicle::RiderRates rates() const override;
    bool bicycleCrashed() const override;
    bool reverseOn() const override;
    float reverseKmh() const override;
    const char* riderTag() const override { return "Enemy"; }
    const vehicle::RagdollBonePaths& bonePaths() const override { return kBonePaths; }
    void hideRider() override;
    engine::Transform* ragdollParent() const override;
};

}  // namespace opponents
