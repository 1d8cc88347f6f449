// The service screen as a player meets it: buying a service for cash, its countdown on the wall
// clock (moved by hand here), finishing it for stars, the reminder through the host, and what
// the screen offers a bicycle that needs no service.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/Notification_Handler.h"
#include "frontend/ServiceTime.h"
#include "frontend/Service_Animation.h"
#include "frontend/WorkshopProp.h"
#include "frontend/startScript.h"
#include "platform/DesktopHost.h"
#include "platform/WallClock.h"
#include "scenes/Scenes.h"
#include "scenes/screens/BootScene.h"
#include "shell/PlayerPrefsScript.h"
#include "shell/tarnwell_engine.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using frontend::Notification_Handler;
using frontend::Service_Animation;
using frontend::ServiceTime;
using frontend::startScript;
using std::chrono::minutes;
using std::chrono::seconds;

// Runs the engine with the menu scene loaded: a test stores wear, cash and stars in the prefs,
// opens the screen, calls methods of the menu or the screen, then reads back the prefs, the shown
// objects and the calls the host logged. Two kinds of time move apart: e.frame and e.run pass
// frame time, which drives waits and animation, while clock->advance moves the wall clock against
// which a stored end or reminder is measured. ServiceTime's conversions and the reminder handler
// are also tested directly, without opening the screen.
constexpr float kFrame = 1.f / 60.f;

