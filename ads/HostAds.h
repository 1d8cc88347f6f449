#pragma once
// The host activity's own ads, as the ad engine needs them: its interstitial and its native
// banner (network 5 in the configuration lists). HostBridgeAds serves them through the host
// bridge; tests put a recorder in its place.
namespace ads {

class HostAds {
public:
    virtual ~HostAds() = default;
    virtual void IntializeIntertital() = 0;
    /// Shows the host's interstitial from one of its two sources.
    virtual void loadInterstital(bool alternate) = 0;
    /// 1 = top, 0 = bottom; the second value is always 0.
    virtual void setAdLayout(int top, int unused) = 0;
    virtual void hideAds(bool hide) = 0;
};

}  // namespace ads
