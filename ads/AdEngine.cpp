#include "ads/AdEngine.h"

#include "engine/core/ProcessState.h"
#include "platform/GamesService.h"

namespace ads {

engine::Ref<AdEngine> AdEngine::instance;
int AdEngine::interstitialRequests = 0;
int AdEngine::bannerHides = 0;
int AdEngine::bannerShows = 0;

namespace {
const bool registered = engine::registerProcessReset([] {
    AdEngine::instance.reset();
    AdEngine::interstitialRequests = 0;
    AdEngine::bannerHides = 0;
    AdEngine::bannerShows = 0;
});
}  // namespace

void AdEngine::RequestInterstitial() { ++interstitialRequests; }

void AdEngine::HideAds() { ++bannerHides; }

void AdEngine::UnHideAds() { ++bannerShows; }

void AdEngine::Login() { platform::GamesService::current().signIn(); }

}  // namespace ads
