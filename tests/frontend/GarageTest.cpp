// The garage as a player meets it: a fresh profile, upgrades to the top of a track, browsing
// onto a locked bicycle and unlocking it, and stats shared by every bicycle.
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/CycleList.h"
#include "frontend/SelectionManager.h"
#include "frontend/startScript.h"
#include "scenes/Scenes.h"
#include "scenes/screens/BootScene.h"
#include "shell/PlayerPrefsScript.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using frontend::SelectionManager;
using frontend::UpgradeTrack;
constexpr float kFrame = 1.f / 60.f;

// Opens the garage through the menu, as a player would, on an engine with the default
// configuration.
class GarageTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenes::registerScenes();
        e.loadSceneFrom("Boot", scenes::buildPersistentObjects);
        e.prefs().setInt("PlayerNameSetted", 1);
        EXPECT_TRUE(e.loadSceneNow("Orvel_MainMenu"));
        e.frame(kFrame);
        // The store panel is activated before the garage is fetched, and the half second lets its
        // opening finish so that tests see settled bars and texts.
        frontend::startScript::startsCriptInstance->storePanel->setActive(true);
        e.run(0.5f, kFrame);
        garage = SelectionManager::selectionManager.get();
        ASSERT_NE(garage, nullptr);
    }
    // A null reference counts as not shown. It reads the object's own flag, so a hidden parent
    // makes no difference.
    bool shown(const engine::Ref<engine::GameObject>& o) const { return o && o->activeSelf(); }

    engine::Engine e;
    SelectionManager* garage = nullptr;
};

