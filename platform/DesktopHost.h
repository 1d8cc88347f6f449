#pragma once
// The host activity on the desktop: the game draws its own splash until it is hidden, shows
// house ads in its own UI, and keeps reminders itself (due on the wall clock). Every call is
// written to a bounded log, so automation and tests can see what the game asked of its host.
#include "platform/HostActivity.h"
#include "platform/HostCallLog.h"

#include <map>

namespace platform {

class DesktopHost : public HostActivity {
public:
    void hideSplashView() override;
    void IntializeIntertital() override;
    void loadInterstital(bool secondSource) override;
    void setAdLayout(int top, int unused) override;
    void hideAds(bool hide) override;
    void setupNotification(const NotificationArgs& n) override;
    void cancleNotification(const NotificationArgs& n) override;
    std::string getCallBackOfNotification(std::int32_t id) override;

    bool splashVisible() const { return splashVisible_; }
    int splashHideCalls() const { return splashHideCalls_; }
    bool bannerHidden() const { return bannerHidden_; }
    bool bannerAtTop() const { return bannerAtTop_; }
    int interstitialsShown() const { return interstitialsShown_; }
    bool notificationPending(std::int32_t id) const { return notificationDue_.contains(id); }
    const HostCallLog& log() const { return log_; }

private:
    bool splashVisible_ = true;
    int splashHideCalls_ = 0;
    bool bannerHidden_ = true;
    bool bannerAtTop_ = false;
    bool interstitialReady_ = false;
    int interstitialsShown_ = 0;
    std::map<std::int32_t, double> notificationDue_;  // id -> due, seconds since the epoch
    HostCallLog log_;
};

}  // namespace platform
