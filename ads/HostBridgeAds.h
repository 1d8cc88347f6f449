#pragma once
// The host's ads through the host activity bridge of this run.
#include "ads/HostAds.h"

namespace ads {

class HostBridgeAds : public HostAds {
public:
    void IntializeIntertital() override;
    void loadInterstital(bool alternate) override;
    void setAdLayout(int top, int unused) override;
    void hideAds(bool hide) override;
};

}  // namespace ads
