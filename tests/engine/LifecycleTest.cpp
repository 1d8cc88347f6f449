// The behaviour lifecycle and the frame order that every game component relies on.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::GameObject;

// Global so that recorders can write to it without a pointer to the test. The order of entries
// across objects is what the tests compare.
std::vector<std::string> journal;

// Writes every callback it receives to the journal as "name.callback".
class Recorder : public engine::Behaviour {
public:
    // The default empty id lets addComponent build a recorder without arguments.
    explicit Recorder(std::string id = {}) : id_(std::move(id)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    // Without an id the object's name is looked up at the time of the call, so a copy is logged
    // under its own name, such as "e(Clone)".
    void note(const char* what) { journal.push_back((id_.empty() ? name() : id_) + "." + what); }
    std::string id_;
};

// Classes with only some of the per-pass hooks, one deriving from the other.
class UpdatesOnly : public engine::Behaviour {
public:
    void update() override { journal.push_back(name() + ".update"); }
};
// Inherits update and adds lateUpdate, so hooks that come from a base class have to be found as
// well.
class LateToo : public UpdatesOnly {
public:
    void lateUpdate() override { journal.push_back(name() + ".lateUpdate"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The journal outlives each fixture, so entries left by an earlier test must go before the
    // next one begins.
    void SetUp() override { journal.clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, SceneWakesEveryObjectInCreationOrderBeforeAnyStart) {
    engine.loadSceneFrom("Test", [] {
        GameObject::create("a").addComponent<Recorder>();
        GameObject::create("b").addComponent<Recorder>();
    });
    // Awake and onEnable run as a pair for one object before the next object's turn, and they are
    // done when the load returns. Start waits for the first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.onEnable", "b.awake", "b.onEnable"}));
    journal.clear();
    // A frame of 0.02 s is exactly one fixed step, which is why fixedUpdate appears once per
    // object.
    engine.frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "b.start", "a.fixedUpdate", "b.fixedUpdate", "a.update",
                                                 "b.update", "a.lateUpdate", "b.lateUpdate"}));
}

// The journal's entries for one callback, as the names that received it, in order.
std::vector<std::string> callsOf(const std::string& callback) {
    std::vector<std::string> names;
    for (const std::string& entry : journal) {
        // Splits at the last dot, so an object name may contain dots itself.
        const auto dot = entry.rfind('.');
        if (entry.compare(dot + 1, std::string::npos, callback) == 0) names.push_back(entry.substr(0, dot));
    }
    return names;
}

TEST_F(LifecycleTest, EachPassRunsLowerExecutionOrdersFirstAndOneOrderInCreationOrder) {
    struct EarlyRecorder : Recorder {  // a class that asks for its place
        // Set in the constructor, so the order is known before the component's first pass.
        EarlyRecorder() { setExecutionOrder(engine::ExecutionPhase::Input); }
    };
    auto& a = GameObject::create("a").addComponent<Recorder>();
    GameObject::create("b").addComponent<EarlyRecorder>();
    GameObject::create("c").addComponent<Recorder>();
    GameObject::create("d").addComponent<Recorder>().setExecutionOrder(engine::ExecutionPhase::Presentation);
    auto& e = GameObject::create("e").addComponent<EarlyRecorder>();
    engine.frame(0.02f);
    // Creation order is a to e. The Input phase brings b and e to the front, the default order
    // keeps a and c in the middle, and Presentation puts d last.
    const std::vector<std::string> byOrder{"b", "e", "a", "c", "d"};
    EXPECT_EQ(callsOf("start"), (std::vector<std::string>{"a", "b", "c", "d", "e"}));  // starts keep creation order
    EXPECT_EQ(callsOf("fixedUpdate"), byOrder);
    EXPECT_EQ(callsOf("update"), byOrder);
    EXPECT_EQ(callsOf("lateUpdate"), byOrder);

    // A later change re-sorts; a copy keeps its original's order and counts as created last.
    a.setExecutionOrder(static_cast<int>(engine::ExecutionPhase::Presentation) + 1);
    // The copy takes over the Input order, so it runs before c and d although it was created last;
    // within that order it comes after b and e.
    engine::instantiate(e.gameObject(), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    journal.clear();
    engine.frame(0.02f);
    const std::vector<std::string> reordered{"b", "e", "e(Clone)", "c", "d", "a"};
    EXPECT_EQ(callsOf("fixedUpdate"), reordered);
    EXPECT_EQ(callsOf("update"), reordered);
    EXPECT_EQ(e.executionOrder(), static_cast<int>(engine::ExecutionPhase::Input));
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenAndReactivationDoesNotWakeAgain) {
    auto& parent = GameObject::create("parent");
    auto& child = GameObject::create("child", &parent.transform());
    child.addComponent<Recorder>();
    // Gets awake and start out of the way, so the journal below holds only the effects of
    // switching the parent.
    engine.frame(0.01f);
    journal.clear();

    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The second 0.01 s frame completes a 0.02 s fixed step while the child is inactive. The third
    // frame starts a new step, so no fixedUpdate appears in the expected list.
    engine.frame(0.01f);
    parent.setActive(true);
    engine.frame(0.01f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"child.onDisable", "child.onEnable", "child.update", "child.lateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstActivated) {
    auto& obj = GameObject::create("late");
    // Must come before addComponent: on an active object the component would wake as soon as it
    // was added.
    obj.setActive(false);
    obj.addComponent<Recorder>();
    engine.frame(0.01f);
    EXPECT_TRUE(journal.empty());
    obj.setActive(true);
    engine.frame(0.01f);
    // The two 0.01 s frames together fill one fixed step, so fixedUpdate runs in this frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.awake", "late.onEnable", "late.start", "late.fixedUpdate",
                                                 "late.update", "late.lateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdatesAndStartsWhenEnabled) {
    auto& obj = GameObject::create("b");
    auto& r = obj.addComponent<Recorder>();
    // Adding the component to an active object has already run awake and onEnable, so this call
    // adds onDisable. Start has not run and stays pending until the behaviour is enabled.
    r.setEnabled(false);
    engine.frame(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.awake", "b.onEnable", "b.onDisable"}));
    journal.clear();
    r.setEnabled(true);
    engine.frame(0.01f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"b.onEnable", "b.start", "b.fixedUpdate", "b.update", "b.lateUpdate"}));
}

TEST_F(LifecycleTest, ABehaviourGetsTheHooksItsClassHasEveryFrameAndNoOthers) {
    GameObject::create("u").addComponent<UpdatesOnly>();
    GameObject::create("l").addComponent<LateToo>();
    GameObject::create("r").addComponent<Recorder>();
    // Uses up the one-time awake, onEnable and start calls, leaving only what repeats in the
    // journal.
    engine.frame(0.02f);
    journal.clear();
    for (int i = 0; i < 2; ++i) engine.frame(0.02f);
    // Within a pass the objects keep their creation order u, l, r, and a class without a hook
    // leaves no entry for it.
    const std::vector<std::string> frame{"r.fixedUpdate", "u.update",     "l.update",
                                         "r.update",      "l.lateUpdate", "r.lateUpdate"};
    std::vector<std::string> two = frame;
    two.insert(two.end(), frame.begin(), frame.end());
    EXPECT_EQ(journal, two);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndRefReadsNull) {
    auto& obj = GameObject::create("gone");
    obj.addComponent<Recorder>();
    // Becomes null when its object is destroyed. The plain reference obj does not, so it must not
    // be used after the second frame.
    engine::Ref<GameObject> ref(obj);
    engine.frame(0.01f);
    journal.clear();

    engine::destroy(obj);
    EXPECT_TRUE(ref);  // still there until the frame ends
    engine.frame(0.01f);
    EXPECT_FALSE(ref);
    // This frame's callbacks still ran; the object went when the frame ended.
    EXPECT_EQ(journal, (std::vector<std::string>{"gone.fixedUpdate", "gone.update", "gone.lateUpdate", "gone.onDisable",
                                                 "gone.onDestroy"}));
}

TEST_F(LifecycleTest, DestroyImmediateDuringUpdateStopsTheVictimsCallbacksAtOnce) {
    struct Killer : engine::Behaviour {
        // Held as a Ref so that the check in update turns false once the victim is gone; a raw
        // pointer would dangle on the next frame.
        engine::Ref<GameObject> victim;
        void update() override {
            if (victim) engine::destroyImmediate(*victim);
        }
    };
    auto& k = GameObject::create("killer").addComponent<Killer>();
    auto& v = GameObject::create("victim");
    v.addComponent<Recorder>();
    k.victim = v;
    engine.frame(0.01f);  // victim destroyed in killer's update, before its own
    EXPECT_FALSE(k.victim);
    // Start is listed because starts finish before the first update. There is no fixedUpdate, as
    // 0.01 s is less than a step, and neither update nor lateUpdate reaches the victim.
    EXPECT_EQ(journal, (std::vector<std::string>{"victim.awake", "victim.onEnable", "victim.start", "victim.onDisable",
                                                 "victim.onDestroy"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    struct Counter : engine::Behaviour {
        int fixed = 0, updates = 0;
        float lastDelta = -1;
        void fixedUpdate() override {
            ++fixed;
            // Inside a fixed step deltaTime is the step length, not the 0.01 s of the frame around
            // it.
            EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.02f);
        }
        void update() override {
            ++updates;
            lastDelta = engine::Time::deltaTime();
        }
    };
    auto& c = GameObject::create("c").addComponent<Counter>();
    engine.run(1.0f, 0.01f);  // 100 frames of 0.01 s
    // One second in steps of 0.02 s makes 50.
    EXPECT_EQ(c.fixed, 50);

    engine::Time::setTimeScale(0);
    engine.run(1.0f, 0.01f);
    EXPECT_EQ(c.fixed, 50);
    // Updates go on while time stands still: 100 frames before and 100 now, the latter with a
    // delta of zero.
    EXPECT_EQ(c.updates, 200);
    EXPECT_FLOAT_EQ(c.lastDelta, 0);

    engine::Time::setTimeScale(0.5f);
    engine.run(1.0f, 0.01f);
    // At half speed one real second is 0.5 s of game time, which adds 25 steps.
    EXPECT_EQ(c.fixed, 75);
}

TEST_F(LifecycleTest, AFrameIsCappedAtAThirdOfASecond) {
    engine.frame(5.0f);
    // Uncapped, five seconds would ask for 250 fixed steps in one frame; the cap leaves room for
    // 16. The unscaled delta still reports the full length. The expected time holds only if the
    // scale is 1 at the start, not the 0.5 set in the test above.
    EXPECT_NEAR(engine::Time::time(), 0.3333f, 1e-4);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 5.0f);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveASceneLoad) {
    engine::SceneRegistry::add("First", [] {
        auto& keep = GameObject::create("Engine");
        keep.addComponent<Recorder>();
        engine::dontDestroyOnLoad(keep);
        GameObject::create("local").addComponent<Recorder>();
    });
    engine::SceneRegistry::add("Second", [] { GameObject::create("other"); });
    // Takes effect at once, unlike SceneManager::loadScene below, which only requests the change.
    // The assertion stops the test here because the rest needs this scene.
    ASSERT_TRUE(engine.loadSceneNow("First"));
    engine.frame(0.01f);
    journal.clear();

    ASSERT_TRUE(engine::SceneManager::loadScene("Second"));
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "First");  // at the end of the frame
    engine.frame(0.01f);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Second");
    EXPECT_NE(GameObject::find("Engine"), nullptr);
    EXPECT_EQ(GameObject::find("local"), nullptr);
    // The local object must be told of its destruction, not just vanish, while the persistent one
    // must hear nothing.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "local.onDestroy"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "Engine.onDestroy"), journal.end());
    // An unregistered name is refused at the request, so a caller can react without waiting for
    // the frame to end.
    EXPECT_FALSE(engine::SceneManager::loadScene("NoSuchScene"));
}

TEST_F(LifecycleTest, InstantiateCopiesTheTreeAndNamesTheCopy) {
    struct Speed : engine::Behaviour {
        float value = 0;
    };
    auto& original = GameObject::create("Bike");
    original.setTag("Enemy");
    original.addComponent<Speed>().value = 7;
    GameObject::create("wheel", &original.transform()).transform().setLocalPosition({0, 0, 1});

    // glm's quaternion constructor takes w first, so this is the identity rotation.
    auto& copy = engine::instantiate(original, {10, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.name(), "Bike(Clone)");
    EXPECT_EQ(copy.tag(), "Enemy");
    // The 7 was set on the original after construction; a component that was merely built anew
    // would show 0.
    EXPECT_FLOAT_EQ(copy.getComponent<Speed>()->value, 7);
    ASSERT_NE(copy.transform().find("wheel"), nullptr);
    // Shows that the child hangs under the copy: with no rotation, its local offset of 1 along z
    // leaves x at the copy's 10.
    EXPECT_NEAR(copy.transform().find("wheel")->position().x, 10, 1e-5);
    EXPECT_NE(copy.getComponent<Speed>(), original.getComponent<Speed>());
}

TEST_F(LifecycleTest, FindingByNameTagAndPathSeesOnlyActiveObjectsInCreationOrder) {
    auto& a = GameObject::create("rider");
    a.setTag("Enemy");
    auto& b = GameObject::create("rider2");
    b.setTag("Enemy");
    auto& hidden = GameObject::create("rider3");
    hidden.setTag("Enemy");
    hidden.setActive(false);
    auto& root = GameObject::create("bike");
    GameObject::create("wheels", &root.transform());
    GameObject::create("front", root.transform().find("wheels"));

    // The third rider carries the tag too but is inactive, so it is left out.
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&a, &b}));
    EXPECT_EQ(GameObject::findWithTag("Enemy"), &a);
    EXPECT_EQ(GameObject::find("rider3"), nullptr);
    EXPECT_NE(GameObject::find("bike/wheels/front"), nullptr);
    // A path given to a transform starts below it and leaves out its own name, while the global
    // find also reaches a nested object by its bare name.
    EXPECT_EQ(root.transform().find("wheels/front"), &GameObject::find("front")->transform());
    EXPECT_EQ(root.transform().find("wheels/rear"), nullptr);
}

}  // namespace
