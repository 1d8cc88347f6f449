// Two-bone limbs reaching their goals: a reachable goal is met, an unreachable one gets the
// limb stretched straight at it, and a limb keeps the plane it bends in.
#include "engine/animation/TwoBoneIK.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

namespace {

// A leg of 0.45 m thigh and 0.42 m shin hanging from a hip at (0, 1, 0), the knee a little forward.
struct Leg {
    engine::Engine engine;
    engine::Transform* hip = nullptr;
    engine::Transform* knee = nullptr;
    engine::Transform* foot = nullptr;
    Leg() {
        auto& h = engine::GameObject::create("hip");
        h.transform().setPosition({0.f, 1.f, 0.f});
        auto& k = engine::GameObject::create("knee", &h.transform());
        k.transform().setLocalPosition({0.f, -0.45f, 0.05f});
        auto& f = engine::GameObject::create("foot", &k.transform());
        f.transform().setLocalPosition({0.f, -0.42f, -0.05f});
        hip = &h.transform();
        knee = &k.transform();
        foot = &f.transform();
    }
    void reach(glm::vec3 at, float weight = 1.f) {
        engine::TwoBoneGoal goal;
        goal.position = at;
        goal.positionWeight = weight;
        engine::solveTwoBoneIK(*hip, *knee, *foot, goal);
    }
    float thigh() const { return glm::length(knee->position() - hip->position()); }
    float shin() const { return glm::length(foot->position() - knee->position()); }
};

TEST(TwoBoneIK, ReachesReachableGoalsWithinAMillimetre) {
    const glm::vec3 goals[] = {{0.f, 0.3f, 0.3f}, {0.2f, 0.4f, -0.1f}, {0.f, 0.9f, 0.5f}, {-0.1f, 0.25f, 0.05f}};
    for (const glm::vec3& goal : goals) {
        Leg leg;
        leg.reach(goal);
        EXPECT_LT(glm::length(leg.foot->position() - goal), 1e-3f) << goal.x << " " << goal.y << " " << goal.z;
        // The bones keep their lengths.
        EXPECT_NEAR(leg.thigh(), glm::length(glm::vec3(0.f, -0.45f, 0.05f)), 1e-4f);
        EXPECT_NEAR(leg.shin(), glm::length(glm::vec3(0.f, -0.42f, -0.05f)), 1e-4f);
    }
}

TEST(TwoBoneIK, PointsStraightAtAnUnreachableGoal) {
    const glm::vec3 goals[] = {{0.f, -2.f, 0.f}, {1.5f, 1.f, 1.f}, {0.f, 3.f, 0.f}};
    for (const glm::vec3& goal : goals) {
        Leg leg;
        const float full = leg.thigh() + leg.shin();
        leg.reach(goal);
        const glm::vec3 hip = leg.hip->position();
        const glm::vec3 toGoal = glm::normalize(goal - hip);
        // Knee and foot both on the line from the hip to the goal, the limb at full length.
        EXPECT_GT(glm::dot(glm::normalize(leg.knee->position() - hip), toGoal), 0.9999f);
        EXPECT_GT(glm::dot(glm::normalize(leg.foot->position() - hip), toGoal), 0.9999f);
        EXPECT_NEAR(glm::length(leg.foot->position() - hip), full, 1e-3f);
    }
}

TEST(TwoBoneIK, KeepsTheKneeBendingTheWayItBent) {
    Leg leg;
    leg.reach({0.f, 0.35f, 0.f});              // straight below the hip, closer than the leg's length
    EXPECT_GT(leg.knee->position().z, 0.05f);  // the knee still bends forwards
    EXPECT_NEAR(leg.knee->position().x, 0.f, 1e-4f);
}

TEST(TwoBoneIK, HalfWeightGoesHalfWay) {
    Leg leg;
    const glm::vec3 before = leg.foot->position();
    const glm::vec3 goal{0.f, 0.3f, 0.3f};
    leg.reach(goal, 0.5f);
    EXPECT_LT(glm::length(leg.foot->position() - (before + goal) * 0.5f), 1e-3f);
}

TEST(TwoBoneIK, RotationWeightTurnsTheEndBone) {
    Leg leg;
    engine::TwoBoneGoal goal;
    goal.rotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
    goal.rotationWeight = 1.f;
    const glm::vec3 before = leg.foot->position();
    engine::solveTwoBoneIK(*leg.hip, *leg.knee, *leg.foot, goal);
    EXPECT_LT(glm::length(leg.foot->position() - before), 1e-5f);  // no position weight: it stays
    EXPECT_GT(std::abs(glm::dot(leg.foot->rotation(), goal.rotation)), 0.9999f);
}

}  // namespace
