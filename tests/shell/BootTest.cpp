// Boot: the splash, the privacy notice shown until it is accepted once, and the persistent
// objects that exist exactly once however often the boot scene is built.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "platform/DesktopHost.h"
#include "scenes/Scenes.h"
#include "shell/DontDestroy.h"
#include "shell/LoadingScript.h"
#include "shell/tarnwell_engine.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using engine::GameObject;
using shell::tarnwell_engine;

// Step length for each frame() and run() call here, so run(0.9f, kFrame) comes to about 54 frames.
constexpr float kFrame = 1.f / 60.f;

// The caller owns the engine and so decides when it ends, which lets a test close one and open
// another on the same profile. A failed load is recorded but does not stop the test, and the
// engine is returned either way.
std::unique_ptr<engine::Engine> bootWith(const std::string& profile) {
    engine::EngineConfig c;
    c.profilePath = profile;
    auto e = std::make_unique<engine::Engine>(c);
    scenes::registerScenes();
    EXPECT_TRUE(e->loadSceneNow(scenes::kBootScene));
    return e;
}

// Casting to a reference throws std::bad_cast when the current host is of another type, so there
// is no null to check for.
const platform::DesktopHost& host() {
    return dynamic_cast<const platform::DesktopHost&>(platform::HostActivity::ctx());
}

// Looks in both the persistent and the active scene, since a duplicate could sit in either, and
// counts two components on one object as two.
template <typename T>
int countEverywhere(engine::Engine& e) {
    int n = 0;
    for (const engine::Scene* scene : {&e.persistentScene(), &e.activeScene()})
        for (const auto& o : scene->objects()) n += static_cast<int>(o->getComponents<T>().size());
    return n;
}

int objectsNamed(engine::Engine& e, const std::string& name) {
    int n = 0;
    for (const engine::Scene* scene : {&e.persistentScene(), &e.activeScene()})
        for (const auto& o : scene->objects()) n += o->name() == name;
    return n;
}

TEST(BootTest, TheFirstStartWaitsOnThePrivacyNoticeAndALaterStartGoesStraightToTheMenu) {
    // The process id keeps test processes running at the same time off each other's file.
    const std::string profile =
        (std::filesystem::temp_directory_path() / ("zorvik-boot-" + std::to_string(::getpid()) + ".db")).string();
    // A file left by an earlier run could already hold the acceptance, and the notice would then
    // not appear.
    std::filesystem::remove(profile);
    {
        auto e = bootWith(profile);
        // Three seconds is well past the splash's one, so still being in the boot scene is down to
        // the notice.
        e->run(3.f, kFrame);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), scenes::kBootScene);  // it waits
        ASSERT_TRUE(tarnwell_engine::instance && tarnwell_engine::instance->Privacy_prompt);
        EXPECT_TRUE(tarnwell_engine::instance->Privacy_prompt->activeInHierarchy());
        EXPECT_EQ(tarnwell_engine::gameStatus, shell::GameState::defaultState);
        EXPECT_FALSE(tarnwell_engine::isnotification_block);
        EXPECT_FALSE(e->prefs().hasKey("Privacy"));

        engine::ui::Button* accept = engine::ui::EventSystem::findButtonByHandler("Privacy_ok_btn");
        ASSERT_NE(accept, nullptr);
        ASSERT_TRUE(accept->click());
        EXPECT_FALSE(tarnwell_engine::instance->Privacy_prompt->activeSelf());
        e->frame(kFrame);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "Orvel_MainMenu");
        EXPECT_EQ(e->prefs().getInt("Privacy"), 1);
    }
    // The first engine has ended with its block, so after this reset the acceptance can reach the
    // second start only through the profile file.
    engine::resetProcessState();
    {
        auto e = bootWith(profile);
        e->frame(kFrame);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "Orvel_MainMenu");
        EXPECT_EQ(engine::ui::EventSystem::findButtonByHandler("Privacy_ok_btn"), nullptr);
    }
    std::filesystem::remove(profile);
}

TEST(BootTest, TheSplashCoversTheFirstSecondEvenWhenTheMenuOpensAtOnce) {
    engine::Engine e;
    // Set before the boot scene loads, so that the first frame already moves on to the menu.
    e.prefs().setInt("Privacy", 1);
    scenes::registerScenes();
    ASSERT_TRUE(e.loadSceneNow(scenes::kBootScene));
    e.frame(kFrame);
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "Orvel_MainMenu");
    // With the frame above this makes about 0.92 s, just short of the splash's second; the 0.2 s
    // further down brings it to about 1.12 s, just past it.
    e.run(0.9f, kFrame);
    EXPECT_TRUE(host().splashVisible());
    EXPECT_NE(GameObject::find("Splash"), nullptr);  // our stand-in for the host's splash

    e.run(0.2f, kFrame);
    EXPECT_FALSE(host().splashVisible());
    EXPECT_EQ(GameObject::find("Splash"), nullptr);
    e.run(3.f, kFrame);
    EXPECT_EQ(host().splashHideCalls(), 1);
}

TEST(BootTest, ReloadingTheBootSceneLeavesOneBootControllerAndOneLoadingScreen) {
    engine::Engine e;
    scenes::registerScenes();
    ASSERT_TRUE(e.loadSceneNow(scenes::kBootScene));
    e.frame(kFrame);
    // Kept to compare identity after the reload: a count of one would also hold if the copy had
    // replaced the original.
    tarnwell_engine* first = tarnwell_engine::instance.get();
    GameObject* engineObject = GameObject::find("Engine");
    ASSERT_TRUE(first && engineObject);

    ASSERT_TRUE(engine::SceneManager::loadScene(scenes::kBootScene));
    e.run(0.5f, kFrame);
    EXPECT_EQ(countEverywhere<tarnwell_engine>(e), 1);
    EXPECT_EQ(countEverywhere<shell::LoadingScript>(e), 1);
    EXPECT_EQ(objectsNamed(e, "Engine"), 1);
    EXPECT_EQ(tarnwell_engine::instance.get(), first);
    EXPECT_EQ(GameObject::find("Engine"), engineObject);
    EXPECT_EQ(shell::DontDestroy::instance.get(), engineObject->getComponent<shell::DontDestroy>());
    EXPECT_NE(engineObject->transform().find("loadingScreen"), nullptr);
    // About 1.5 s in total. A splash routine begun by the reload near 0.03 s would have ended near
    // 1.03 s and raised the count to two.
    e.run(1.f, kFrame);
    EXPECT_EQ(host().splashHideCalls(), 1);  // the copy never started a splash routine of its own
}

}  // namespace
