/*
 * Runs the three ad flows over shared state: for each format an ordered id list, an index into it
 * and the id now chosen. `update` goes online once consent is there, and `advance` then drives
 * HTTP, the networks and the clock. Answers return through the callbacks wired in `hearNetwork`,
 * where `onLoaded` and `onFailed` compare the network's id with the chosen one before they show an
 * ad or step to the next id. Flags such as `net1fullad` and `isLoadedvideo` mark an ad held ready:
 * loading sets them and showing clears them.
 */
#include "ads/AdEngine.h"

#include "ads/AdCoVideoAdCalling.h"
#include "ads/AdConfigAnswer.h"
#include "ads/HostBridgeAds.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "platform/GamesService.h"
#include "platform/HouseAdNetwork.h"
#include "shell/PlayerPrefsScript.h"

#include <algorithm>

namespace ads {

engine::Ref<AdEngine> AdEngine::_instance;
bool AdEngine::is_net4_Configured = false;
bool AdEngine::net1bannerad = false;
bool AdEngine::net1fullad = false;
bool AdEngine::net1videoad = false;
bool AdEngine::videoReward = false;
engine::Event<> AdEngine::OnLoadingAd, AdEngine::OnAdLoaded, AdEngine::OnSorryPrompt, AdEngine::OnInterLoadingAd,
    AdEngine::OnInterAdLoaded;
std::string AdEngine::serverAddress;
engine::HttpLimits AdEngine::httpLimits;
int AdEngine::interstitialRequests = 0;
int AdEngine::bannerHides = 0;
int AdEngine::bannerShows = 0;

namespace {
// These statics outlive any one engine object, so a process reset has to put each back to its
// starting value. A new static needs a line here as well.
const bool registered = engine::registerProcessReset([] {
    AdEngine::_instance.reset();
    AdEngine::is_net4_Configured = false;
    AdEngine::net1bannerad = AdEngine::net1fullad = AdEngine::net1videoad = false;
    AdEngine::videoReward = false;
    AdEngine::OnLoadingAd = {};
    AdEngine::OnAdLoaded = {};
    AdEngine::OnSorryPrompt = {};
    AdEngine::OnInterLoadingAd = {};
    AdEngine::OnInterAdLoaded = {};
    AdEngine::serverAddress.clear();
    AdEngine::httpLimits = {};
    AdEngine::interstitialRequests = 0;
    AdEngine::bannerHides = 0;
    AdEngine::bannerShows = 0;
});

constexpr double kBannerRetrySeconds = 5.0;
constexpr double kTimedCheckSeconds = 5.0;

bool inside(int index, const std::vector<int>& list) { return index >= 0 && index < static_cast<int>(list.size()); }
bool contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
}  // namespace

AdEngine::AdEngine() : host_(std::make_unique<HostBridgeAds>()) {
    // Network 5 stands for the host's own ads, served through `host_`, so by default it has no
    // entry and `network(5)` is null.
    for (int id : {1, 4, 6}) setNetwork(std::make_unique<platform::HouseAdNetwork>(id));
}

AdEngine::~AdEngine() = default;

// --- life

void AdEngine::awake() {
    _instance = this;
    is_starter = true;
    signIn();
    host_->IntializeIntertital();
}

void AdEngine::start() {
    AdCoVideoAdCalling::is_reward_btn = false;
    // Goes through the counted call, so `bannerHides` rises by one at start.
    HideAds();
}

void AdEngine::update() {
    // `goOnline` sets `online_` before anything else, so it runs once per engine, even when no
    // server address is set.
    if (!online_ && consented()) goOnline();
    advance(engine::Time::unscaledDeltaTime());
    // The reward buttons show while a rewarded video can be asked for.
    AdCoVideoAdCalling::is_reward_btn = videoOnOffer();
}

void AdEngine::advance(double seconds) {
    // The order matters within one step: a list that arrives is in place before the networks move,
    // and an ad that loads sets its flag before a timed check reads it.
    if (http_) http_->poll();
    for (auto& [id, n] : networks_) n->advance(seconds);
    clock_.advance(seconds);
}

void AdEngine::onDestroy() {
    if (auto* n = network(6)) {
        n->dispose(AdFormat::interstitial);
        n->dispose(AdFormat::rewarded);
    }
    // Another engine may have taken `_instance` in its `awake`; only the current holder clears it.
    if (_instance.get() == this) _instance.reset();
}

bool AdEngine::videoOnOffer() const {
    return online_ && engine::Http::reachable() && (!videoadPriority.empty() || rewardedPending_);
}

bool AdEngine::consented() { return engine::prefs().getInt("Privacy", 0) == 1; }

void AdEngine::signIn() {
    platform::GamesService::current().signIn();
    is_login = platform::GamesService::current().isSignedIn();
}

bool AdEngine::Login() {
    AdEngine* e = _instance.get();
    if (e) e->is_login = false;
    platform::GamesService::current().signIn();
    // Without an engine the sign-in is still attempted, but there is nowhere to keep the result
    // and the answer is false.
    if (!e) return false;
    e->is_login = platform::GamesService::current().isSignedIn();
    return e->is_login;
}

// --- networks

void AdEngine::setNetwork(std::unique_ptr<platform::AdNetwork> n) {
    if (!n) return;
    // The callbacks are wired and the id is read before the move, which leaves `n` empty. A
    // network already stored under that id is destroyed by the assignment.
    hearNetwork(*n);
    const int id = n->id();
    networks_[id] = std::move(n);
}

platform::AdNetwork* AdEngine::network(int id) {
    auto it = networks_.find(id);
    return it == networks_.end() ? nullptr : it->second.get();
}

void AdEngine::hearNetwork(platform::AdNetwork& n) {
    const int id = n.id();
    // The network's answers carry only a format, so the id is captured by value to tell
    // `onLoaded`, `onFailed` and `onClosed` who is speaking.
    n.setAnswers({[this, id](AdFormat f) { onLoaded(id, f); }, [this, id](AdFormat f) { onFailed(id, f); },
                  [this, id](AdFormat f) { onClosed(id, f); }, [this] { earnReward(); }});
}

void AdEngine::prepare(int id) {
    platform::AdNetwork* n = network(id);
    if (!n || n->configured()) return;
    if (id == 4) {
        n->configure([this] {
            // The static flag lets only the first completion through. A banner wanted before then
            // was not requested by `showBanner`, so it is asked for here.
            if (is_net4_Configured) return;
            is_net4_Configured = true;
            if (is_banner) showBanner();
        });
    } else if (id == 6) {
        n->configure({});
    }
}

// --- configuration

void AdEngine::goOnline() {
    online_ = true;
    facts = AdDeviceFacts::collect();
    std::string base = serverAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();  // "http://host/" names the same server
    if (base.empty()) return;                                     // no server: the lists stay empty
    http_ = std::make_unique<engine::Http>(httpLimits);
    url = base + "/android/jsads1.aspx";
    http_->get(url, [this](const engine::HttpResult& r) { probeAnswer(r); });
    sendConfigurationRequests(base);
}

void AdEngine::sendConfigurationRequests(const std::string& base) {
    const engine::HttpFields fields = facts.fields(appid, appname);
    http_->postForm(base + "/sdk/banner.aspx", fields, [this](const auto& r) { bannerAnswer(r); });
    http_->postForm(base + "/sdk/inter.aspx", fields, [this](const auto& r) { interstitialAnswer(r); });
    http_->postForm(base + "/sdk/reward.aspx", fields, [this](const auto& r) { rewardedAnswer(r); });
    // Until `rewardedAnswer` clears this, an empty rewarded list means "not known yet" and not
    // "nothing to offer"; `videoAd` and `videoOnOffer` depend on the difference.
    rewardedPending_ = true;
}

void AdEngine::probeAnswer(const engine::HttpResult& r) {
    if (r.ok) nativeAdBlank = AdConfigAnswer::blanksNativeBanner(r.body, kNativeBlankSentinel);
}

void AdEngine::bannerAnswer(const engine::HttpResult& r) {
    if (r.ok) AdConfigAnswer::readIdList(r.body, bannerPriority);
    // Runs after a failed transfer too, so that an empty list still sets the fallback id. The
    // interstitial and rewarded answers do the same.
    setUpBanner();
}

void AdEngine::interstitialAnswer(const engine::HttpResult& r) {
    if (r.ok) AdConfigAnswer::readInterstitial(r.body, fulladPriority, fulladType);
    setUpInterstitial();
}

void AdEngine::rewardedAnswer(const engine::HttpResult& r) {
    rewardedPending_ = false;
    if (r.ok) AdConfigAnswer::readIdList(r.body, videoadPriority);
    setUpRewarded();
    if (!videoWaitsForList_) return;
    // A video asked for while the list was on its way: its loading prompt is up already.
    videoWaitsForList_ = false;
    // The list can be empty because the transfer failed or because the filter removed every id.
    // Either way the loading prompt goes before the sorry prompt comes.
    if (videoadPriority.empty()) {
        OnAdLoaded.raise();
        OnSorryPrompt.raise();
    } else {
        rewardedChain();
    }
}

void AdEngine::filter(std::vector<int>& list, const std::vector<int>& supported) const {
    std::erase_if(list, [&](int id) { return !contains(supported, id); });
}

void AdEngine::setUpBanner() {
    // The fallback id alone shows nothing, since `showBanner` also returns on an empty list.
    if (bannerPriority.empty()) {
        bannerId = 5;
        return;
    }
    filter(bannerPriority, BannersdkArray);
    // With "6#7#4", the filter drops 7 and index 0 picks 6. If the filter leaves nothing, the
    // index is out of range and the id keeps its former value.
    if (inside(bannerPriorityIndex, bannerPriority)) bannerId = bannerPriority[bannerPriorityIndex];
    prepare(bannerId);
}

void AdEngine::setUpInterstitial() {
    if (fulladPriority.empty()) {
        fullAdId = 5;
        return;
    }
    filter(fulladPriority, FullsdkArray);
    listHasNet1 = contains(fulladPriority, 1);
    listHasNet4 = contains(fulladPriority, 4);
    listHasNet6 = contains(fulladPriority, 6);
    listHasNet7 = contains(fulladPriority, 7);
    // The interstitial chain requests later ids without preparing them, so the listed networks
    // that need configuring are prepared up front. The rewarded list is treated alike; the banner
    // flow prepares each id as it is chosen.
    if (listHasNet4) prepare(4);
    if (listHasNet6) prepare(6);
    if (inside(fullAdPriorityIndex, fulladPriority)) fullAdId = fulladPriority[fullAdPriorityIndex];
}

void AdEngine::setUpRewarded() {
    if (videoadPriority.empty()) {
        rewardAdId = 1;
        return;
    }
    filter(videoadPriority, RewardedsdkArray);
    if (contains(videoadPriority, 4)) prepare(4);
    if (contains(videoadPriority, 6)) prepare(6);
    if (inside(videoAdPriorityIndex, videoadPriority)) rewardAdId = videoadPriority[videoAdPriorityIndex];
}

// --- banner

void AdEngine::UnHideAds() {
    // Counted before the engine is looked up, so a call with no engine alive still counts;
    // `HideAds` and `fullAd` do likewise.
    ++bannerShows;
    if (AdEngine* e = _instance.get()) e->showBanner();
}

void AdEngine::HideAds() {
    ++bannerHides;
    if (AdEngine* e = _instance.get()) e->hideBanners();
}

void AdEngine::showBanner() {
    // Returning here leaves `is_banner` as it was, so a banner refused for a missing list or
    // consent is not remembered for later.
    if (shell::PlayerPrefsScript::is_tutorial || bannerPriority.empty() || !consented()) return;
    bannerRecall = 0;
    is_banner = true;
    switch (bannerId) {
    case 6: loadNet6Banner(); break;
    case 5:
        if (nativeAdBlank) break;
        host_->setAdLayout(0, 0);
        host_->hideAds(false);
        hostBannerShown_ = true;
        break;
    case 4:
        if (is_net4_Configured) network(4)->request(AdFormat::banner);
        break;
    default: break;
    }
}

void AdEngine::loadNet6Banner() {
    platform::AdNetwork* n = network(6);
    // At most one network-6 view is kept, so the old one goes first. `adView` is set at the
    // request and not at the load, which lets `hideBanners` dispose of a banner still loading.
    if (adView) n->dispose(AdFormat::banner);
    adView = true;
    n->request(AdFormat::banner);
}

void AdEngine::bannerLoadFailed() {
    // With the list 6, 4 and index 0, the first failure moves to index 1 and id 4; on the second,
    // 1 < 1 fails and id 5 is taken. `showBanner` does not rewind the index, so later banners go
    // on from the id reached.
    if (bannerPriorityIndex < static_cast<int>(bannerPriority.size()) - 1)
        bannerId = bannerPriority[++bannerPriorityIndex];
    else bannerId = 5;
    prepare(bannerId);
    clock_.after("bannerRetry", kBannerRetrySeconds, [this] {
        // Hiding does not cancel the retry, so whether a banner is still wanted is checked when it
        // fires.
        if (is_banner) showBanner();
    });
}

void AdEngine::hideBanners() {
    is_banner = false;
    // `net4_adView` is a running count that hiding never lowers; `arrayList` tells whether a view
    // is left to dispose of.
    if (net4_adView && !arrayList.empty()) {
        network(4)->dispose(AdFormat::banner);
        arrayList.erase(arrayList.begin());
    }
    host_->hideAds(true);
    hostBannerShown_ = false;
    if (adView) {
        network(6)->dispose(AdFormat::banner);
        adView = false;
    }
}

bool AdEngine::bannerShowing() const {
    if (hostBannerShown_) return true;
    return std::any_of(networks_.begin(), networks_.end(),
                       [](const auto& n) { return n.second->showing(AdFormat::banner); });
}

// --- interstitial

void AdEngine::fullAd() {
    ++interstitialRequests;
    AdEngine* e = _instance.get();
    if (!e || !consented()) return;
    const bool listed = !e->fulladPriority.empty();
    // The prompt goes up only for a listed chain; without a list, the branches below can only play
    // what network 1 already holds.
    if (listed) OnInterLoadingAd.raise();
    if (e->fulladType == 2) {
        if (listed) {
            e->rewardedAd = false;
            e->interstitialVideoChain();
        } else if (net1videoad) {
            e->showRewarded(1);
        }
    } else if (e->fulladType == 1) {
        if (listed) e->interstitialChain();
        else if (net1fullad) e->network(1)->show(AdFormat::interstitial), net1fullad = false;
    }
    // Only the interstitial chain answers the prompt raised above; the video has a prompt of
    // its own and a mode neither flow knows shows nothing, so theirs goes at once.
    if (listed && e->fulladType != 1) OnInterAdLoaded.raise();
}

void AdEngine::interstitialChain() {
    rewardedAd = false;
    // The id is set before the request because `onLoaded` and `onFailed` ignore answers from any
    // other network. Each call starts again from the head of the list, unlike the banner flow.
    fullAdId = fulladPriority.front();
    fullAdPriorityIndex = 0;
    // False means no answer will follow, so nothing later would take the loading prompt down.
    if (!requestInterstitial(fullAdId)) OnInterAdLoaded.raise();
}

bool AdEngine::requestInterstitial(int id) {
    switch (id) {
    case 5:
        // The host shows its own at once and says nothing after: no answer to wait for.
        host_->loadInterstital(is_alternate_ads);
        is_alternate_ads = !is_alternate_ads;
        return false;
    // Each new request to network 4 re-arms its failure report, which `net4RequestFailed` accepts
    // once; the request itself is shared with the cases below.
    case 4: net4ReqFail = false; [[fallthrough]];
    case 1:
    case 6:
        if (auto* n = network(id)) {
            n->request(AdFormat::interstitial);
            return true;
        }
        return false;
    default: return false;
    }
}

void AdEngine::showAfterResponse(bool loaded) {
    if (loaded) {
        OnInterAdLoaded.raise();
        platform::AdNetwork* n = network(fullAdId);
        if (n) n->show(AdFormat::interstitial);
        if (fullAdId == 6) isLoaded = false;
        if (fullAdId == 4) net4Interstitial = false;
        if (fullAdId == 1) net1fullad = false;
        return;
    }
    // With the list 6, 4, a failure of 6 moves to index 1 and requests 4; a failure of 4 finds no
    // further id and only takes the prompt down. With 6, 5 the host's ad ends the chain, as it
    // gives no answer.
    if (fullAdPriorityIndex < static_cast<int>(fulladPriority.size()) - 1) {
        fullAdId = fulladPriority[++fullAdPriorityIndex];
        if (!requestInterstitial(fullAdId)) OnInterAdLoaded.raise();
    } else {
        OnInterAdLoaded.raise();
    }
}

// --- interstitial video

void AdEngine::interstitialVideoChain() {
    if (!engine::Http::reachable()) return;
    // The timed chain needs at least two ids. With fewer, the video shown below is one that
    // network 1 already holds.
    if (videoadPriority.size() > 1) {
        rewardedAd = false;
        rewardAdId = videoadPriority.front();
        videoAdPriorityIndex = 0;
        // While this is set, a failed rewarded request does not step the list; otherwise a failure
        // and the timed check could both move the index for one request.
        timedVideo_ = true;
        OnLoadingAd.raise();
        timedRequest();
        return;
    }
    requestInterstitial(1);
    rewardedAd = false;
    if (net1videoad) showRewarded(1);
}

void AdEngine::timedRequest() {
    requestRewarded(rewardAdId);
    clock_.after("timedCheck", kTimedCheckSeconds, [this] { timedCheck(); });
}

bool AdEngine::rewardedReady(int id) const {
    switch (id) {
    case 6: return isLoadedvideo;
    case 4: return net4videoad;
    case 1: return net1videoad;
    default: return false;
    }
}

// With three ids and nothing loading, the checks come about 5, 10 and 15 s after the start. The
// last one takes the prompt down without a sorry prompt, since the player did not ask for this
// video.
void AdEngine::timedCheck() {
    if (rewardedReady(rewardAdId)) {
        OnAdLoaded.raise();
        showRewarded(rewardAdId);
    } else if (videoAdPriorityIndex < static_cast<int>(videoadPriority.size()) - 1) {
        rewardAdId = videoadPriority[++videoAdPriorityIndex];
        timedRequest();
        // Returns early so that `timedVideo_` stays set for the next id.
        return;
    } else {
        OnAdLoaded.raise();
    }
    timedVideo_ = false;
}

// --- rewarded

void AdEngine::videoAd() {
    if (!engine::Http::reachable() || !consented()) {
        OnSorryPrompt.raise();
        return;
    }
    // A video the player asks for takes over from a running interstitial-video chain: failures
    // step the list again, and the old check can no longer change `rewardAdId`.
    timedVideo_ = false;
    clock_.cancel("timedCheck");
    if (videoadPriority.empty() && rewardedPending_) {
        rewardedAd = true;
        // `rewardedAnswer` picks the request up from here, either starting the chain or ending in
        // the sorry prompt.
        videoWaitsForList_ = true;
        OnLoadingAd.raise();
        return;
    }
    if (videoadPriority.empty()) {
        requestInterstitial(1);
        // Set before the show, because `earnReward` pays nothing while it is false.
        rewardedAd = true;
        if (net1videoad) showRewarded(1);
        // Nothing to offer: the player pressed a button and hears so at once.
        else OnSorryPrompt.raise();
        return;
    }
    OnLoadingAd.raise();
    rewardedChain();
}

void AdEngine::rewardedChain() {
    rewardedAd = true;
    rewardAdId = videoadPriority.front();
    videoAdPriorityIndex = 0;
    requestRewarded(rewardAdId);
}

void AdEngine::requestRewarded(int id) {
    if (id == 4) net4ReqFail = false;
    if (auto* n = network(id)) n->request(AdFormat::rewarded);
}

void AdEngine::showRewarded(int id) {
    platform::AdNetwork* n = network(id);
    if (!n) return;
    if (id == 6) {
        isLoadedvideo = false;
        // `show` reports whether the ad came up; a refusal on network 6 also withdraws a reward
        // flag not yet collected.
        if (!n->show(AdFormat::rewarded)) {
            videoReward = false;
            inException = true;
        }
        return;
    }
    n->show(AdFormat::rewarded);
    if (id == 4) net4videoad = false;
    if (id == 1) net1videoad = false;
}

void AdEngine::showVideoAfterResponse(bool loaded) {
    if (loaded) {
        OnAdLoaded.raise();
        showRewarded(rewardAdId);
        return;
    }
    if (videoAdPriorityIndex < static_cast<int>(videoadPriority.size()) - 1) {
        rewardAdId = videoadPriority[++videoAdPriorityIndex];
        requestRewarded(rewardAdId);
    } else {
        // The loading prompt is taken down before the sorry prompt, the same order as in
        // `rewardedAnswer`.
        OnAdLoaded.raise();
        OnSorryPrompt.raise();
    }
}

void AdEngine::earnReward() {
    // A video played in place of an interstitial leaves `rewardedAd` false and earns nothing.
    // Clearing it below means a repeated report for one video is not paid twice.
    if (!rewardedAd) return;
    rewardedAd = false;
    videoReward = true;
}

// --- network answers

void AdEngine::onLoaded(int id, AdFormat f) {
    if (f == AdFormat::banner) {
        if (id == 6) currentScreenOrientation = 0;
        if (id == 4) {
            // Views are numbered 1, 2, 3 in the order they load, so the front of `arrayList` is
            // the oldest.
            arrayList.push_back(++net4_adView);
        }
        // A banner that arrives after HideAds stays loaded but off screen.
        if (is_banner) network(id)->show(AdFormat::banner);
        return;
    }
    if (f == AdFormat::interstitial) {
        if (id == 1) net1fullad = true;
        if (id == 4) net4Interstitial = true;
        if (id == 6) isLoaded = true, didClose = false;
        // The held flags are set above first, since showing clears them again. An ad from a
        // network the chain has already left is kept as held and not shown.
        if (id == fullAdId) showAfterResponse(true);
        return;
    }
    if (id == 1) net1videoad = true;
    if (id == 4) net4videoad = true;
    if (id == 6) isLoadedvideo = true, didClosevideo = false;
    if (id == rewardAdId) showVideoAfterResponse(true);
}

void AdEngine::onFailed(int id, AdFormat f) {
    if (f == AdFormat::banner) {
        if (id == 6) adView = false;
        if (id == bannerId) bannerLoadFailed();
        return;
    }
    if (id == 4) {
        net4RequestFailed(f);
        return;
    }
    // Only the chosen network's failure steps the list; a late one from an earlier id would
    // otherwise skip a network still being waited for.
    if (f == AdFormat::interstitial && id == fullAdId) showAfterResponse(false);
    if (f == AdFormat::rewarded && id == rewardAdId && !timedVideo_) showVideoAfterResponse(false);
}

// Network 4 may report one failure more than once: only the first after each request counts.
void AdEngine::net4RequestFailed(AdFormat zone) {
    if (net4ReqFail) return;
    // Set before stepping on, because the next request may go to network 4 again and clear it; set
    // afterwards, it would swallow that request's own failure.
    net4ReqFail = true;
    if (zone == AdFormat::rewarded && rewardAdId == 4 && !timedVideo_) showVideoAfterResponse(false);
    if (zone == AdFormat::interstitial && fullAdId == 4) showAfterResponse(false);
}

void AdEngine::onClosed(int id, AdFormat f) {
    if (id != 6) return;
    if (f == AdFormat::interstitial) didClose = true;
    if (f == AdFormat::rewarded) didClosevideo = true;
    // Network 6's full-screen ads are released when they close; `onDestroy` disposes of both
    // formats for whatever is left.
    network(6)->dispose(f);
}

}  // namespace ads
