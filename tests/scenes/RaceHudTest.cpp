// The race HUD on the real track, laid out for phones and tablets: nothing covers the whole
// screen during the race, the chips never overlap and stay on screen, the controls are where
// the scripts and the input expect them, the minimap shows inside its frame, and the nitro
// button shows its meter and the stored boosts.
#include "../race/PictureWindow.h"
#include "../race/RaceFixture.h"

#include "bike/Autopilot.h"
#include "bike/ClickScript.h"
#include "bike/Power_Player.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMeshBuilder.h"
#include "race/MinimapViewport.h"

#include <cstdlib>
#include <filesystem>

namespace {

using engine::GameObject;
using engine::ui::Rect;

class RaceHudTest : public racetest::RaceFixture {
protected:
    /// Lays the HUD out for a screen of w x h pixels and runs a frame (the race is on).
    void layOut(int w, int h) {
        engine.input().setScreenSize(w, h);
        builder.build(w, h);
        engine.frame(1.f / 60.f);
        builder.build(w, h);
    }
    static bool overlap(const Rect& a, const Rect& b) {
        return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
    }
    engine::ui::UiMeshBuilder builder;
};

TEST_F(RaceHudTest, NoGraphicCoversAQuarterOfTheScreenWhileRacing) {
    layOut(1280, 720);
    const auto* canvas = GameObject::find("Canvas")->getComponent<engine::ui::Canvas>();
    int drawn = 0;
    canvas->forEachInDrawOrder([&](GameObject& o, const Rect& rect, const glm::mat3& toScreen) {
        auto* g = o.getComponent<engine::ui::Graphic>();
        if (!g || !g->enabled()) return;
        ++drawn;
        const Rect px = engine::ui::RectTransform::boundsOnScreen(rect, toScreen);
        EXPECT_LT(px.width() * px.height(), 0.25f * 1280 * 720) << o.name();
    });
    EXPECT_GT(drawn, 40);
}

TEST_F(RaceHudTest, OnPhonesAndTabletsTheChipsStayOnScreenAndApart) {
    for (auto [w, h] : {std::pair{2400, 1080}, std::pair{1280, 720}, std::pair{1024, 768}, std::pair{800, 480}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        layOut(w, h);
        const Rect screen{{0, 0}, {static_cast<float>(w), static_cast<float>(h)}};
        std::vector<std::pair<std::string, Rect>> chips;
        for (engine::Transform* c : GameObject::find("RaceReadouts")->transform().children()) {
            if (!c->gameObject().activeSelf()) continue;
            const Rect r = c->gameObject().getComponent<engine::ui::RectTransform>()->screenRect();
            EXPECT_TRUE(screen.contains(r.min) && screen.contains(r.max())) << c->gameObject().name();
            for (const auto& [name, other] : chips)
                EXPECT_FALSE(overlap(r, other)) << c->gameObject().name() << " / " << name;
            chips.emplace_back(c->gameObject().name(), r);
        }
        // The thumb buttons stay big enough to hit: at least an eighth of the screen's height.
        for (const char* handler : {"NitroButton", "ReverseButton"})
            EXPECT_GE(GameObject::find(handler)->getComponent<engine::ui::RectTransform>()->screenRect().height(),
                      0.125f * static_cast<float>(h));
    }
}

TEST_F(RaceHudTest, TheControlsCarryTheHandlersTheInputAndTheScriptsUse) {
    std::vector<engine::ui::Button*> buttons;
    GameObject::find("Canvas")->getComponentsInChildren<engine::ui::Button>(buttons, true);
    std::vector<std::string> handlers;
    for (auto* b : buttons) handlers.push_back(b->handler());
    for (const char* wanted : {"NitroButton", "ReverseButton", "CallPause", "WV_Btn", "Restart", "GotoHome",
                               "CallGamePlayResume", "RestartBike"})
        EXPECT_NE(std::find(handlers.begin(), handlers.end(), wanted), handlers.end()) << wanted;
}

TEST_F(RaceHudTest, TheMinimapDrawsInsideItsFrameAndOnlyThere) {
    layOut(2400, 1080);
    auto* frame = GameObject::find("MiniMap");
    auto* viewport = frame->getComponent<race::MinimapViewport>();
    const glm::ivec4 px = viewport->camera->pixelRect(2400, 1080);
    const Rect r = frame->getComponent<engine::ui::RectTransform>()->screenRect();
    EXPECT_NEAR(px.x, r.min.x, 1.f);
    EXPECT_NEAR(px.y, r.min.y, 1.f);
    EXPECT_NEAR(px.z, r.width(), 1.f);
    EXPECT_NEAR(px.w, r.height(), 1.f);
    EXPECT_TRUE(viewport->camera->enabled);
    // The race camera leaves the ribbon hanging over the course to the minimap.
    auto* race = GameObject::find("RaceCamera")->getComponent<engine::Camera>();
    EXPECT_FALSE(race->seesLayer(race::kMinimapLayer));
    EXPECT_TRUE(race->seesLayer(0));
    EXPECT_EQ(viewport->camera->cullingMask, 1u << race::kMinimapLayer);
}

TEST_F(RaceHudTest, TheCountdownGaugeFillsOnceASecond) {
    runSeconds(0.6f);  // half a second into the first step
    auto* base = manager().timeImage_base->transform().find("base");
    ASSERT_NE(base, nullptr);
    auto* gauge = base->gameObject().getComponent<engine::ui::Image>();
    EXPECT_EQ(gauge->type(), engine::ui::ImageType::Filled);
    EXPECT_NEAR(gauge->fillAmount(), 0.5f, 0.05f);
}

class NitroMeterTest : public RaceHudTest {
protected:
    void SetUp() override {
        RaceHudTest::SetUp();
        runSeconds(4.5f);  // the countdown is over
        ASSERT_EQ(shell::tarnwell_engine::gameStatus, shell::GameState::gamePlay);
        button = GameObject::find("NitroButton");
        nitro = button->getComponent<bike::ClickScript>();
        ring = button->transform().find("NitroMeter/Fill")->gameObject().getComponent<engine::ui::Image>();
        badge = &button->transform().find("Booster")->gameObject();
        boosts = player().getComponent<bike::Power_Player>();
    }
    /// A thumb on the button, as the input layer delivers it.
    void hold(bool down) {
        const glm::vec2 at = engine::ui::EventSystem::screenCenterOf(*button);
        engine.input().injectTouch(3, down ? engine::TouchPhase::Began : engine::TouchPhase::Ended, at);
        engine.frame(1.f / 60.f);
    }
    std::string badgeText() const {
        return badge->transform().find("boost_text")->gameObject().getComponent<engine::ui::Text>()->text();
    }

    GameObject* button = nullptr;
    bike::ClickScript* nitro = nullptr;
    engine::ui::Image* ring = nullptr;
    GameObject* badge = nullptr;
    bike::Power_Player* boosts = nullptr;
};

TEST_F(NitroMeterTest, TheRingFollowsTheMeterAsTheNitroBurnsAndRecovers) {
    EXPECT_EQ(ring->type(), engine::ui::ImageType::Filled);
    EXPECT_EQ(ring->fillAmount(), 1.f);
    hold(true);
    ASSERT_TRUE(bike::ClickScript::nitroPressed);
    for (float burnt : {2.f, 4.f}) {  // 0.2 a second
        runSeconds(2.f);
        EXPECT_NEAR(nitro->clickMeterFill, 1.f - 0.2f * burnt, 0.02f) << burnt;
        EXPECT_EQ(ring->fillAmount(), nitro->clickMeterFill) << burnt;
    }
    EXPECT_EQ(ring->color(), engine::ui::style::kWarn);  // little left
    hold(false);
    runSeconds(5.f);  // 0.04 a second back
    EXPECT_NEAR(nitro->clickMeterFill, 0.4f, 0.02f);
    EXPECT_EQ(ring->fillAmount(), nitro->clickMeterFill);
    EXPECT_EQ(ring->color(), engine::ui::style::kCyan);
}

TEST_F(NitroMeterTest, TheBadgeShowsTheStoredBoostsOnlyWhileThereAreAny) {
    EXPECT_FALSE(badge->activeSelf());
    boosts->Boost_count = 2;
    engine.frame(1.f / 60.f);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(badgeText(), "2");

    hold(true);
    runSeconds(5.2f);  // the meter empties and a stored boost fills it again
    EXPECT_EQ(ring->fillAmount(), 1.f);
    EXPECT_EQ(badgeText(), "1");
    hold(false);

    boosts->Boost_count = 0;
    engine.frame(1.f / 60.f);
    EXPECT_FALSE(badge->activeSelf());
}

// Pictures of the HUD with the nitro burning and two stored boosts, at a laptop's and two
// phones' sizes, to look at:
//   ZORVIK_HUD_SHOTS=/tmp/shots zorvik_tests --gtest_filter='NitroMeterShot*'
class NitroMeterShot : public NitroMeterTest {};

TEST_F(NitroMeterShot, WritesTheHudWithTheNitroBurningAsPng) {
    const char* dir = std::getenv("ZORVIK_HUD_SHOTS");
    if (!dir) GTEST_SKIP() << "set ZORVIK_HUD_SHOTS=directory to render the HUD";
    std::filesystem::create_directories(dir);
    GameObject::find("gameScenario")->getComponent<bike::Autopilot>()->setEnabled(true);
    runSeconds(3.f);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{1600, 720}}) {
        racetest::PictureWindow window(engine, w, h);
        ASSERT_TRUE(window.open());
        boosts->Boost_count = 2;
        nitro->clickMeterFill = 1.f;
        engine.frame(1.f / 60.f);  // laid out for this screen before the thumb goes down
        hold(true);
        runSeconds(2.5f);
        const std::string name = std::string(dir) + "/nitro-" + std::to_string(w) + "x" + std::to_string(h);
        EXPECT_TRUE(window.write(name + ".png"));
        hold(false);
    }
}

