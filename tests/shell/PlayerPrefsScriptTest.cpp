// The profile's defaults: written once for missing keys, never over what play has changed.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "shell/PlayerPrefsScript.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>

namespace {

using shell::PlayerPrefsScript;
using Value = std::variant<int, float, std::string>;

// The tests read the profile right after this call with no frame between, so the defaults must be
// written while the component is being added. An engine must exist, and values meant to be found
// as already present must be set before the call.
PlayerPrefsScript& createProfileStore() {
    return engine::GameObject::create("PlayerPrefs").addComponent<PlayerPrefsScript>();
}

// Every key the first start writes, with its default.
std::map<std::string, Value> firstStartKeys() {
    // The type of each value matters as well as its size: it selects the getter used in the
    // comparison, so 32.0f is read as a float and 1 as an int.
    std::map<std::string, Value> k = {{"Game_Play_Count", 0},
                                      {"selectedcycle", 0},
                                      {"SettingTapCounter", 0},
                                      {"TotalCash", 5000},
                                      {"HighScore", 0},
                                      {"TotalXP", 0},
                                      {"TotalStar", 20},
                                      {"Acceleration", 1},
                                      {"Brake", 1},
                                      {"Chain", 1},
                                      {"Tire", 1},
                                      {"Level", 1},
                                      {"Level_Count", 0},
                                      {"CyclePointer", 0},
                                      {"PlayerSetName", std::string("Enter Name")},
                                      {"PlayerNameSetted", 0},
                                      {"sound", 0},
                                      {"Sfx", 0},
                                      {"UnlockedCycle", 0},
                                      {"UnlockedCycle_0", 1},
                                      {"UnlockedCycle_1", 0},
                                      {"UnlockedCycle_2", 0},
                                      {"UnlockedCycle_3", 0},
                                      {"LegPower", 32.0f},
                                      {"BrakePower", 19.0f},
                                      {"MaxSpeed", 0.7f},
                                      {"is_tutorial", 1},
                                      {"tuto_count", 0}};
    // These keys count bicycles from 1, while the UnlockedCycle_ keys above count from 0. Four
    // bicycles with five keys each add 20 to the 28 above, 48 in all.
    for (int n = 1; n <= 4; ++n) {
        const auto s = std::to_string(n);
        k["ServiceValueCycle_" + s] = 10;
        for (const char* track : {"Acc", "Brake", "Chain", "Tire"})
            k[std::string("Upgrade_") + track + "_Cycle_" + s] = 1;
    }
    return k;
}

TEST(PlayerPrefsScriptTest, FirstStartWritesExactlyTheDefaults) {
    engine::Engine e;
    createProfileStore();
    const auto expected = firstStartKeys();
    engine::Prefs& p = e.prefs();
    // Equal counts, together with each expected key being present, prove that no extra key was
    // written.
    EXPECT_EQ(p.keys().size(), expected.size());
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key);
        // Stops at a missing key, so the getters below are not asked for one.
        ASSERT_TRUE(p.hasKey(key));
        if (auto* i = std::get_if<int>(&value)) {
            // The fallbacks here and below (-99 and "?") equal none of the defaults, so a getter
            // that falls back cannot pass for a match.
            EXPECT_EQ(p.getInt(key, -99), *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            EXPECT_EQ(p.getFloat(key, -99), *f);
        } else {
            EXPECT_EQ(p.getString(key, "?"), std::get<std::string>(value));
        }
    }
    // The count already rules these three out; checking them by name makes a failure say which key
    // appeared.
    EXPECT_FALSE(p.hasKey("Privacy"));
    EXPECT_FALSE(p.hasKey("Service_Time"));
    EXPECT_FALSE(p.hasKey("ServiceValueCycle_5"));  // a fifth bicycle has no defaults
    EXPECT_TRUE(PlayerPrefsScript::is_tutorial);
    EXPECT_EQ(PlayerPrefsScript::tuto_count, 0);
    // Checks that the static handle refers to a component once the store is created.
    EXPECT_TRUE(PlayerPrefsScript::myPlayerPrefsScript);
}

TEST(PlayerPrefsScriptTest, PresentKeysKeepWhatPlayChangedEvenZero) {
    engine::Engine e;
    engine::Prefs& p = e.prefs();
    // Zero is the telling case: the default is 5000, so a store that took 0 for "not set" would
    // overwrite a player who has spent everything.
    p.setInt("TotalCash", 0);
    p.setString("PlayerSetName", "Mia");
    p.setFloat("LegPower", 36.0f);
    p.setInt("tuto_count", 2);
    // Created only after the writes, so it meets a profile that is already partly filled.
    createProfileStore();
    EXPECT_EQ(p.getInt("TotalCash"), 0);
    EXPECT_EQ(p.getString("PlayerSetName"), "Mia");
    EXPECT_EQ(p.getFloat("LegPower"), 36.0f);
    // The static must carry the stored 2, not the default 0.
    EXPECT_EQ(PlayerPrefsScript::tuto_count, 2);
}

// A race shows the name cut to its length, whatever an edited profile holds.
TEST(PlayerPrefsScriptTest, ThePlayersNameIsReadCutToItsLength) {
    engine::Engine e;
    // No store is created here: playerName works from the profile alone. Each N is one byte, so
    // the expected length is the same in bytes and in letters.
    e.prefs().setString("PlayerSetName", std::string(50'000, 'N'));
    EXPECT_EQ(PlayerPrefsScript::playerName(), std::string(PlayerPrefsScript::nameMaxLength, 'N'));
    // A short name comes back whole, including its last letter, which takes two bytes in UTF-8.
    e.prefs().setString("PlayerSetName", "Zo\xC3\xAB");
    EXPECT_EQ(PlayerPrefsScript::playerName(), "Zo\xC3\xAB");
}

TEST(PlayerPrefsScriptTest, TutorialFlagReadsTrueOnlyForOne) {
    for (int stored : {0, 1, 2, -1}) {
        // A new engine for each value, so the store is created anew and reads that value rather
        // than the previous one.
        engine::Engine e;
        e.prefs().setInt("is_tutorial", stored);
        createProfileStore();
        // A stored 2 gives false, as do 0 and -1: the test is for equality with 1, not for
        // non-zero.
        EXPECT_EQ(PlayerPrefsScript::is_tutorial, stored == 1) << stored;
        // Reading the flag must not tidy the profile: the 2 stays a 2.
        EXPECT_EQ(e.prefs().getInt("is_tutorial"), stored);
    }
}

TEST(PlayerPrefsScriptTest, EconomyTablesComeFromTheDataFile) {
    engine::Engine e;
    auto& store = createProfileStore();
    // Asserted rather than expected, because the checks below index into these tables.
    ASSERT_EQ(store.upgrade_Prize.size(), 4u);
    ASSERT_EQ(store.service_cost.size(), 4u);
    for (const auto& bike : store.upgrade_Prize) {
        EXPECT_EQ(bike.accUpgrade_Prize[0], 0);  // levels start at 1: entry 0 is never a price
        EXPECT_GT(bike.accUpgrade_Prize[1], 0);
        // Compares entries 1 and 3 only; entry 2 may hold any price without failing this test.
        EXPECT_LT(bike.accUpgrade_Prize[1], bike.accUpgrade_Prize[3]);
    }
    EXPECT_LT(store.cycleBuyAmount.cycleBuyAmounts[1], store.cycleBuyAmount.cycleBuyAmounts[3]);
    // A lower limit, so the data file may list more characters.
    EXPECT_GE(store.enemyCycleCharacters.size(), 8u);
}

}  // namespace
