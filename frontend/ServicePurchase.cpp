/*
 * Sells one service in a single pass, with every check ahead of the first write, so a refused
 * purchase leaves the profile untouched.
 */
#include "frontend/ServicePurchase.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "frontend/Notification_Handler.h"
#include "frontend/ServiceTime.h"
#include "frontend/Service_Animation.h"
#include "frontend/Service_Cost.h"
#include "frontend/startScript.h"
#include "shell/PlayerPrefsScript.h"

namespace frontend {

bool ServicePurchase::buy(startScript& menu) {
    const auto* store = shell::PlayerPrefsScript::myPlayerPrefsScript.get();
    // The unsigned cast turns a negative index into a huge one, so the single size test below
    // refuses both ends of the range.
    const auto selected = static_cast<std::size_t>(Service_Cost::selectedCycle());
    if (!store || selected >= store->service_cost.size()) return false;
    const int price = store->service_cost[selected];
    engine::Prefs& prefs = engine::prefs();
    const int cash = prefs.getInt("TotalCash");
    if (cash < price) {
        menu.CloseServicePanel();
        return false;
    }
    prefs.setInt("TotalCash", cash - price);
    startScript::isOnceUpdateValue = true;
    // Stored before the screen starts, so the end is already in the profile when the countdown
    // begins. The notification is given the same service_time.
    ServiceTime::storeEndIn(Service_Animation::service_time);
    if (menu.Servicepanel)
        if (auto* screen = menu.Servicepanel->getComponent<Service_Animation>()) screen->Service_Start();
    // The handler is optional: without one the service still runs and counts as bought.
    if (auto* handler = Notification_Handler::instance.get())
        handler->NotificationCalling(Notification_Handler::cycle_noti_ID, Service_Animation::service_time);
    return true;
}

}  // namespace frontend
