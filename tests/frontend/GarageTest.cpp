// The garage as a player meets it: a fresh profile, upgrades to the top of a track, browsing
// onto a locked bicycle and unlocking it, and stats shared by every bicycle.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/SelectionManager.h"
#include "frontend/startScript.h"
#include "scenes/Scenes.h"
#include "scenes/screens/BootScene.h"

#include <gtest/gtest.h>

namespace {

using frontend::SelectionManager;
using frontend::UpgradeTrack;
constexpr float kFrame = 1.f / 60.f;

class GarageTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenes::registerScenes();
        e.loadSceneFrom("Boot", scenes::buildPersistentObjects);
        e.prefs().setInt("PlayerNameSetted", 1);
        EXPECT_TRUE(e.loadSceneNow("Orvel_MainMenu"));
        e.frame(kFrame);
        frontend::startScript::startsCriptInstance->storePanel->setActive(true);
        e.run(0.5f, kFrame);
        garage = SelectionManager::selectionManager.get();
        ASSERT_NE(garage, nullptr);
    }
    bool shown(const engine::Ref<engine::GameObject>& o) const { return o && o->activeSelf(); }

    engine::Engine e;
    SelectionManager* garage = nullptr;
};

TEST_F(GarageTest, AFreshProfileOpensOnTheFirstBicycleWithQuarterBarsAndFirstPrices) {
    EXPECT_EQ(garage->cyclePointer, 0);
    EXPECT_FALSE(shown(garage->lockImage));
    EXPECT_TRUE(shown(garage->race_btn));
    EXPECT_FLOAT_EQ(garage->accImage->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(garage->tireImage->fillAmount(), 0.25f);
    EXPECT_EQ(garage->accText->text(), "400");
    EXPECT_EQ(garage->brakeText->text(), "300");
    EXPECT_EQ(garage->chainText->text(), "500");
    EXPECT_EQ(garage->tireText->text(), "350");
}

TEST_F(GarageTest, ThreeUpgradesFillATrackAndAFourthIsRefused) {
    e.prefs().setInt("TotalCash", 100000);
    for (int i = 0; i < 4; ++i) garage->buyUpgrade(UpgradeTrack::brake);
    e.run(0.5f, kFrame);
    EXPECT_EQ(e.prefs().getInt("Upgrade_Brake_Cycle_1"), 4);
    EXPECT_EQ(e.prefs().getInt("TotalCash"), 100000 - 300 - 600 - 1200);
    EXPECT_FLOAT_EQ(e.prefs().getFloat("BrakePower"), 25.f);
    EXPECT_FLOAT_EQ(garage->brakeImage->fillAmount(), 1.f);
    EXPECT_EQ(garage->brakeText->text(), SelectionManager::kFullUpgrade);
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
    EXPECT_EQ(e.prefs().getInt("selectedcycle"), 0);
    garage->UnlockCycleModel();
    EXPECT_EQ(e.prefs().getInt("selectedcycle"), 1);
    EXPECT_EQ(e.prefs().getInt("TotalCash"), 1000);
    EXPECT_TRUE(shown(garage->race_btn));
    EXPECT_FALSE(shown(garage->lockImage));
}

TEST_F(GarageTest, StatsAreOneSetForEveryBicycleAndTiresChangeNone) {
    e.prefs().setInt("TotalCash", 100000);
    e.prefs().setInt("UnlockedCycle_1", 1);
    garage->RightBtn();
    for (int i = 0; i < 3; ++i) garage->buyUpgrade(UpgradeTrack::acceleration);
    garage->RightBtn();
    EXPECT_FLOAT_EQ(e.prefs().getFloat("LegPower"), 38.f);
    garage->LeftBtn();
    garage->buyUpgrade(UpgradeTrack::tire);
    EXPECT_EQ(e.prefs().getInt("Upgrade_Tire_Cycle_2"), 2);
    EXPECT_FLOAT_EQ(e.prefs().getFloat("LegPower"), 38.f);
    EXPECT_FLOAT_EQ(e.prefs().getFloat("BrakePower"), 19.f);
    EXPECT_FLOAT_EQ(e.prefs().getFloat("MaxSpeed"), 0.7f);
}

}  // namespace
