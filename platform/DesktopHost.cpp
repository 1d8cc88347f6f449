/*
 * Stands in for the phone's host by recording each request and then updating a little state of its
 * own. Splash, banner and interstitial calls change flags and counters that the accessors expose.
 * Reminders are kept as due times by id, measured on the same wall clock when they are set and
 * when they are queried.
 */
#include "platform/DesktopHost.h"

#include "engine/core/Log.h"
#include "platform/ServiceSlot.h"
#include "platform/WallClock.h"

#include <chrono>
#include <cmath>

namespace platform {

namespace {
double nowSeconds() {
    using namespace std::chrono;
    return duration<double>(WallClock::current().now().time_since_epoch()).count();
}

std::string flag(bool b) { return b ? "true" : "false"; }

std::vector<std::string> argsOf(const NotificationArgs& n) {
    return {n.title,
            n.message,
            std::to_string(n.delaySeconds),
            std::to_string(n.id),
            flag(n.flag1),
            flag(n.flag2),
            flag(n.flag3),
            flag(n.flag4),
            flag(n.flag5),
            n.extra};
}

using Slot = ServiceSlot<HostActivity, DesktopHost>;
}  // namespace

HostActivity& HostActivity::ctx() { return Slot::get(); }

void HostActivity::install(std::unique_ptr<HostActivity> host) { Slot::install(std::move(host)); }

void DesktopHost::hideSplashView() {
    log_.record("hideSplashView");
    splashVisible_ = false;
    ++splashHideCalls_;
}

void DesktopHost::IntializeIntertital() {
    log_.record("IntializeIntertital");
    interstitialReady_ = true;
}

void DesktopHost::loadInterstital(bool secondSource) {
    log_.record("loadInterstital", {flag(secondSource)});
    // A request before IntializeIntertital is logged but not counted as shown.
    if (!interstitialReady_) return;
    ++interstitialsShown_;
}

void DesktopHost::setAdLayout(int top, int unused) {
    log_.record("setAdLayout", {std::to_string(top), std::to_string(unused)});
    bannerAtTop_ = top == 1;
}

void DesktopHost::hideAds(bool hide) {
    log_.record("hideAds", {flag(hide)});
    bannerHidden_ = hide;
}

void DesktopHost::setupNotification(const NotificationArgs& n) {
    log_.record("setupNotification", argsOf(n));
    // Setting a reminder again under the same id replaces its due time, so an id has one at most.
    notificationDue_[n.id] = nowSeconds() + static_cast<double>(n.delaySeconds);
    engine::logf("reminder {}: \"{}\" in {} s", n.id, n.title, n.delaySeconds);
}

void DesktopHost::cancleNotification(const NotificationArgs& n) {
    log_.record("cancleNotification", argsOf(n));
    notificationDue_.erase(n.id);
}

std::string DesktopHost::getCallBackOfNotification(std::int32_t id) {
    log_.record("getCallBackOfNotification", {std::to_string(id)});
    auto it = notificationDue_.find(id);
    if (it == notificationDue_.end()) return "0";
    // Rounded up to whole seconds: 12.3 s left gives "13", and 5.5 s overdue gives "-5". An
    // overdue reminder stays pending until it is cancelled, whereas an unknown id gives "0" above.
    return std::to_string(static_cast<long long>(std::ceil(it->second - nowSeconds())));
}

}  // namespace platform
