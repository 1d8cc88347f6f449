// The riders on their bicycles: the speed layers and foot IK by speed, the lean and the
// pedalling blend following the hub and returning, the opponent's rider that never reverses,
// the pedalling locked to the crank, the stunt triggers, and the ragdoll that a fall throws
// and a restart takes away.
#include "bike/biker_logic_mecanim.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "opponents/EnemyMover.h"
#include "opponents/Enemy_Logic_Mechanim.h"
#include "scenes/prefabs/OpponentBicycle.h"
#include "tests/bike/BikeTestRig.h"
#include "tests/opponents/OpponentScene.h"

#include <gtest/gtest.h>

namespace {

using bike::biker_logic_mecanim;
using vehicle::RiderLogic;

// One frame at 60 Hz. The rates checked below are per second, so a rate of 8 moves a value by
// 8/60, about 0.133, in each frame.
constexpr float kDt = 1.f / 60.f;

// Builds on the bicycle rig and picks out the player's rider and its animator. The body is
// kinematic between calls, so a test that needs a moving or falling bicycle has to switch that off
// itself.
struct Riders : bike_test::Rig {
    biker_logic_mecanim* rider = nullptr;
    engine::Animator* animator = nullptr;
    /// `drawn`: frames are drawn (the bones are posed every frame), else headless.
    explicit Riders(bool drawn = false) : Rig(false) {
        if (drawn) e.setRenderer([] {});
        rider = player->transform().find("char_anim_Player")->gameObject().getComponent<biker_logic_mecanim>();
        animator = rider->myAnimator.get();
        body->setKinematic(true);  // the bicycle stands where the test puts it
        step();
        // Read again after the start-up step, so the tests hold the animator the rider uses once
        // it has started.
        animator = rider->myAnimator.get();
    }
    ~Riders() {
        // These are statics and outlive the rig. Left set, a reverse flag or speed from one test
        // would steer the riders of the next.
        bike::bicycle_code::isReverseOn = false;
        bike::bicycle_code::bikeSpeed = 0;
        shell::tarnwell_engine::gameStatus = shell::GameState::defaultState;
    }
    // The rider's frame at a body speed reading as `kmh`.
    void at(RiderLogic& r, engine::Rigidbody& b, float kmh) {
        // The body is dynamic just long enough to carry a velocity while the rider reads it.
        // update() is called directly, with no physics step in between, so the bicycle gets the
        // speed without travelling.
        b.setKinematic(false);
        b.setVelocity({0.f, 0.f, bike_test::mpsReadingAs(kmh)});
        r.update();
        b.setKinematic(true);
    }
    // An opponent beside the player, started.
    engine::GameObject& addOpponent() {
        engine::GameObject& enemy =
            scenes::buildOpponentBicycle({4.f, 0.f, 0.f}, {}, opponents_test::straightRoute(4.f, 10.f, 40.f));
        // The opponent is switched on here, and the step after it runs its start-up before the
        // test touches its components.
        enemy.setActive(true);
        step();
        return enemy;
    }
    float layer(const RiderLogic& r, int l) const { return r.myAnimator->getLayerWeight(l); }
};

// Below 5 km/h the low-speed layer's weight is 1 - speed / 5: 2.5 gives 0.5 and 4 gives 0.2. The
// rows share one rider and their order matters: 6 km/h expects the 0.5 left by the row before it,
// and 40 km/h the 0.2 left by 4. The right foot goes on above 5 km/h, not at exactly 5.
TEST(RiderAnimation, SpeedLayersAndFootIkFollowTheSpeed) {
    Riders t;
    const struct {
        float kmh, lowSpeedLayer, rightFoot;
        int leftFoot;
    } cases[] = {
        {2.5f, 0.5f, 0.f, 1}, {6.f, 0.5f, 1.f, 1},  // above 5 km/h layer 3 keeps its last weight
        {0.f, 1.f, 0.f, 1},   {5.f, 0.f, 0.f, 1},  {4.f, 0.2f, 0.f, 1}, {40.f, 0.2f, 1.f, 1},
    };
    for (const auto& c : cases) {
        t.at(*t.rider, *t.body, c.kmh);
        EXPECT_NEAR(t.layer(*t.rider, RiderLogic::kLowSpeedLayer), c.lowSpeedLayer, 1e-5f) << c.kmh;
        EXPECT_FLOAT_EQ(t.rider->IK_rightLegWeight, c.rightFoot) << c.kmh;
        EXPECT_EQ(t.rider->IK_leftLegWeight, c.leftFoot) << c.kmh;
        EXPECT_EQ(t.layer(*t.rider, RiderLogic::kReverseLayer), 0.f);
        EXPECT_EQ(t.animator->speed, 1.f);
    }
}

// At a standstill an upright bicycle would raise the weight to 1, so the 0.5 seen on its side can
// only be the value kept from 2.5 km/h.
TEST(RiderAnimation, AFallenBicycleKeepsTheLastLowSpeedWeight) {
    Riders t;
    t.at(*t.rider, *t.body, 2.5f);
    t.player->transform().setLocalEulerAngles({0.f, 0.f, 40.f});  // on its side
    t.at(*t.rider, *t.body, 0.f);
    EXPECT_NEAR(t.layer(*t.rider, RiderLogic::kLowSpeedLayer), 0.5f, 1e-5f);
    // 350 degrees is a lean of 10 to the other side. The tilt has to be measured the short way
    // round, or this bicycle would count as fallen.
    t.player->transform().setLocalEulerAngles({0.f, 0.f, 350.f});  // nearly upright again
    t.at(*t.rider, *t.body, 0.f);
    EXPECT_NEAR(t.layer(*t.rider, RiderLogic::kLowSpeedLayer), 1.f, 1e-5f);
}

// Two speeds are in play: the body's, which picks the layer, and the static bikeSpeed, which sets
// the playback. 1.5 / 3 gives 0.5 for both values, while 4.5 / 3 gives a reverseSpeed of 1.5 with
// the animator's own speed capped at 1.
TEST(RiderAnimation, ReverseLayerPlaysAtAThirdOfTheSpeed) {
    Riders t;
    t.at(*t.rider, *t.body, 2.5f);
    bike::bicycle_code::isReverseOn = true;
    const struct { float bikeSpeed, reverseSpeed, playback; } cases[] = {{1.5f, 0.5f, 0.5f}, {4.5f, 1.5f, 1.f}};
    for (const auto& c : cases) {
        bike::bicycle_code::bikeSpeed = c.bikeSpeed;
        t.at(*t.rider, *t.body, 2.f);
        EXPECT_EQ(t.layer(*t.rider, RiderLogic::kReverseLayer), 1.f);
        // The body now reads 2 km/h, which would give 0.6 going forwards. Staying at 0.5 shows
        // that the layer is left alone in reverse.
        EXPECT_NEAR(t.layer(*t.rider, RiderLogic::kLowSpeedLayer), 0.5f, 1e-5f) << "the last weight";
        EXPECT_FLOAT_EQ(t.rider->IK_rightLegWeight, 0.f);
        EXPECT_EQ(t.rider->IK_leftLegWeight, 0);
        EXPECT_FLOAT_EQ(t.animator->getFloat("reverseSpeed"), c.reverseSpeed);
        EXPECT_FLOAT_EQ(t.animator->speed, c.playback);
    }
    t.at(*t.rider, *t.body, 8.f);  // above 5 km/h the reverse layer goes, whatever the flag
    EXPECT_EQ(t.layer(*t.rider, RiderLogic::kReverseLayer), 0.f);
    EXPECT_EQ(t.animator->speed, 1.f);
}

// The reverse flag and bikeSpeed are statics that the opponent's rider could read as well. They
// are set to values that would put the player's rider in reverse at these speeds, with a
// reverseSpeed of 3 / 3 = 1.
TEST(RiderAnimation, AnOpponentNeverPlaysTheReverseLayer) {
    Riders t;
    engine::GameObject& enemy = t.addOpponent();
    auto* theirs =
        enemy.transform().find("char_anim_Enemy")->gameObject().getComponent<opponents::Enemy_Logic_Mechanim>();
    auto* theirBody = enemy.getComponent<engine::Rigidbody>();
    bike::bicycle_code::isReverseOn = true;
    bike::bicycle_code::bikeSpeed = 3.f;
    for (float kmh : {2.f, 0.f, 4.f}) {
        t.at(*theirs, *theirBody, kmh);
        EXPECT_EQ(t.layer(*theirs, RiderLogic::kReverseLayer), 0.f);
        EXPECT_EQ(theirs->myAnimator->getFloat("reverseSpeed"), 0.f);
        EXPECT_FLOAT_EQ(theirs->IK_rightLegWeight, 0.f);
        EXPECT_EQ(theirs->IK_leftLegWeight, 1) << "the opponent keeps its left foot on";
    }
}

// The lean goes 0.133, 0.267, 0.4. The third step lands on the steer value, so the last two frames
// are the ones that show it stopping there.
TEST(RiderAnimation, LeanRisesAt8PerSecondAndStopsAtTheSteer) {
    Riders t;
    t.hub->Horizontal = 0.4f;
    const float expected[] = {8.f * kDt, 16.f * kDt, 0.4f, 0.4f, 0.4f};
    for (float lean : expected) {
        t.e.frame(kDt);
        EXPECT_NEAR(t.rider->bikerLeanAngle, lean, 1e-5f);
        EXPECT_NEAR(t.animator->getFloat("lean"), lean, 1e-5f);
    }
    // With the steer thrown to the other side the lean comes back at the same 8 per second, from
    // 0.4 to about 0.267, with no jump.
    t.hub->Horizontal = -1.f;
    t.e.frame(kDt);
    EXPECT_NEAR(t.rider->bikerLeanAngle, 0.4f - 8.f * kDt, 1e-5f);
}

// Both values start away from zero with the inputs released. One frame takes the lean from 0.3 to
// 0.2 at 6 per second and the blend from 0.5 to about 0.467 at 2 per second.
TEST(RiderAnimation, ReleasedInputsReturnTheLeanAndTheBlend) {
    Riders t;
    t.rider->bikerLeanAngle = 0.3f;
    t.rider->bikerMoveAlong = 0.5f;
    t.hub->Horizontal = 0.f;
    t.e.frame(kDt);
    EXPECT_NEAR(t.rider->bikerLeanAngle, 0.3f - 6.f * kDt, 1e-5f);
    EXPECT_NEAR(t.rider->bikerMoveAlong, 0.5f - 2.f * kDt, 1e-5f) << "the player's blend returns at 2 per second";
    for (int i = 0; i < 60; ++i) {
        t.e.frame(kDt);
        // One frame has already run, so pass i is frame i + 2. The bound falls by 0.1 a frame but
        // never below 0.1, one whole step, because the return may end up to a step either side of
        // zero.
        EXPECT_LE(std::abs(t.rider->bikerLeanAngle),
                  std::max(0.3f - 6.f * kDt * static_cast<float>(i + 2), 6.f * kDt) + 1e-5f);
    }
    EXPECT_LE(std::abs(t.rider->bikerLeanAngle), 6.f * kDt);
    EXPECT_LE(std::abs(t.rider->bikerMoveAlong), 2.f * kDt);
}

// The first frame adds 3/60 = 0.05. From there to -0.2 is 0.25, or five frames, so 30 leave ample
// time and also show that the blend holds at a partial drive.
TEST(RiderAnimation, PedallingBlendFollowsTheDriveAt3PerSecond) {
    Riders t;
    t.hub->Vertical = 1.f;
    t.e.frame(kDt);
    EXPECT_NEAR(t.rider->bikerMoveAlong, 3.f * kDt, 1e-5f);
    t.hub->Vertical = -0.2f;
    for (int i = 0; i < 30; ++i) t.e.frame(kDt);
    EXPECT_NEAR(t.rider->bikerMoveAlong, -0.2f, 1e-5f);
}

// PlayA takes the stunt's name, which is not always the trigger's: "bannyhope" sets "bunnyHop".
TEST(RiderAnimation, PlayAFiresTheStuntTriggers) {
    Riders t;
    const struct {
        const char* name;
        const char* trigger;
    } cases[] = {{"bannyhope", "bunnyHop"},
                 {"manual", "manual"},
                 {"backflip360", "backflip360"},
                 {"rightflip180", "rightflip180"}};
    for (const auto& c : cases) {
        t.rider->PlayA(c.name);
        EXPECT_TRUE(t.animator->triggerSet(c.trigger)) << c.name;
        // Cleared after each case, so that the last loop sees only what PlayA("bunnyHop") did.
        t.animator->resetTrigger(c.trigger);
    }
    t.rider->PlayA("bunnyHop");  // only the stunts' own names
    for (const auto& c : cases) EXPECT_FALSE(t.animator->triggerSet(c.trigger));
}

// The ragdoll's bone at `path` turned like the rider's own.
void expectPosedLike(const engine::Transform& rider, const engine::GameObject& rag) {
    for (std::string_view path : biker_logic_mecanim::kBonePaths) {
        const engine::Transform* a = rider.find(path);
        const engine::Transform* b = rag.transform().find(path);
        // ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(a && b) << path;
        // A quaternion and its negative are the same turn, hence the absolute value. 0.9999 allows
        // a difference of about 1.6 degrees.
        EXPECT_GT(std::abs(glm::dot(a->localRotation(), b->localRotation())), 0.9999f) << path;
    }
}

// Goes through two falls with a restart between them. The crashed flag makes the next frame throw
// the ragdoll, the rider's own skeleton and mesh are hidden while it lies there, and the restart
// reverses both.
TEST(RiderAnimation, AFallThrowsTheRagdollAndARestartTakesItAway) {
    Riders t;
    // Dressed after it was built: the ragdoll wears the rider's jersey, not the template's.
    auto jersey = engine::makeMaterial({0.1f, 0.8f, 0.2f, 1.f}, true, "Outfit");
    t.rider->transform()
        .find("Cyclist_Man_Character/Jerkin_geo")
        ->gameObject()
        .getComponent<engine::Renderer>()
        ->setSharedMaterial(jersey);
    t.body->setKinematic(false);
    t.cycle->crashed = true;
    t.e.frame(kDt);
    ASSERT_TRUE(t.rider->ragdollLaunched);
    engine::GameObject* first = engine::GameObject::find("maleRag(Clone)");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, t.rider->ragdoll());
    EXPECT_EQ(first->transform().parent(), nullptr) << "the player's copy lies at the top of the scene";
    EXPECT_FALSE(t.rider->transform().find("Root_J")->gameObject().activeSelf());
    EXPECT_FALSE(t.rider->transform().find("Cyclist_Man_Character")->gameObject().activeSelf());
    std::vector<engine::Rigidbody*> bodies;
    first->getComponentsInChildren<engine::Rigidbody>(bodies);
    EXPECT_EQ(bodies.size(), 11u);
    const engine::Transform* chest = first->transform().find(biker_logic_mecanim::kBonePaths[1]);
    ASSERT_NE(chest, nullptr);
    // Compares the material's identity, not its colour: the ragdoll must share the very material
    // the rider was given after it was built.
    EXPECT_EQ(chest->find("Jerkin_geo")->gameObject().getComponent<engine::Renderer>()->sharedMaterial(), jersey);
    t.e.frame(kDt);
    EXPECT_EQ(engine::GameObject::find("maleRag(Clone)"), first) << "one ragdoll a fall";

