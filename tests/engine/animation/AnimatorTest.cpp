// The animation controller: blend trees over a float, layers blended by weight, triggers
// starting states played once, a state's time locked to a parameter, and the playback speed.
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using engine::AnimationClip;

// A clip that holds the bone "arm" turned `degrees` about z (two keys, so it can be sampled anywhere).
std::shared_ptr<AnimationClip> held(const char* name, float degrees, float length = 1.f, bool loop = true) {
    // Name, length and looping go in at construction; the keys follow.
    auto c = std::make_shared<AnimationClip>(name, length, loop);
    c->rotate("arm", 0.f, glm::vec3(0.f, 0.f, degrees)).rotate("arm", length, glm::vec3(0.f, 0.f, degrees));
    return c;
}

// The arm swinging from 0 to 90 degrees about z over `length` seconds.
std::shared_ptr<AnimationClip> swing(float length, bool loop) {
    auto c = std::make_shared<AnimationClip>("swing", length, loop);
    // Turning about one axis, the arm is at 90 · t / length degrees: 0.25 s into a swing of 0.5 s
    // gives 45.
    c->rotate("arm", 0.f, glm::vec3(0.f)).rotate("arm", length, glm::vec3(0.f, 0.f, 90.f));
    return c;
}

// A root with one child bone, driven by an Animator. The engine is the first member, so it exists
// before the constructor creates any object. Each test adds its layers and calls build before it
// evaluates.
struct Figure {
    engine::Engine engine;
    engine::Animator* animator = nullptr;
    engine::Transform* arm = nullptr;
    Figure() {
        auto& root = engine::GameObject::create("figure");
        arm = &engine::GameObject::create("arm", &root.transform()).transform();
        animator = &root.addComponent<engine::Animator>();
        // The clips, the child object and this list must all use the same bone name, "arm".
        animator->skeleton.bind(root.transform(), {"arm"});
    }
    // A turn by a about z is stored as z = sin(a / 2) and w = cos(a / 2), so twice their
    // arctangent gives a. This holds just for turns about z, which is all these clips use.
    float armDegrees() const {
        const glm::quat q = arm->localRotation();
        return glm::degrees(2.f * std::atan2(q.z, q.w));
    }
};

TEST(Animator, BlendTreeBlendsNeighboursAndHoldsTheEnds) {
    Figure f;
    auto tree = std::make_shared<engine::BlendTree1D>("lean");
    tree->add(-1.f, held("left", -60.f)).add(0.f, held("straight", 0.f)).add(1.f, held("right", 60.f));
    f.animator->addFloat("lean");
    f.animator->layers.emplace_back().add("Lean").tree = tree;
    f.animator->build();
    // Between two entries the angle is blended by distance: -0.5 is half way from -60 to 0, so
    // -30, and 0.25 gives 15. Beyond -1 and 1 the end clips hold.
    const struct {
        float lean, degrees;
    } cases[] = {{-2.f, -60.f}, {-1.f, -60.f}, {-0.5f, -30.f}, {0.f, 0.f}, {0.25f, 15.f}, {1.f, 60.f}, {3.f, 60.f}};
    for (const auto& c : cases) {
        f.animator->setFloat("lean", c.lean);
        // The step can be any length here, since the held clips give the same pose at all times.
        f.animator->evaluate(0.01f);
        EXPECT_NEAR(f.armDegrees(), c.degrees, 0.05f) << "lean " << c.lean;
    }
}

TEST(Animator, UpperLayerBlendsOverTheBaseByItsWeight) {
    Figure f;
    f.animator->layers.emplace_back().add("Base").clip = held("base", 10.f);
    f.animator->layers.emplace_back().add("Over").clip = held("over", 90.f);
    f.animator->build();
    // A weight of 0.25 goes a quarter of the way from 10 to 90: 10 + 0.25 · 80 = 30. A weight of 2
    // counts as 1.
    const struct {
        float weight, degrees;
    } cases[] = {{0.f, 10.f}, {0.25f, 30.f}, {1.f, 90.f}, {2.f, 90.f}};  // weights are held to 0..1
    for (const auto& c : cases) {
        f.animator->setLayerWeight(1, c.weight);
        f.animator->evaluate(0.01f);
        EXPECT_NEAR(f.armDegrees(), c.degrees, 0.05f) << "weight " << c.weight;
    }
    // Layer 0 counts fully whatever its weight says.
    f.animator->setLayerWeight(1, 0.f);
    // With both weights at 0 the base pose must still come through, not an empty one.
    f.animator->setLayerWeight(0, 0.f);
    f.animator->evaluate(0.01f);
    EXPECT_NEAR(f.armDegrees(), 10.f, 0.05f);
}

