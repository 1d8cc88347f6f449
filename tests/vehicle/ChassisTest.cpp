// The chassis every bicycle drives on: where the player's rules and the opponents' differ,
// and what each drive modifier does to a step.
#include "vehicle/Chassis.h"

#include "engine/core/Curve.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "scenes/prefabs/BicycleBody.h"
#include "vehicle/BicycleTuning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using vehicle::Chassis;
using vehicle::ChassisRules;
using vehicle::DriveCommand;
using vehicle::DriveModifiers;

// A bare bicycle on flat ground, driven by a chassis the test steps by hand.
struct Rig {
    engine::Engine e;
    scenes::BicycleBody b;
    engine::AnimationCurve limit{{0.f, 20.f, 0.f, 0.f}, {100.f, 1.f, 0.f, 0.f}};
    float tmpMassShift = 0;
    bool crashed = false;

    Rig() {
        engine::GameObject& ground = engine::GameObject::create("ground");
        ground.transform().setPosition({0.f, -0.5f, 0.f});
        ground.addComponent<engine::BoxCollider>(glm::vec3(200.f, 1.f, 200.f));
        b = scenes::buildBicycle("bike", {0.f, 0.f, 0.f}, {}, vehicle::builtInBicycles().opponent);
        e.frame(0.02f);
    }
    /// One step of `chassis` at `kmh` straight ahead: LegsPower 640, brake power 600, tap_factor 5.
    vehicle::ChassisReadings step(const Chassis& chassis, float kmh, DriveCommand c, DriveModifiers m = {}) {
        b.body->setVelocity({0.f, 0.f, kmh / 3.6f});
        vehicle::ChassisStep s;
        s.parts = {b.body, b.frontWheel, b.rearWheel, b.centreOfMass, b.handlebar};
        s.settings = {-0.3f, 36.f, 0.f, 640.f, 600.f, crashed, &limit};
        c.frontDrive = 5.f;
        s.command = c;
        s.modifiers = m;
        s.dt = 0.02f;
        return chassis.step(s, tmpMassShift);
    }
};

DriveCommand throttle(float v, bool brake = false) {
    DriveCommand c;
    c.throttle = v;
    c.brake = brake;
    return c;
}

struct RulesCase {
    const char* what;
    std::function<float(Rig&, const Chassis&)> ride;  // what the case reads after riding
    float player, opponent;
};

TEST(ChassisTest, ThePlayersAndTheOpponentsRulesDifferWhereTheyAlwaysHave) {
    const RulesCase cases[] = {
        {"the brake held with the throttle closed keeps the last pedalling torque only for the player",
         [](Rig& r, const Chassis& c) {
             r.step(c, 10, throttle(0.5f));
             r.step(c, 10, throttle(0.f, true));
             return r.b.rearWheel->motorTorque();
         },
         320.f, 0.f},
        {"a crashed opponent still writes its front wheel's token torque",
         [](Rig& r, const Chassis& c) {
             r.crashed = true;
             r.step(c, 10, throttle(0.5f));
             return r.b.frontWheel->motorTorque() + r.b.rearWheel->motorTorque();
         },
         0.f, 2.5f},
        {"the steering limit reads whole mph for the player and km/h for the opponent",
         [](Rig& r, const Chassis& c) { return r.step(c, 50, throttle(0.f)).tempMaxWheelAngle; }, 15.6544f,
         10.5f},  // 31 mph and 50 km/h on the same curve
        {"a released steer command centres the player's wheel at once and eases the opponent's",
         [](Rig& r, const Chassis& c) {
             DriveCommand steer = throttle(0.f);
             steer.steer = 1.f;  // the player's full lock; the opponent's 1 degree
             for (int i = 0; i < 50; ++i) r.step(c, 0, steer);
             r.step(c, 0, throttle(0.f));
             return r.b.frontWheel->steerAngle();
         },
         0.f, 0.9f * (1.f - std::pow(0.9f, 50.f))},
    };
    for (const RulesCase& k : cases) {
        for (const bool opponent : {false, true}) {
            Rig rig;
            const Chassis chassis(opponent ? ChassisRules::opponent() : ChassisRules::player());
            EXPECT_NEAR(k.ride(rig, chassis), opponent ? k.opponent : k.player, 1e-3f)
                << k.what << (opponent ? " (opponent)" : " (player)");
        }
    }
}

TEST(ChassisTest, EachModifierActsOnTheStepItIsGatheredFor) {
    const Chassis chassis(ChassisRules::player());
    {
        Rig rig;  // the booster's factor on the pedalling torque
        DriveModifiers boosted;
        boosted.scalePower(5.f);
        rig.step(chassis, 10, throttle(0.5f), boosted);
        EXPECT_FLOAT_EQ(rig.b.rearWheel->motorTorque(), 1600.f);
    }
    {
        Rig rig;  // the reverse gear: still rolling forward at 20 km/h it pushes forward
        DriveModifiers reverse;
        reverse.reverse = true;
        rig.step(chassis, 20, throttle(0.7f), reverse);
        EXPECT_FLOAT_EQ(rig.b.rearWheel->motorTorque(), 20 * 50 - 0.5f * 640 * 0.7f);
    }
    {
        Rig rig;  // a swipe brake: the motor torques go before the step's pedalling
        rig.step(chassis, 10, throttle(0.5f));
        DriveModifiers cut;
        cut.cutMotor = true;
        rig.step(chassis, 10, throttle(0.f, true), cut);
        EXPECT_EQ(rig.b.rearWheel->motorTorque(), 0.f);
        EXPECT_EQ(rig.b.frontWheel->motorTorque(), 0.f);
        EXPECT_FLOAT_EQ(rig.b.rearWheel->brakeTorque(), 300.f);
    }
    {
        Rig rig;  // a thrust along the bicycle, for the one step
        DriveModifiers pushed;
        pushed.push(50.f);
        rig.step(chassis, 0, throttle(0.f), pushed);
        rig.e.frame(0.02f);
        EXPECT_NEAR(rig.b.body->velocity().z, 50.f * 0.02f, 0.05f);
    }
    {
        Rig rig;  // held on the brakes: nothing else is driven or measured
        rig.step(chassis, 10, throttle(0.5f));
        DriveModifiers held;
        held.holdWith(vehicle::Hold::Brakes);
        held.push(50.f);
        const vehicle::ChassisReadings r = rig.step(chassis, 10, throttle(1.f), held);
        EXPECT_FALSE(r.driven);
        for (engine::WheelCollider* w : {rig.b.frontWheel, rig.b.rearWheel}) {
            EXPECT_EQ(w->brakeTorque(), Chassis::stopBrakeTorque);
            EXPECT_EQ(w->motorTorque(), 0.f);
        }
        held.holdWith(vehicle::Hold::Still);  // the stronger hold wins
        rig.step(chassis, 10, throttle(1.f), held);
        EXPECT_EQ(rig.b.body->velocity(), glm::vec3(0.f));
        EXPECT_EQ(rig.b.rearWheel->brakeTorque(), 0.f);
    }
}

}  // namespace
