#pragma once
// The profile store component: lives for the whole run on the boot object. At creation it
// writes a default for every profile key that is missing (a present key is never touched,
// whatever it holds), mirrors the two tutorial flags into statics, and carries the economy
// tables the garage and the service screen price things from.
#include "engine/core/Behaviour.h"

#include <array>
#include <string>
#include <vector>

namespace shell {

/// Upgrade prices of one bicycle: entry L is the price of going from level L to L+1
/// (entry 0 is never used, levels start at 1).
struct UpgradePrize {
    std::array<int, 4> accUpgrade_Prize{};
    std::array<int, 4> brakeUpgrade_Prize{};
    std::array<int, 4> chainUpgrade_Prize{};
    std::array<int, 4> tireUpgrade_Prize{};
};

/// Unlock prices of the bicycles, by 0-based index.
struct CycleBuyAmount {
    std::array<int, 4> cycleBuyAmounts{};
};

/// One rider outfit for the opponents: names of the materials it dresses the rider in.
struct EnemyCycleCharacter {
    std::vector<std::string> charaterMat;
};

/// The in-memory rider stats of the current ride (pedalling power, braking power,
/// throttle ceiling). Lowered in memory for a worn bicycle; never written back.
struct UserDataMovement {
    float userSpeed = 0;
    float userBrke = 0;
    float userMaxSpeed = 0;
};

class PlayerPrefsScript : public engine::Behaviour {
public:
    std::vector<UpgradePrize> upgrade_Prize;
    CycleBuyAmount cycleBuyAmount;
    std::vector<EnemyCycleCharacter> enemyCycleCharacters;
    std::vector<int> service_cost;
    UserDataMovement playerUserData;

    static engine::Ref<PlayerPrefsScript> myPlayerPrefsScript;
    static bool is_tutorial;
    static int tuto_count;
    static constexpr int levelup_count = 5;
    /// The longest player name, in code points: what the name entry takes and what a race shows.
    static constexpr int nameMaxLength = 16;
    /// The player's name from the profile ("PlayerSetName"), cut to nameMaxLength.
    static std::string playerName();

    void awake() override;

    /// Writes the default of every missing key, in a fixed order, and loads the tutorial statics.
    void SetAllPlayerPrebs();
    /// Fills the economy tables from data/economy.json (zeros stay where the file is silent).
    void loadEconomy();

    /// Loads the named scene behind the loading screen: clears the intro's go-ahead, stores
    /// the scene's name and shows "Engine/loadingScreen" (the menu's race start, a race's
    /// restart and its way home).
    static void ClickAsync(const std::string& level);
};

}  // namespace shell
