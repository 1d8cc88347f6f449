#include "platform/DesktopHost.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

#include <chrono>
#include <cmath>

namespace platform {

namespace {
double nowSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::unique_ptr<HostActivity>& installed() {
    static std::unique_ptr<HostActivity> host = std::make_unique<DesktopHost>();
    return host;
}

const bool registered = engine::registerProcessReset([] { installed() = std::make_unique<DesktopHost>(); });
}  // namespace

HostActivity& HostActivity::ctx() { return *installed(); }

void HostActivity::install(std::unique_ptr<HostActivity> host) {
    if (host) installed() = std::move(host);
}

void DesktopHost::hideSplashView() {
    splashVisible_ = false;
    ++splashHideCalls_;
}

void DesktopHost::IntializeIntertital() { interstitialReady_ = true; }

void DesktopHost::loadInterstital(bool) {
    if (!interstitialReady_) return;
    ++interstitialsShown_;
}

void DesktopHost::setAdLayout(int top, int) { bannerAtTop_ = top == 1; }

void DesktopHost::hideAds(bool hide) { bannerHidden_ = hide; }

void DesktopHost::setupNotification(const NotificationArgs& n) {
    notificationDue_[n.id] = nowSeconds() + static_cast<double>(n.delaySeconds);
    engine::logf("reminder {}: \"{}\" in {} s", n.id, n.title, n.delaySeconds);
}

void DesktopHost::cancleNotification(const NotificationArgs& n) { notificationDue_.erase(n.id); }

std::string DesktopHost::getCallBackOfNotification(std::int32_t id) {
    auto it = notificationDue_.find(id);
    if (it == notificationDue_.end()) return "0";
    return std::to_string(static_cast<long long>(std::ceil(it->second - nowSeconds())));
}

}  // namespace platform