    t.hub->Horizontal = 0.f;
    t.rider->RestartBikeAndRider();  // without the hub's restart flag: nothing
    EXPECT_TRUE(t.rider->ragdollLaunched);
    t.hub->restartBike = true;
    // Cleared before the next frame, since a frame with the flag set and no ragdoll out is what
    // throws one.
    t.cycle->crashed = false;
    t.rider->RestartBikeAndRider();
    t.e.frame(kDt);
    EXPECT_FALSE(t.rider->ragdollLaunched);
    EXPECT_EQ(engine::GameObject::find("maleRag(Clone)"), nullptr);
    EXPECT_TRUE(t.rider->transform().find("Root_J")->gameObject().activeSelf());

    // The second fall, with the rider leaning hard: a fresh copy, posed as the rider is now.
    t.hub->restartBike = false;
    t.hub->Horizontal = 1.f;
    // At 8 per second a full lean takes 8 frames, so after 20 the rider is well away from its rest
    // pose.
    for (int i = 0; i < 20; ++i) t.e.frame(kDt);
    t.cycle->crashed = true;
    // Called directly instead of through a frame, so nothing moves the rider between the throw and
    // the comparison.
    t.rider->createRagDoll();
    engine::GameObject* second = engine::GameObject::find("maleRag(Clone)");
    ASSERT_NE(second, nullptr);
    expectPosedLike(t.rider->transform(), *second);
}

