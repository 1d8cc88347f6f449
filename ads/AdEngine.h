#pragma once
// The ad engine: one per run, on a persistent object, reachable as `_instance`. It serves the
// banner, the interstitial and the rewarded video from several ad networks, in the order the
// configuration server gave for each format, and moves on to the next network whenever one
// fails to deliver.
//
// How a run goes. Nothing leaves the game before the player has accepted the privacy notice;
// then the device facts are read, the probe and the three configuration requests go out
// (banner, interstitial, rewarded) and each answer fills its list, which is filtered against
// the networks this build supports and picks the format's first network. Until then, and
// with no server, every list is empty and the engine serves nothing.
//   Banner (`UnHideAds`): the chosen network loads a banner at the bottom; a failure moves the
//   banner index on (at the end of the list: the host's native banner, network 5) and the
//   banner flow runs again 5 s later if a banner is still wanted. `HideAds` takes every
//   banner down.
//   Interstitial (`fullAd`): from the head of the list, each network in turn until one loads;
//   network 5 shows the host's interstitial at once. Mode 2 plays a rewarded network's video
//   instead, without reward, each network given 5 s.
//   Rewarded (`videoAd`): from the head of the list until one loads and shows; the watched
//   video raises `videoReward`, which the prompts turn into cash. Every network failing ends
//   in the sorry prompt.
// The prompt layer hears all this through the five events. Network answers and timed calls
// arrive on the main loop (update), from the networks' `advance` and the HTTP poll.
#include "ads/AdClock.h"
#include "ads/AdDeviceFacts.h"
#include "ads/HostAds.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/net/Http.h"
#include "platform/AdNetwork.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ads {

using platform::AdFormat;

class AdEngine : public engine::Behaviour {
public:
    AdEngine();
    ~AdEngine() override;

    // --- the engine's fields
    int currentAdViewPosition = 0;                      // 0 bottom, 1 top: where the network-6 banner shows
    int currentScreenOrientation = 0;                   // the orientation when that banner loaded
    bool isLoaded = false, didClose = false;            // network-6 interstitial
    bool isLoadedvideo = false, didClosevideo = false;  // network-6 rewarded ad
    bool adView = false;                                // a network-6 banner view exists
    int net4_adView = 0;                                // network-4 banner views loaded so far (0: none)
    std::vector<int> arrayList;                         // network-4 banner views alive, oldest first
    bool is_starter = false;
    bool is_banner = false;  // a banner is wanted
    bool listHasNet1 = false, listHasNet4 = false, listHasNet6 = false, listHasNet7 = false;
    int bannerId = 3, fullAdId = 1, rewardAdId = 1;  // the network now chosen per format
    int fulladType = 1;                              // 1 interstitial, 2 interstitial video
    int bannerPriorityIndex = 0, fullAdPriorityIndex = 0, videoAdPriorityIndex = 0;
    std::vector<int> bannerPriority, fulladPriority, videoadPriority;
    std::vector<int> BannersdkArray{4, 5, 6};
    std::vector<int> FullsdkArray{1, 4, 5, 6};
    std::vector<int> RewardedsdkArray{1, 4, 6};
    AdDeviceFacts facts;
    std::string appname = "Zorvik";
    std::string appid = "101";
    bool is_login = false;
    bool rewardedAd = false;  // the video now being requested pays a reward
    bool net4videoad = false;
    bool nativeAdBlank = false;     // the probe asked for the host's native banner to stay away
    bool net4Interstitial = false;  // a network-4 interstitial is held for showing
    bool net4ReqFail = false;
    bool inException = false;
    std::string url;  // the probe's address
    bool is_alternate_ads = false;
    int bannerRecall = 0;

    /// The probe answer that keeps the host's native banner away.
    static constexpr const char* kNativeBlankSentinel = "NATIVE_BLANK";

    // --- process-wide
    static engine::Ref<AdEngine> _instance;
    static bool is_net4_Configured;
    static bool net1bannerad, net1fullad, net1videoad;
    static bool videoReward;  // a reward earned and not yet paid
    static engine::Event<> OnLoadingAd, OnAdLoaded, OnSorryPrompt, OnInterLoadingAd, OnInterAdLoaded;
    /// The configuration server's base address for this run; empty: no server.
    static std::string serverAddress;
    /// The limits of every configuration transfer.
    static engine::HttpLimits httpLimits;

    // Counts of what the game asked (the race and menu tests read them).
    static int interstitialRequests, bannerHides, bannerShows;

    // --- what the game calls (each also counted above)
    static void fullAd();
    static void HideAds();
    static void UnHideAds();
    static bool Login();
    void videoAd();

    // --- life
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    /// Replaces a network (tests and scripts pick fill rates and failures this way).
    void setNetwork(std::unique_ptr<platform::AdNetwork> network);
    platform::AdNetwork* network(int id);
    /// Replaces the host's ads.
    void setHost(std::unique_ptr<HostAds> host) { host_ = std::move(host); }
    /// Whether the player has accepted the privacy notice: before that nothing is served.
    static bool consented();
    /// Whether a banner of any network, or the host's, is on screen.
    bool bannerShowing() const;
    bool online() const { return online_; }
    /// Configuration transfers not yet answered.
    std::size_t openTransfers() const { return http_ ? http_->pending() : 0; }
    /// Whether a rewarded video may be had: the rewarded list names a network, or is still on
    /// its way (a video asked for meanwhile waits for it under the loading prompt).
    bool videoOnOffer() const;
    /// Moves the networks and the timed calls on by `seconds` of real time and polls HTTP.
    void advance(double seconds);

    // --- configuration answers (the HTTP answers land here; tests call them directly)
    void bannerAnswer(const engine::HttpResult& r);
    void interstitialAnswer(const engine::HttpResult& r);
    void rewardedAnswer(const engine::HttpResult& r);
    void probeAnswer(const engine::HttpResult& r);

private:
    void goOnline();
    void sendConfigurationRequests(const std::string& base);
    void filter(std::vector<int>& list, const std::vector<int>& supported) const;
    void setUpBanner();
    void setUpInterstitial();
    void setUpRewarded();
    void prepare(int id);
    void showBanner();
    void hideBanners();
    void loadNet6Banner();
    void bannerLoadFailed();
    /// Whether an answer of the network will follow (the host's interstitial gives none).
    bool requestInterstitial(int id);
    void showAfterResponse(bool loaded);
    void interstitialChain();
    void interstitialVideoChain();
    void timedRequest();
    void timedCheck();
    bool rewardedReady(int id) const;
    void rewardedChain();
    void requestRewarded(int id);
    void showRewarded(int id);
    void showVideoAfterResponse(bool loaded);
    void net4RequestFailed(AdFormat zone);
    void earnReward();
    void hearNetwork(platform::AdNetwork& n);
    void onLoaded(int id, AdFormat f);
    void onFailed(int id, AdFormat f);
    void onClosed(int id, AdFormat f);
    void signIn();

    std::map<int, std::unique_ptr<platform::AdNetwork>> networks_;
    std::unique_ptr<HostAds> host_;
    std::unique_ptr<engine::Http> http_;
    AdClock clock_;
    bool online_ = false;
    bool hostBannerShown_ = false;
    bool timedVideo_ = false;         // the interstitial-video chain runs: its timed checks move on
    bool rewardedPending_ = false;    // the rewarded list's request is out
    bool videoWaitsForList_ = false;  // a video was asked for before that list came
};

}  // namespace ads