TEST_F(RaceHudTest, TheResultClearsTheRaceChipsAndTheMinimapAway) {
    layOut(1280, 720);
    manager().startTimer = 0.f;
    manager().canStartCountDown = true;
    engine.frame(1.f / 60.f);
    engine.frame(1.f / 60.f);
    EXPECT_TRUE(manager().loosePanel->activeInHierarchy());
    EXPECT_FALSE(manager().bikeSpeedText->gameObject().activeInHierarchy());
    auto* map = GameObject::find("MiniMapCamera");
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->getComponent<engine::Camera>()->enabled);
}

}  // namespace

// On a desktop the two pedal hints name the pedal keys as bound, and light in turn once the race
// is on until the player has pedalled in turn; then they point at the half to press next.
class PedalHintTest : public RaceHudTest {
protected:
    void SetUp() override {
        engine.prefs().setString("KeyBinding_PedalLeft", "s");
        buildRace();
    }
    static GameObject& hint(const char* side) {
        return GameObject::find("Canvas/RaceReadouts")->transform().find(side)->gameObject();
    }
    static std::string keyOn(const char* side) {
        return hint(side).transform().find("Key")->gameObject().getComponent<engine::ui::Text>()->text();
    }
    void tap(engine::Key k) {
        engine.input().injectKey(k, true);
        runSeconds(0.05f);
        engine.input().injectKey(k, false);
        runSeconds(0.05f);
    }
};

TEST_F(PedalHintTest, TheHintsNameTheBoundKeysAndLightInTurnUntilThePlayerPedalsInTurn) {
    engine.frame(1.f / 60.f);
    EXPECT_EQ(keyOn("pedalHintLeft"), "S");
    EXPECT_EQ(keyOn("pedalHintRight"), "C");
    EXPECT_FALSE(hint("pedalHintLeft").activeSelf());  // nothing during the countdown
    runSeconds(4.5f);
    int leftLit = 0, rightLit = 0;
    for (int i = 0; i < 40; ++i) {
        runSeconds(0.1f);
        leftLit += hint("pedalHintLeft").activeSelf();
        rightLit += hint("pedalHintRight").activeSelf();
    }
    EXPECT_GT(leftLit, 10);
    EXPECT_GT(rightLit, 10);
    for (engine::Key k : {engine::Key::S, engine::Key::C, engine::Key::S, engine::Key::C}) tap(k);
    runSeconds(3.f);  // no more alternating: the left half is the one to press next
    EXPECT_TRUE(hint("pedalHintLeft").activeSelf());
    EXPECT_FALSE(hint("pedalHintRight").activeSelf());
}
