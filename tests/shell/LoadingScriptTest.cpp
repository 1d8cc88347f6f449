// The loading screen: every scene change behind it takes 1 s, about 100 frames of bar and
// 2 s more, and ends with exactly one callStart for the new scene.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "platform/DesktopHost.h"
#include "scenes/screens/BootScene.h"
#include "shell/LoadingScript.h"
#include "shell/LoopMotion.h"
#include "shell/PlayerPrefsScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::GameObject;
using shell::LoadingScript;

// The fixed step for all runs here, so engine time moves in whole frames and each time limit can
// allow a few frames of slack.
constexpr float kFrame = 1.f / 60.f;

// Stands for a scene's listener (the menu, the track intro): notes when callStart came.
struct StartListener : engine::Behaviour {
    // Static, because the listeners die with their scenes while the tests read the record
    // afterwards.
    static std::vector<std::string> heard;  // the active scene at each callStart
    static std::vector<double> times;
    engine::Subscription sub;
    void awake() override {
        // The subscription is held by the component: after a scene change only the new scene's
        // listener may hear callStart, so it has to end with its owner.
        sub = LoadingScript::callStart.subscribe([] {
            heard.push_back(engine::SceneManager::activeSceneName());
            times.push_back(engine::Time::unscaledTime());
        });
    }
};
std::vector<std::string> StartListener::heard;
std::vector<double> StartListener::times;

void listeningScene() { GameObject::create("Listener").addComponent<StartListener>(); }

class LoadingScriptTest : public ::testing::Test {
protected:
    // The statics outlive a test, so they are emptied first. Both scenes must be registered before
    // any load by name, and Boot must come before LoadFrom because it builds the persistent
    // objects that hold the loading screen.
    void SetUp() override {
        StartListener::heard.clear();
        StartListener::times.clear();
        engine::SceneRegistry::add("LoadFrom", listeningScene);
        engine::SceneRegistry::add("LoadTo", listeningScene);
        engine::SceneRegistry::add("Quiet", [] { GameObject::create("Nothing"); });
        e.loadSceneFrom("Boot", scenes::buildPersistentObjects);
        ASSERT_TRUE(e.loadSceneNow("LoadFrom"));
    }

    // Looked up afresh on each call. Both finds are dereferenced unchecked, so Boot must have run.
    GameObject& screen() { return GameObject::find("Engine")->transform().find("loadingScreen")->gameObject(); }
    float barFill() { return LoadingScript::loadingScript->loadingBar->fillAmount(); }

    engine::Engine e;
};

TEST_F(LoadingScriptTest, ASceneChangeTakesThreeSecondsPlusAHundredFramesAndRaisesCallStartOnce) {
    // Set to true so that the false expected after the click can only come from ClickAsync.
    LoadingScript::callUpdate = true;
    e.run(0.5f, kFrame);
    const double asked = engine::Time::unscaledTime();
    shell::PlayerPrefsScript::ClickAsync("LoadTo");
    EXPECT_FALSE(LoadingScript::callUpdate);
    EXPECT_EQ(LoadingScript::level, "LoadTo");
    EXPECT_TRUE(screen().activeInHierarchy());
    EXPECT_EQ(barFill(), 0.f);

    // Negative means not seen yet. If the scene never changes, the difference taken below is
    // negative and fails the lower limit.
    double sceneChanged = -1;
    // Frames run one at a time to catch the moments of both events. The 10 s limit ends the loop
    // if callStart never comes, and the assertion after it then stops the test before times[0] is
    // read.
    while (StartListener::times.empty() && engine::Time::unscaledTime() < asked + 10) {
        e.frame(kFrame);
        if (sceneChanged < 0 && engine::SceneManager::activeSceneName() == "LoadTo")
            sceneChanged = engine::Time::unscaledTime();
    }
    ASSERT_EQ(StartListener::heard, std::vector<std::string>{"LoadTo"});  // the old scene's listener is gone
    // The small tolerance absorbs rounding in the summed frame times; the upper limit allows the
    // change to land up to two frames late.
    EXPECT_GE(sceneChanged - asked, 1.0 - 1e-4);
    EXPECT_LT(sceneChanged - asked, 1.0 + 2 * kFrame);
    const double took = StartListener::times[0] - asked;
    // 1 s before the change, the bar's frames, then 2 s: with 100 fill frames at 1/60 s this is 3
    // + 1.67, about 4.67 s.
    const double least = 3.0 + LoadingScript::kFillFrames * kFrame;
    EXPECT_GE(took, least - 1e-4);
    EXPECT_LT(took, least + 4 * kFrame);
    EXPECT_EQ(barFill(), 1.f);
    EXPECT_EQ(LoadingScript::level, "");

    // Six more seconds outlast another whole sequence, so a repeated callStart would show up as a
    // second entry.
    e.run(6.f, kFrame);
    EXPECT_EQ(StartListener::heard.size(), 1u);
    EXPECT_TRUE(screen().activeInHierarchy());  // up until a listener hides it
}