class ServiceTest : public ::testing::Test {
protected:
    // The boot objects must exist before the price is set, since the price list is reached through
    // one of them, and the menu pointer is taken last, after the menu scene has loaded and run a
    // frame.
    void SetUp() override {
        // install() takes ownership of the clock, so the raw pointer is kept before the move. The
        // fixed start makes stored times predictable.
        auto owned = std::make_unique<platform::ManualClock>(platform::WallClock::TimePoint(seconds(1'798'000'000)));
        clock = owned.get();
        platform::WallClock::install(std::move(owned));
        scenes::registerScenes();
        e.loadSceneFrom("Boot", scenes::buildPersistentObjects);
        prefs().setInt("PlayerNameSetted", 1);
        // This flag is static and outlives the fixture. The test without a host sets it to true,
        // so it is reset here for whichever test runs next.
        shell::tarnwell_engine::isnotification_block = false;
        // The first bicycle with an unlock price below 100: its service costs 2000.
        shell::PlayerPrefsScript::myPlayerPrefsScript->cycleBuyAmount.cycleBuyAmounts[0] = 0;
        EXPECT_TRUE(e.loadSceneNow("Orvel_MainMenu"));
        e.frame(kFrame);
        menu = startScript::startsCriptInstance.get();
    }
    engine::Prefs& prefs() { return e.prefs(); }
    Service_Animation& screen() { return *menu->Servicepanel->getComponent<Service_Animation>(); }
    // An empty reference counts as not shown, so a missing object also satisfies
    // EXPECT_FALSE(shown(...)).
    static bool shown(const engine::Ref<engine::GameObject>& obj) { return obj && obj->activeSelf(); }
    void openScreen() {
        menu->OpenServiceFromStore(nullptr);
        e.frame(kFrame);
    }
    // Runs a second of frames so that the closing can finish; the wall clock stands still
    // meanwhile.
    void closeScreen() {
        menu->CloseServicePanel();
        e.run(1.f, kFrame);
    }
    // The cast is to a reference, so a host of another type throws std::bad_cast instead of giving
    // a null.
    const platform::DesktopHost& host() {
        return dynamic_cast<const platform::DesktopHost&>(platform::HostActivity::ctx());
    }
    std::string lastHostCall() { return host().log().calls().empty() ? "" : host().log().calls().back().name; }
    // A bicycle worn to `value` with the player holding `cash` and `stars`.
    void wornBicycle(int value, int cash = 5000, int stars = 20) {
        // Wear of 5 is low enough to be offered a service, 6 is not. The default 5000 cash covers
        // the price of 2000, and 20 stars are exactly the instant price.
        prefs().setInt("ServiceValueCycle_1", value);
        prefs().setInt("TotalCash", cash);
        prefs().setInt("TotalStar", stars);
    }

    engine::Engine e;
    platform::ManualClock* clock = nullptr;
    startScript* menu = nullptr;
};

TEST_F(ServiceTest, BuyingAServiceForANewBicycleStartsATwentyMinuteCountdownAndAReminder) {
    wornBicycle(5);
    openScreen();
    EXPECT_TRUE(shown(screen().service_btn));
    EXPECT_FALSE(shown(screen().service_timer_panel));
    EXPECT_EQ(menu->Service_cost_text->text(), "2000");
    EXPECT_EQ(screen().instant_service_cost_text->text(), "20");

    menu->IncreaseServiceValue();
    EXPECT_EQ(prefs().getInt("TotalCash"), 3000);
    // Exact equality holds because the wall clock has not moved since the purchase.
    EXPECT_EQ(prefs().getString("Service_Time"), ServiceTime::toText(clock->now() + minutes(20)));
    EXPECT_FALSE(shown(screen().service_btn));
    EXPECT_TRUE(shown(screen().service_timer_panel));
    // The reminder replaces any pending one: a cancel, then the request for 1200 s.
    const auto& calls = host().log().calls();
    // An ASSERT, because size() - 2 is unsigned and would wrap to a huge index with fewer than two
    // calls.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].name, "cancleNotification");
    const platform::HostCall& setUp = calls.back();
    EXPECT_EQ(setUp.name, "setupNotification");
    const std::vector<std::string> expected{
        "Zorvik", " Cycle Service done. Let's start Race.", "1200", "1", "false", "true", "false", "false", "true", ""};
    EXPECT_EQ(setUp.args, expected);

    e.run(1.5f, kFrame);  // the countdown runs on frame time after its first second
    // About half a second has been counted by now: 1200 s becomes 1199.5 s, and dropping the
    // fraction leaves 19:59.
    EXPECT_EQ(screen().timer_text->text(), "19:59");
}

TEST_F(ServiceTest, AServiceWhoseEndPassedWhileTheScreenWasShutCompletesASecondAfterItOpens) {
    wornBicycle(5);
    openScreen();
    menu->IncreaseServiceValue();
    closeScreen();
    // Thirty minutes pass the twenty-minute end, but no frame runs, so nothing can complete the
    // service until the screen opens again.
    clock->advance(minutes(30));

    openScreen();
    EXPECT_TRUE(shown(screen().service_timer_panel));
    // The runs of 0.9 s and 0.2 s lie on either side of the one-second mark at which the expired
    // end is acted on.
    e.run(0.9f, kFrame);
    EXPECT_EQ(prefs().getInt("ServiceValueCycle_1"), 5) << "not before the second";
    e.run(0.2f, kFrame);
    EXPECT_EQ(prefs().getInt("ServiceValueCycle_1"), 10);
    // The stored end is what marks a service as running, so completion has to remove it as well as
    // raise the value to 10.
    EXPECT_FALSE(prefs().hasKey("Service_Time"));
    EXPECT_EQ(lastHostCall(), "cancleNotification");
    EXPECT_FALSE(host().notificationPending(1));
    e.run(1.f, kFrame);
    EXPECT_FALSE(shown(menu->Servicepanel));
}

TEST_F(ServiceTest, TheInstantServiceTakesExactlyItsPriceInStarsOrClosesTheScreen) {
    // The price itself and one star less: 20 leaves 0 stars and a value of 10, while 19 stays 19
    // with the value at 5 and the service still running.
    for (const int stars : {20, 19}) {
        SCOPED_TRACE(stars);
        wornBicycle(5, 5000, stars);
        openScreen();
        menu->IncreaseServiceValue();
        screen().Instant_service(nullptr);
        const bool paid = stars >= 20;
        EXPECT_EQ(prefs().getInt("TotalStar"), paid ? 0 : stars);
        EXPECT_EQ(prefs().getInt("ServiceValueCycle_1"), paid ? 10 : 5);
        EXPECT_EQ(prefs().hasKey("Service_Time"), !paid);
        e.run(1.f, kFrame);
        EXPECT_FALSE(shown(menu->Servicepanel));
        // The unpaid pass leaves its end stored. Deleting it keeps a running service out of a
        // following pass, whatever the order of the star counts.
        prefs().deleteKey("Service_Time");
    }
}

TEST_F(ServiceTest, ABicycleAtSixOrMoreIsOfferedNoServiceAndItsPropsRest) {
    wornBicycle(6);
    openScreen();
    EXPECT_FALSE(shown(screen().service_btn));
    EXPECT_FALSE(shown(screen().service_timer_panel));
    auto place = [](const engine::GameObject& o) {
        return o.getComponent<engine::ui::RectTransform>()->anchoredPosition();
    };
    // These comparisons are exact, so resting props must be put at these very coordinates; with
    // the animators disabled, nothing moves them away.
    EXPECT_EQ(place(screen().anim[0]->gameObject()), glm::vec2(490.f, 128.f));
    EXPECT_EQ(place(screen().anim[3]->gameObject()), glm::vec2(-515.3f, -155.3f));
    EXPECT_EQ(place(screen().anim[2]->transform().find("cloth (1)")->gameObject()), glm::vec2(-522.f, 79.f));
    for (const auto& prop : screen().anim) EXPECT_FALSE(prop->enabled());
}

TEST_F(ServiceTest, WhileAServiceRunsThePropsTakeTurnsWorking) {
    wornBicycle(5);
    openScreen();
    menu->IncreaseServiceValue();
    // The waits in this test add up: its checks fall at about 1.5, 1.7, 7.5, 13.5, 16.5 and 18 s
    // after the purchase. Changing one run shifts the later checks.
    e.run(1.5f, kFrame);
    EXPECT_TRUE(screen().anim[0]->enabled());
    EXPECT_FALSE(screen().anim[0]->GetBool("Exit"));
    auto angle = [&] { return screen().anim[0]->transform().localEulerAngles().z; };
    const float before = angle();
    e.run(0.2f, kFrame);
    EXPECT_NE(angle(), before) << "a working prop keeps moving between its steps";
    e.run(5.8f, kFrame);  // LoopAnimation after 1 s, then every 5 s: flipped twice
    // Two flips cancel out, so the flag is back at false.
    EXPECT_FALSE(screen().anim[0]->GetBool("Change"));
    e.run(6.f, kFrame);  // 12 s of work are over
    EXPECT_TRUE(screen().anim[0]->GetBool("Exit"));
    e.run(3.f, kFrame);  // 2 s of rest and 1 s of wait: the oil can's turn
    EXPECT_EQ(screen().index_, 1);
    EXPECT_TRUE(screen().anim[1]->enabled());
    e.run(1.5f, kFrame);
    EXPECT_EQ(screen().anim[1]->GetInteger("Count"), 1);
    EXPECT_EQ(screen().last_invoke_method, "OilLoopAnimation");
}

TEST_F(ServiceTest, AStoredEndThatIsNoTimeCountsAsNoService) {
    wornBicycle(5);
    // This form is one that ServiceTime does not write. The screen must offer the purchase again
    // rather than start a countdown from it.
    prefs().setString("Service_Time", "24/12/2026 4:05:00 PM");
    openScreen();
    EXPECT_TRUE(shown(screen().service_btn));
    EXPECT_FALSE(shown(screen().service_timer_panel));
}

TEST(ServiceTimeTest, TheCountdownShowsWholeMinutesAndTwoDigitSeconds) {
    // Minutes are not carried into hours (3725 s is 62:05), fractions are cut rather than rounded
    // (59.9 gives 0:59), and a negative rest shows as 0:00. Spelling out the first pair fixes the
    // element type for the others.
    for (const auto& [left, shown] :
         {std::pair{3725.f, "62:05"}, {150.f, "2:30"}, {59.9f, "0:59"}, {0.f, "0:00"}, {-0.5f, "0:00"}}) {
        EXPECT_EQ(ServiceTime::countdown(left), shown) << left;
    }
}

TEST(ServiceTimeTest, TheStoredEndReadsBackAsTheSameSecondAndRefusesOtherForms) {
    const platform::WallClock::TimePoint t{seconds(1'798'100'000)};
    const std::string text = ServiceTime::toText(t);
    EXPECT_EQ(text.size(), 19u);
    EXPECT_EQ(text[10], 'T');
    EXPECT_EQ(ServiceTime::fromText(text), t);
    // In turn: nothing, a thirteenth month, a space where the T belongs, a trailing zone letter,
    // and a plain word.
    for (const char* bad : {"", "2026-13-01T00:00:00", "2026-12-24 04:05:00", "2026-12-24T04:05:00Z", "soon"})
        EXPECT_FALSE(ServiceTime::fromText(bad).has_value()) << bad;
}

// Without a host the reminder lives in the profile: its delay under "1", when it was set under
// "Date_1"; the check counts down from them and forgets both once the reminder is due.
TEST_F(ServiceTest, WithoutAHostTheReminderIsKeptInTheProfile) {
    shell::tarnwell_engine::isnotification_block = true;
    Notification_Handler& handler = *Notification_Handler::instance;
    // Calls logged before this point are counted first, so the final check concerns this test's
    // own steps alone.
    const std::size_t hostCalls = host().log().calls().size();
    // The fraction is dropped: 1200.7 s is kept as 1200.
    handler.NotificationCalling(1, 1200.7f);
    EXPECT_EQ(handler.get_previous_time, 1200);
    EXPECT_EQ(prefs().getString("1"), "1200");
    EXPECT_TRUE(prefs().hasKey("Date_1"));
    clock->advance(seconds(200));
    handler.check_time();
    EXPECT_EQ(handler.get_previous_time, 1000);
    // 200 s and 1000 s together reach the delay exactly, so a rest of zero already counts as due.
    clock->advance(seconds(1000));
    handler.check_time();
    EXPECT_EQ(handler.get_previous_time, 0);
    EXPECT_FALSE(prefs().hasKey("1"));
    EXPECT_FALSE(prefs().hasKey("Date_1"));
    EXPECT_EQ(host().log().calls().size(), hostCalls) << "no host was asked";
}

TEST_F(ServiceTest, TheHostsCheckOfAReminderThatFiredCancelsIt) {
    Notification_Handler& handler = *Notification_Handler::instance;
    handler.NotificationCalling(1, 60.f);
    clock->advance(seconds(20));
    handler.check_time();
    EXPECT_EQ(handler.get_previous_time, 40);
    // 80 s have now passed of a 60 s delay; the rest is held at 0 instead of going to -20.
    clock->advance(seconds(60));
    handler.check_time();
    EXPECT_EQ(handler.get_previous_time, 0);
    EXPECT_FALSE(host().notificationPending(1));
    // The start value plus the 20 s and 60 s advances, so the last check stored its own time.
    EXPECT_EQ(prefs().getString("last_time_play"), std::to_string(1'798'000'080));
}

}  // namespace