TEST_F(GarageTest, AFreshProfileOpensOnTheFirstBicycleWithQuarterBarsAndFirstPrices) {
    EXPECT_EQ(garage->cyclePointer, 0);
    EXPECT_FALSE(shown(garage->lockImage));
    EXPECT_TRUE(shown(garage->race_btn));
    // Levels run from 1 to 4 and the bar shows level / 4, so a new track starts at 0.25.
    EXPECT_FLOAT_EQ(garage->accImage->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(garage->tireImage->fillAmount(), 0.25f);
    EXPECT_EQ(garage->accText->text(), "400");
    EXPECT_EQ(garage->brakeText->text(), "300");
    EXPECT_EQ(garage->chainText->text(), "500");
    EXPECT_EQ(garage->tireText->text(), "350");
}

TEST_F(GarageTest, ThreeUpgradesFillATrackAndAFourthIsRefused) {
    const auto fills = [this] {
        const auto played = e.audio().recentOneShots();
        return std::count(played.begin(), played.end(), "upgradeFill");
    };
    EXPECT_EQ(fills(), 0) << "opening the garage draws its bars silently";
    e.prefs().setInt("TotalCash", 100000);
    // Four presses for three steps: level 1 goes to 4 and the last press finds the track full.
    for (int i = 0; i < 4; ++i) garage->buyUpgrade(UpgradeTrack::brake);
    EXPECT_EQ(fills(), 3) << "each purchase fills with a sound; the refused one plays none";
    e.run(0.5f, kFrame);
    EXPECT_EQ(e.prefs().getInt("Upgrade_Brake_Cycle_1"), 4);
    // Each step costs twice the one before, 300, 600 and 1200, which leaves 97900. A charge for
    // the refused press would show here.
    EXPECT_EQ(e.prefs().getInt("TotalCash"), 100000 - 300 - 600 - 1200);
    // Three steps took the brake from its starting 19 to 25.
    EXPECT_FLOAT_EQ(e.prefs().getFloat("BrakePower"), 25.f);
    EXPECT_FLOAT_EQ(garage->brakeImage->fillAmount(), 1.f);
    EXPECT_EQ(garage->brakeText->text(), SelectionManager::kFullUpgrade);
    // The price text is a child of the upgrade button, so its parent leads to the cash icon and
    // the button itself.
    auto* button = garage->brakeText->transform().parent();
    EXPECT_FALSE(button->find("cash")->gameObject().activeSelf());
    EXPECT_FALSE(button->gameObject().getComponent<engine::ui::Button>()->interactable());
}

TEST_F(GarageTest, ALockedBicycleHidesRaceAndKeepsTheSelectionUntilUnlocked) {
    e.prefs().setInt("TotalCash", 7000);
    garage->RightBtn();
    EXPECT_EQ(garage->cyclePointer, 1);
    EXPECT_TRUE(shown(garage->lockImage));
    EXPECT_FALSE(shown(garage->race_btn));
    EXPECT_FALSE(shown(garage->service_btn));
    // unlockBtn refers to a component, so its game object is wrapped in a Ref to suit shown().
    EXPECT_TRUE(shown(engine::Ref<engine::GameObject>(&garage->unlockBtn->gameObject())));
    EXPECT_EQ(garage->unlockBtn->transform().find("Label")->gameObject().getComponent<engine::ui::Text>()->text(),
              "6000");
    // Browsing moves cyclePointer, while the stored selection stays on the owned bicycle until the
    // unlock moves it. The unlock costs 6000 of the 7000.
    EXPECT_EQ(e.prefs().getInt("selectedcycle"), 0);
    garage->UnlockCycleModel();
    EXPECT_EQ(e.prefs().getInt("selectedcycle"), 1);
    EXPECT_EQ(e.prefs().getInt("TotalCash"), 1000);
    EXPECT_TRUE(shown(garage->race_btn));
    EXPECT_FALSE(shown(garage->lockImage));
}

TEST_F(GarageTest, StatsAreOneSetForEveryBicycleAndTiresChangeNone) {
    e.prefs().setInt("TotalCash", 100000);
    // Bicycle 1 is unlocked up front so that upgrades can be bought on it. This key counts from 0,
    // while the upgrade keys count from 1: pointer 1 is Upgrade_Tire_Cycle_2.
    e.prefs().setInt("UnlockedCycle_1", 1);
    garage->RightBtn();
    for (int i = 0; i < 3; ++i) garage->buyUpgrade(UpgradeTrack::acceleration);
    garage->RightBtn();
    // Read after moving on to another bicycle: the 32 raised to 38 by three upgrades on the last
    // one still holds.
    EXPECT_FLOAT_EQ(e.prefs().getFloat("LegPower"), 38.f);
    garage->LeftBtn();
    // Taken after the acceleration purchases, so the difference below is the price of the tire
    // alone.
    const int cash = e.prefs().getInt("TotalCash");
    garage->buyUpgrade(UpgradeTrack::tire);
    EXPECT_EQ(e.prefs().getInt("Upgrade_Tire_Cycle_2"), 2);
    EXPECT_EQ(e.prefs().getInt("TotalCash"), cash - 600);
    EXPECT_FLOAT_EQ(e.prefs().getFloat("LegPower"), 38.f);
    // Brake power and top speed are still at their starting values, as neither track was bought.
    EXPECT_FLOAT_EQ(e.prefs().getFloat("BrakePower"), 19.f);
    EXPECT_FLOAT_EQ(e.prefs().getFloat("MaxSpeed"), 0.7f);
}

// Browsing walks the list one bicycle a press and stops at either end; the arrow graphic
// towards an end that has been reached is hidden.
TEST_F(GarageTest, TheArrowsBrowseOneAtATimeAndHideAtTheEnds) {
    // The button object stays active at the ends; what is hidden is its image child, which has a
    // different name on each side.
    const auto arrow = [](const engine::Ref<engine::GameObject>& button, const char* image) {
        return button->transform().find(image)->gameObject().activeSelf();
    };
    struct Step {
        char press;  // '<' or '>'
        int pointer;
        bool left, right;
    };
    // The first step presses left at 0 and stays there. The second press at 3 does the same at the
    // other end, so the list holds four bicycles.
    const Step steps[] = {
        {'<', 0, false, true}, {'>', 1, true, true},  {'>', 2, true, true},
        {'>', 3, true, false}, {'>', 3, true, false}, {'<', 2, true, true},
    };
    EXPECT_FALSE(arrow(garage->leftButtonImage, "Image (1)"));
    EXPECT_TRUE(arrow(garage->rightButtonImage, "Image"));
    for (const Step& s : steps) {
        if (s.press == '>') garage->RightBtn();
        else garage->LeftBtn();
        // Names the expected pointer in a failure message, since all steps share the same checks.
        SCOPED_TRACE(s.pointer);
        EXPECT_EQ(garage->cyclePointer, s.pointer);
        EXPECT_EQ(arrow(garage->leftButtonImage, "Image (1)"), s.left);
        EXPECT_EQ(arrow(garage->rightButtonImage, "Image"), s.right);
        // Compares the start of the name, which allows the displayed object to carry a suffix
        // after the model's name.
        EXPECT_TRUE(garage->childObject->name().starts_with(garage->listOfCycles->model(s.pointer)->name()));
    }
    EXPECT_EQ(e.prefs().getInt("selectedcycle"), 0) << "browsing past locked bicycles keeps the owned one";
}

// What the cash cannot cover is refused, and nothing changes: cash, levels, stats, selection.
TEST_F(GarageTest, APurchaseTheCashCannotCoverChangesNothing) {
    // One short of 300, the lowest first price, so all four tracks are out of reach.
    e.prefs().setInt("TotalCash", 299);
    for (UpgradeTrack t : {UpgradeTrack::acceleration, UpgradeTrack::brake, UpgradeTrack::chain, UpgradeTrack::tire})
        garage->buyUpgrade(t);
    // Moves to the locked bicycle, whose price of 6000 is also beyond the cash.
    garage->RightBtn();
    garage->UnlockCycleModel();
    EXPECT_EQ(e.prefs().getInt("TotalCash"), 299);
    for (UpgradeTrack t : {UpgradeTrack::acceleration, UpgradeTrack::brake, UpgradeTrack::chain, UpgradeTrack::tire})
        EXPECT_EQ(e.prefs().getInt(SelectionManager::levelKey(t, 0)), 1);
    EXPECT_FLOAT_EQ(e.prefs().getFloat("LegPower"), 32.f);
    EXPECT_EQ(e.prefs().getInt("UnlockedCycle_1"), 0);
    EXPECT_EQ(e.prefs().getInt("selectedcycle"), 0);
    EXPECT_TRUE(shown(garage->lockImage));
}

// A race start wears the in-memory stats down; the garage opening again rides from the stored ones.
TEST_F(GarageTest, OpeningTheGarageRebuildsTheRiderStatsFromTheProfile) {
    // A reference to the live stats, so the checks below see what reopening the panel writes into
    // them.
    auto& stats = shell::PlayerPrefsScript::myPlayerPrefsScript->playerUserData;
    // Differs from both the starting 32 and the worn 20, so a 36 below can only have come from the
    // profile.
    e.prefs().setFloat("LegPower", 36.f);
    stats.userSpeed = 20.f;
    stats.userMaxSpeed = 0.5f;
    auto& panel = *frontend::startScript::startsCriptInstance->storePanel;
    // The panel is already open from SetUp, so it has to be closed first for the second call to
    // count as an opening.
    panel.setActive(false);
    panel.setActive(true);
    EXPECT_FLOAT_EQ(stats.userSpeed, 36.f);
    // The brake was not touched in memory or in the profile, so it keeps its starting value
    // through the rebuild.
    EXPECT_FLOAT_EQ(stats.userBrke, 19.f);
    EXPECT_FLOAT_EQ(stats.userMaxSpeed, 0.7f);
}

}  // namespace