TEST_F(LoadingScriptTest, AScreenShownWithNoLevelFillsItsBarAndRaisesCallStartWithoutASceneChange) {
    scenes::coverDirectStart();  // what the game does for a scene opened directly
    // An unset level means no scene was asked for; after the sequence it is an empty string
    // instead, as checked below.
    EXPECT_FALSE(LoadingScript::level.has_value());
    EXPECT_TRUE(screen().activeInHierarchy());
    e.run(5.f, kFrame);
    EXPECT_EQ(StartListener::heard, std::vector<std::string>{"LoadFrom"});
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "LoadFrom");
    EXPECT_EQ(LoadingScript::level, "");
    // The cast is to a reference, so a host of another type throws and fails the test.
    EXPECT_FALSE(dynamic_cast<const platform::DesktopHost&>(platform::HostActivity::ctx()).splashVisible());
}

TEST_F(LoadingScriptTest, AScreenNobodyWaitsForIsNotShownForASceneOpenedDirectly) {
    // Quiet creates no StartListener, and loading it removes LoadFrom's, so nothing is subscribed
    // to callStart when the cover is asked for.
    ASSERT_TRUE(e.loadSceneNow("Quiet"));
    scenes::coverDirectStart();
    EXPECT_FALSE(screen().activeSelf());
}

TEST_F(LoadingScriptTest, TheWheelsAndPedalsTurnWhileTheScreenShowsAndThePedalsStayLevel) {
    shell::PlayerPrefsScript::ClickAsync("LoadTo");
    // Half a second stays inside the first second, before the scene changes, so the screen is
    // still up.
    e.run(0.5f, kFrame);
    LoadingScript& s = *LoadingScript::loadingScript;
    for (shell::LoopMotion* loop : {s.wheel_front.get(), s.wheel_rear.get(), s.padel.get()}) {
        ASSERT_NE(loop, nullptr);
        EXPECT_TRUE(loop->isPlaying());
        // The absolute value accepts either direction of turning.
        EXPECT_GT(std::abs(loop->angle()), 30.f) << loop->gameObject().name();
    }
    // The pedal's own x axis is turned into world space; a y of 0 means it is level, although the
    // crank above it has turned by more than 30.
    for (engine::Transform* pedal : s.padel->transform().children()) {
        const glm::vec3 along = pedal->rotation() * glm::vec3(1, 0, 0);
        EXPECT_NEAR(along.y, 0.f, 1e-4f) << pedal->gameObject().name();
    }
    // Shown again later, the loops start over from their rest pose.
    s.LoadingFalse();
    s.LoadingTrue();
    // No frame runs after the screen is shown again, so the angle must be reset by the showing
    // itself and be exactly 0.
    EXPECT_EQ(s.wheel_front->angle(), 0.f);
}

// Uses no fixture, since its SetUp would build the very object that has to be absent. The level is
// still recorded.
TEST(ClickAsyncTest, WithoutTheEngineObjectNothingIsShownAndOneLineSaysWhy) {
    engine::Engine e;
    std::vector<std::string> lines;
    // Capture starts after the engine is built, so only lines logged from the click onwards are
    // counted.
    engine::LogCapture capture([&](const std::string& l) { lines.push_back(l); });
    shell::PlayerPrefsScript::ClickAsync("Orvel_MainMenu");
    EXPECT_EQ(LoadingScript::level, "Orvel_MainMenu");
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
