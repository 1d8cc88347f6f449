#pragma once
// The host activity: on the phone, the maker's activity that owns the splash view, its own
// interstitial and native banner, and local notifications. The game reaches it through these
// eight calls, by their fixed names; off the phone a stand-in serves them.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

struct NotificationArgs {
    std::string title;
    std::string message;
    std::int64_t delaySeconds = 0;
    std::int32_t id = 0;
    bool flag1 = false, flag2 = true, flag3 = false, flag4 = false, flag5 = true;
    std::string extra;
};

class HostActivity {
public:
    virtual ~HostActivity() = default;

    virtual void hideSplashView() = 0;
    virtual void IntializeIntertital() = 0;
    /// Shows a host interstitial from one of its two sources.
    virtual void loadInterstital(bool secondSource) = 0;
    /// 1 = banner at the top, 0 = at the bottom; the second value is always 0.
    virtual void setAdLayout(int top, int unused) = 0;
    virtual void hideAds(bool hide) = 0;
    virtual void setupNotification(const NotificationArgs& n) = 0;
    virtual void cancleNotification(const NotificationArgs& n) = 0;
    /// Seconds left before notification `id` fires, as decimal text; "0" or less when none.
    virtual std::string getCallBackOfNotification(std::int32_t id) = 0;

    /// The host of this run (the desktop stand-in unless another was installed).
    static HostActivity& ctx();
    static void install(std::unique_ptr<HostActivity> host);
};

}  // namespace platform