// Headless, the bones are not posed frame by frame, yet a fall throws the ragdoll in the pose
// a drawn frame shows.
TEST(RiderAnimation, AHeadlessRagdollTakesTheDrawnPose) {
    // Runs the same half-second ride drawn or headless and returns the thrown bones' rotations.
    // They are copied out by value because the rig and its ragdoll are gone when the lambda
    // returns.
    const auto thrownPose = [](bool drawn) {
        Riders t(drawn);
        t.body->setKinematic(false);
        t.body->setVelocity({0.f, 0.f, 8.f});
        t.hub->Horizontal = 1.f;  // leaning hard, pedalling
        for (int i = 0; i < 30; ++i) t.e.frame(kDt);
        t.cycle->crashed = true;
        t.e.frame(kDt);
        std::vector<glm::quat> pose;
        for (std::string_view path : biker_logic_mecanim::kBonePaths)
            pose.push_back(t.rider->ragdoll()->transform().find(path)->localRotation());
        return pose;
    };
    const std::vector<glm::quat> drawn = thrownPose(true), headless = thrownPose(false);
    const Riders resting;
    // The smallest likeness of any bone to its rest pose. Without this check two ragdolls both
    // thrown in the rest pose would match each other and pass. Below 0.99 means at least one bone
    // has turned more than about 16 degrees.
    float leastLikeRest = 1.f;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const std::string_view path = biker_logic_mecanim::kBonePaths[i];
        const glm::quat rest = resting.rider->transform().find(path)->localRotation();
        leastLikeRest = std::min(leastLikeRest, std::abs(glm::dot(drawn[i], rest)));
        EXPECT_GT(std::abs(glm::dot(drawn[i], headless[i])), 0.9999f) << path;
    }
    EXPECT_LT(leastLikeRest, 0.99f) << "the thrown pose is the ridden one, not the rest pose";
}

