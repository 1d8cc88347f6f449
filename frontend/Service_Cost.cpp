/*
 * Prices a service from the upgrade levels and unlock prices. recompute fills the profile store's
 * list and then puts the selected bicycle's entry on the menu, while upgradeLevels also sets the
 * duration in Service_Animation.
 */
#include "frontend/Service_Cost.h"

#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "frontend/startScript.h"
#include "shell/PlayerPrefsScript.h"

#include <string>

namespace frontend {

void Service_Cost::onEnable() { recompute(); }

int Service_Cost::upgradeLevels(int index) {
    // The stored keys count from 1, so index 0 reads "Upgrade_Acc_Cycle_1".
    const std::string n = std::to_string(index + 1);
    const engine::Prefs& prefs = engine::prefs();
    return prefs.getInt("Upgrade_Acc_Cycle_" + n) + prefs.getInt("Upgrade_Brake_Cycle_" + n) +
           prefs.getInt("Upgrade_Chain_Cycle_" + n) + prefs.getInt("Upgrade_Tire_Cycle_" + n);
}

int Service_Cost::selectedCycle() {
    const int cycle = engine::prefs().getInt("selectedcycle");
    return cycle >= 0 && cycle <= 3 ? cycle : 0;
}

void Service_Cost::recompute() {
    auto* store = shell::PlayerPrefsScript::myPlayerPrefsScript.get();
    if (!store) return;
    const auto& buy = store->cycleBuyAmount.cycleBuyAmounts;
    for (std::size_t i = 0; i < store->service_cost.size(); ++i) {
        // A bicycle without an entry in the buy list is priced on its upgrades alone.
        const int unlock = i < buy.size() ? buy[i] : 0;
        // Six levels and an unlock price of 25000 give 3000 + 250 = 3250.
        store->service_cost[i] = upgradeLevels(static_cast<int>(i)) * kPricePerLevel + unlock / 100;
    }
    const auto selected = static_cast<std::size_t>(selectedCycle());
    auto* menu = startScript::startsCriptInstance.get();
    if (menu && menu->Service_cost_text && selected < store->service_cost.size())
        menu->Service_cost_text->setText(std::to_string(store->service_cost[selected]));
}

}  // namespace frontend