TEST(Animator, TriggerPlaysAStateOnceThenReturns) {
    Figure f;
    f.animator->addTrigger("wave");
    auto& layer = f.animator->layers.emplace_back();
    // Added first, so the layer starts here and comes back here when the wave is done.
    layer.add("Idle").clip = held("idle", 0.f);
    auto& wave = layer.add("Wave");
    wave.clip = swing(0.5f, false);
    wave.trigger = "wave";
    wave.returnWhenDone = true;
    f.animator->build();
    f.animator->setTrigger("wave");
    // One call takes the trigger, enters Wave and moves it on by the full 0.25 s, so the arm is
    // already at 45 degrees.
    f.animator->evaluate(0.25f);
    EXPECT_EQ(f.animator->currentState(0), "Wave");
    EXPECT_FALSE(f.animator->triggerSet("wave"));  // used up
    EXPECT_NEAR(f.armDegrees(), 45.f, 0.1f);
    // 0.25 + 0.3 = 0.55 s is past the 0.5 s clip. It does not loop, so returnWhenDone sends the
    // layer back to Idle.
    f.animator->evaluate(0.3f);
    EXPECT_EQ(f.animator->currentState(0), "Idle");
    f.animator->evaluate(0.1f);
    EXPECT_NEAR(f.armDegrees(), 0.f, 0.05f);
}

TEST(Animator, TimeParameterLocksTheStateToAPhase) {
    Figure f;
    f.animator->addFloat("phase");
    auto& s = f.animator->layers.emplace_back().add("Pedal");
    s.clip = swing(2.f, true);
    s.timeParameter = "phase";
    f.animator->build();
    // Whatever time passes, the pose follows the phase (wrapped into 0..1).
    const struct {
        // The angle is 90 times the wrapped phase. Both 1.75 and -0.25 wrap to 0.75 and give 67.5.
        // The steps differ, one even longer than the 2 s clip, to show that they do not matter.
        float phase, dt, degrees;
    } cases[] = {{0.25f, 0.7f, 22.5f}, {0.5f, 0.01f, 45.f}, {1.75f, 3.f, 67.5f}, {-0.25f, 0.2f, 67.5f}};
    for (const auto& c : cases) {
        f.animator->setFloat("phase", c.phase);
        f.animator->evaluate(c.dt);
        EXPECT_NEAR(f.armDegrees(), c.degrees, 0.1f) << "phase " << c.phase;
    }
}

TEST(Animator, PlaybackSpeedScalesTheClock) {
    Figure f;
    f.animator->layers.emplace_back().add("Swing").clip = swing(1.f, true);
    f.animator->build();
    f.animator->speed = 0.5f;
    // At half speed 0.5 s moves the clip on by 0.25 s of its 1 s.
    f.animator->evaluate(0.5f);  // a quarter of the clip
    EXPECT_NEAR(f.armDegrees(), 22.5f, 0.1f);
    f.animator->speed = 0.f;
    // At speed 0 even a long step leaves the pose where it was.
    f.animator->evaluate(10.f);
    EXPECT_NEAR(f.armDegrees(), 22.5f, 0.1f);
}

TEST(Animator, UnknownOrMistypedParametersAreIgnored) {
    Figure f;
    f.animator->addFloat("lean", 0.3f);
    f.animator->addTrigger("hop");
    // Three ways to miss: a name that was not added, a float written to a trigger, and a trigger
    // set on a float. None may change a value or create a parameter.
    f.animator->setFloat("nothing", 1.f);
    f.animator->setFloat("hop", 1.f);
    f.animator->setTrigger("lean");
    EXPECT_FLOAT_EQ(f.animator->getFloat("lean"), 0.3f);
    EXPECT_FLOAT_EQ(f.animator->getFloat("hop"), 0.f);
    EXPECT_FALSE(f.animator->triggerSet("hop"));
    // There is no layer 7, so the getters answer with 0 and an empty name instead of reading past
    // the layers.
    EXPECT_FLOAT_EQ(f.animator->getLayerWeight(7), 0.f);
    EXPECT_EQ(f.animator->currentState(7), "");
}

}  // namespace