TEST(RiderAnimation, TheOpponentsRagdollStaysOnItsBicycle) {
    Riders t;
    engine::GameObject& enemy = t.addOpponent();
    auto* theirs =
        enemy.transform().find("char_anim_Enemy")->gameObject().getComponent<opponents::Enemy_Logic_Mechanim>();
    // The opponent's fall is flagged on its EnemyMover, where the player's is on the bicycle's
    // code. Setting one must leave the other rider riding.
    enemy.getComponent<opponents::EnemyMover>()->crashed = true;
    t.e.frame(kDt);
    ASSERT_TRUE(theirs->ragdollLaunched);
    ASSERT_NE(theirs->ragdoll(), nullptr);
    // Unlike the player's copy, which has no parent, this one is a child of the opponent's
    // bicycle.
    EXPECT_EQ(theirs->ragdoll()->transform().parent(), &enemy.transform());
    EXPECT_FALSE(theirs->transform().find("root/Hips")->gameObject().activeSelf());
    EXPECT_FALSE(t.rider->ragdollLaunched) << "the player rides on";
}

TEST(RiderAnimation, HandsAndFeetReachTheirTargets) {
    // Drawn, because headless the bones are not posed every frame and would not show where the IK
    // puts them.
    Riders t(true);
    t.body->setKinematic(false);
    // The bicycle has to be moving: at a standstill the right foot's weight is 0 and its ankle
    // would not be drawn to the target.
    t.body->setVelocity({0.f, 0.f, 10.f});
    t.e.frame(kDt);
    const struct {
        const char* bone;
        engine::Transform* target;
    } cases[] = {
        {"Root_J/Spline_01_J/Spline_02_J/Chest_J/R_Clavicle_J/R_Arm_J/R_Elbow_J/R_Hand_J",
         t.rider->IK_rightHandTarget.get()},
        {"Root_J/Spline_01_J/Spline_02_J/Chest_J/L_Clavicle_J/L_Arm_J/L_Elbow_J/L_Hand_J",
         t.rider->IK_leftHandTarget.get()},
        {"Root_J/Pelvis_J/R_Hip_J/R_Knee_J/R_Ankle_J", t.rider->IK_rightLegTarget.get()},
        {"Root_J/Pelvis_J/L_Hip_J/L_Knee_J/L_Ankle_J", t.rider->IK_leftLegTarget.get()},
    };
    for (const auto& c : cases) {
        const engine::Transform* bone = t.rider->transform().find(c.bone);
        ASSERT_TRUE(bone && c.target) << c.bone;
        EXPECT_LT(glm::length(bone->position() - c.target->position()), 0.01f) << c.bone;
    }
}

