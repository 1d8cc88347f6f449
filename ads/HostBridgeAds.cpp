/*
 * Passes each call straight to the current HostActivity context, fetched anew every time, so the
 * object itself holds no state and no stale context.
 */
#include "ads/HostBridgeAds.h"

#include "platform/HostActivity.h"

namespace ads {

void HostBridgeAds::IntializeIntertital() { platform::HostActivity::ctx().IntializeIntertital(); }
void HostBridgeAds::loadInterstital(bool alternate) { platform::HostActivity::ctx().loadInterstital(alternate); }
void HostBridgeAds::setAdLayout(int top, int unused) { platform::HostActivity::ctx().setAdLayout(top, unused); }
void HostBridgeAds::hideAds(bool hide) { platform::HostActivity::ctx().hideAds(hide); }

}  // namespace ads
