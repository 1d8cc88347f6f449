/*
 * Gives the profile its starting values, reads the price tables and starts scene changes. awake()
 * publishes the instance, loads the tables, then writes missing defaults and copies the two
 * tutorial values into statics. The tables belong to the component, while the statics are shared
 * by the whole process, so a process reset restores them. ClickAsync() needs no instance: it hands
 * the scene's name to LoadingScript through statics and wakes the screen that acts on it.
 */
#include "shell/PlayerPrefsScript.h"

#include "engine/core/DataFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Utf8.h"
#include "engine/storage/Prefs.h"
#include "shell/LoadingScript.h"

#include <nlohmann/json.hpp>

namespace shell {

engine::Ref<PlayerPrefsScript> PlayerPrefsScript::myPlayerPrefsScript;
bool PlayerPrefsScript::is_tutorial = false;
int PlayerPrefsScript::tuto_count = 0;

namespace {
// The variable exists so that the registration runs during static initialisation, before main().
const bool registered = engine::registerProcessReset([] {
    PlayerPrefsScript::myPlayerPrefsScript.reset();
    PlayerPrefsScript::is_tutorial = false;
    PlayerPrefsScript::tuto_count = 0;
});

void defaultInt(const std::string& key, int value) {
    if (!engine::prefs().hasKey(key)) engine::prefs().setInt(key, value);
}
void defaultFloat(const std::string& key, float value) {
    if (!engine::prefs().hasKey(key)) engine::prefs().setFloat(key, value);
}
void defaultString(const std::string& key, const std::string& value) {
    if (!engine::prefs().hasKey(key)) engine::prefs().setString(key, value);
}

// Copies integers by position and leaves the other entries of `out` as they were. With N = 4, the
// array [100, "x", 300] sets entries 0 and 2 and keeps 1 and 3; elements past N are ignored.
template <std::size_t N>
void readInts(const nlohmann::json& j, const char* key, std::array<int, N>& out) {
    if (!j.contains(key) || !j[key].is_array()) return;
    for (std::size_t i = 0; i < N && i < j[key].size(); ++i)
        if (j[key][i].is_number_integer()) out[i] = j[key][i].get<int>();
}
}  // namespace

void PlayerPrefsScript::awake() {
    myPlayerPrefsScript = this;
    loadEconomy();
    SetAllPlayerPrebs();
}

void PlayerPrefsScript::SetAllPlayerPrebs() {
    defaultInt("Game_Play_Count", 0);
    for (int n = 1; n <= 4; ++n) defaultInt("ServiceValueCycle_" + std::to_string(n), 10);
    defaultInt("selectedcycle", 0);
    defaultInt("SettingTapCounter", 0);
    defaultInt("TotalCash", 5000);
    defaultInt("HighScore", 0);
    defaultInt("TotalXP", 0);
    defaultInt("TotalStar", 20);
    defaultInt("Acceleration", 1);
    defaultInt("Brake", 1);
    defaultInt("Chain", 1);
    defaultInt("Tire", 1);
    defaultInt("Level", 1);
    defaultInt("Level_Count", 0);
    defaultInt("CyclePointer", 0);
    for (int n = 1; n <= 4; ++n) {
        const std::string s = std::to_string(n);
        defaultInt("Upgrade_Acc_Cycle_" + s, 1);
        defaultInt("Upgrade_Brake_Cycle_" + s, 1);
        defaultInt("Upgrade_Chain_Cycle_" + s, 1);
        defaultInt("Upgrade_Tire_Cycle_" + s, 1);
    }

    defaultString("PlayerSetName", "Enter Name");

    defaultInt("PlayerNameSetted", 0);
    defaultInt("sound", 0);
    defaultInt("Sfx", 0);
    defaultInt("UnlockedCycle", 0);
    // These keys count from 0, while the per-cycle keys above count from 1. Only index 0 starts at
    // 1.
    for (int i = 0; i <= 3; ++i) defaultInt("UnlockedCycle_" + std::to_string(i), i == 0 ? 1 : 0);

    defaultFloat("LegPower", 32.0f);
    defaultFloat("BrakePower", 19.0f);
    defaultFloat("MaxSpeed", 0.7f);

    engine::Prefs& p = engine::prefs();
    // Only a stored 1 turns the flag on. With no key yet, the flag starts on and 1 is stored, so
    // the next start reads the same state.
    if (p.hasKey("is_tutorial")) {
        is_tutorial = p.getInt("is_tutorial") == 1;
    } else {
        is_tutorial = true;
        p.setInt("is_tutorial", 1);
    }
    if (!p.hasKey("tuto_count")) {
        tuto_count = 0;
        p.setInt("tuto_count", 0);
    } else {
        tuto_count = p.getInt("tuto_count");
    }
}

void PlayerPrefsScript::loadEconomy() {
    const auto text = engine::readDataFile("economy.json");
    if (!text) return;
    // With exceptions switched off, a syntax error gives a discarded value instead of throwing,
    // and the check below catches it.
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::logLine("economy.json: not valid JSON; prices stay at zero");
        return;
    }
    if (j.contains("cycleBuyAmounts")) readInts(j, "cycleBuyAmounts", cycleBuyAmount.cycleBuyAmounts);
    // Four zeroed entries are set up before reading, so a bicycle the file leaves out still has a
    // valid entry, and a repeated load keeps no old prices.
    upgrade_Prize.assign(4, {});
    if (j.contains("upgrades") && j["upgrades"].is_array())
        for (std::size_t b = 0; b < upgrade_Prize.size() && b < j["upgrades"].size(); ++b) {
            const auto& u = j["upgrades"][b];
            if (!u.is_object()) continue;
            readInts(u, "acc", upgrade_Prize[b].accUpgrade_Prize);
            readInts(u, "brake", upgrade_Prize[b].brakeUpgrade_Prize);
            readInts(u, "chain", upgrade_Prize[b].chainUpgrade_Prize);
            readInts(u, "tire", upgrade_Prize[b].tireUpgrade_Prize);
        }
    std::array<int, 4> costs{};
    readInts(j, "serviceCost", costs);
    service_cost.assign(costs.begin(), costs.end());
    enemyCycleCharacters.clear();
    if (j.contains("enemyOutfits") && j["enemyOutfits"].is_array())
        for (const auto& outfit : j["enemyOutfits"]) {
            EnemyCycleCharacter c;
            // An entry that is not an array still adds an outfit, an empty one, so positions in
            // the list match those in the file.
            if (outfit.is_array())
                for (const auto& m : outfit)
                    if (m.is_string()) c.charaterMat.push_back(m.get<std::string>());
            enemyCycleCharacters.push_back(std::move(c));
        }
}

void PlayerPrefsScript::ClickAsync(const std::string& level) {
    // Both statics are set before the screen is activated, because becoming active is what starts
    // the load that reads `level`.
    LoadingScript::callUpdate = false;
    LoadingScript::level = level;
    engine::GameObject* engineObject = engine::GameObject::find("Engine");
    engine::Transform* screen = engineObject ? engineObject->transform().find("loadingScreen") : nullptr;
    if (!screen) {
        engine::logf("ClickAsync({}): no Engine/loadingScreen to load behind", level);
        return;
    }
    screen->gameObject().setActive(true);
}

std::string PlayerPrefsScript::playerName() {
    const std::string name = engine::prefs().getString("PlayerSetName");
    // The limit counts code points, so the cut goes through the UTF-8 helper; a cut by bytes could
    // split a character.
    return std::string(engine::utf8::prefix(name, nameMaxLength));
}

}  // namespace shell