TEST(RiderAnimation, PedallingFollowsTheCrankAndKey2PlaysTheManual) {
    Riders t;
    engine::Transform& crank = *t.rider->crank.get();
    for (float degrees : {90.f, 180.f, 300.f}) {
        crank.setLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(1.f, 0.f, 0.f)));
        // update() alone is run, so the crank is still at the angle just set when the rider reads
        // it.
        t.rider->update();
        const float phase = t.animator->getFloat("pedalPhase");
        // Only the part of a turn counts, as the phase may be whole turns off: -0.75 and 0.25 both
        // stand for 90 degrees.
        EXPECT_NEAR(phase - std::floor(phase), degrees / 360.f, 1e-4f) << degrees;
    }
    t.e.input().injectKey(engine::Key::Alpha2, true);
    t.e.frame(kDt);
    EXPECT_EQ(t.animator->currentState(4), "manual");
}

// The thrown ragdoll falls onto the road and lies there, its bones held together by their joints.
TEST(RiderAnimation, TheRagdollFallsOntoTheRoadInOnePiece) {
    Riders t;
    t.body->setKinematic(false);
    t.cycle->crashed = true;
    t.e.frame(kDt);
    engine::GameObject* rag = t.rider->ragdoll();
    ASSERT_NE(rag, nullptr);
    std::vector<engine::Joint*> joints;
    rag->getComponentsInChildren<engine::Joint>(joints);
    ASSERT_EQ(joints.size(), 10u);  // every bone but the pelvis hangs on the one above
    // Each bone's distance from the bone it hangs on.
    const auto apart = [rag](const engine::Joint& j) {
        const engine::Transform* above = rag->transform().find(j.connectedPath);
        // -1 marks a joint whose connectedPath finds no bone; the check below that the rest
        // distance is above 0 then fails.
        return above ? glm::length(j.transform().position() - above->position()) : -1.f;
    };
    std::vector<float> rest;
    // Measured right after the throw, before the fall can pull on the joints. These are the
    // lengths the bones must still have on the road.
    for (const engine::Joint* j : joints) rest.push_back(apart(*j));
    t.run(3.f);
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const engine::Transform& bone = joints[i]->transform();
        EXPECT_TRUE(joints[i]->linked()) << bone.name();
        EXPECT_GT(bone.position().y, 0.f) << bone.name() << " above the road";
        EXPECT_LT(bone.position().y, 0.6f) << bone.name() << " lying down";
        EXPECT_GT(rest[i], 0.f) << bone.name();
        // Up to 5 cm of give is allowed at each joint after three seconds of falling and lying.
        EXPECT_NEAR(apart(*joints[i]), rest[i], 0.05f) << bone.name();
    }
}

}  // namespace
