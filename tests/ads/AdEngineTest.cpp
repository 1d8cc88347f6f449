// The ad engine's mediation over the house networks: list filtering, the banner's failover
// 5 s apart down to the host, network 4's doubled failure, the rewarded chain to the sorry
// prompt, the reward, the interstitial's fallbacks and the gates (tutorial, consent).
#include "AdFixture.h"
#include "shell/PlayerPrefsScript.h"

namespace {

using adtest::AdFixture;
using platform::AdFormat;

TEST_F(AdFixture, ListsAreFilteredAgainstTheSupportedNetworksAndPickTheirHead) {
    // Order is kept and unsupported ids drop out: 7 and 2 from the banner list, 9 from the
    // interstitial list, 5 from the rewarded list.
    configure("7#6#2#4", "9#4#6~2", "5#6#1");
    EXPECT_EQ(ads().bannerPriority, (std::vector<int>{6, 4}));
    EXPECT_EQ(ads().fulladPriority, (std::vector<int>{4, 6}));
    EXPECT_EQ(ads().videoadPriority, (std::vector<int>{6, 1}));
    EXPECT_EQ(ads().bannerId, 6);
    EXPECT_EQ(ads().fullAdId, 4);
    EXPECT_EQ(ads().rewardAdId, 6);
    EXPECT_EQ(ads().fulladType, 2);
    // Network 1 appears in the rewarded list only, and its flag is still false, so being in that
    // list is not enough to set it.
    EXPECT_TRUE(ads().listHasNet4 && ads().listHasNet6 && !ads().listHasNet1);
    EXPECT_TRUE(ads::AdEngine::is_net4_Configured);
}

// An interstitial answer "6" has no "~": no list, and a mode (6) that neither flow knows.
TEST_F(AdFixture, EmptyListsFallBackAndServeNothing) {
    for (const char* inter : {"", "6"}) {
        SCOPED_TRACE(inter);
        configure("", inter, "");
        EXPECT_EQ(ads().bannerId, 5);
        EXPECT_EQ(ads().fullAdId, 5);
        EXPECT_EQ(ads().rewardAdId, 1);
        int interEvents = 0;
        auto heard = ads::AdEngine::OnInterLoadingAd.subscribe([&] { ++interEvents; });
        ads::AdEngine::UnHideAds();
        ads::AdEngine::fullAd();
        seconds(1);
        EXPECT_FALSE(ads().bannerShowing());
        EXPECT_EQ(interEvents, 0);
        EXPECT_EQ(count("loadInterstital 0"), 0);
        for (int id : {1, 4, 6}) EXPECT_EQ(house(id).requests(AdFormat::interstitial), 0) << id;
    }
    // This holds for the last pass only, where the answer "6" was read as the mode.
    EXPECT_EQ(ads().fulladType, 6);
}

TEST_F(AdFixture, AFailingBannerMovesDownTheListFiveSecondsApartToTheHost) {
    configure("6#4", "4~1", "");  // the interstitial list has network 4 configured already
    house(6).settings().fill = 0;
    house(4).settings().fill = 0;
    ads::AdEngine::UnHideAds();
    // The failure moves bannerId on at once, but the request to the next network waits, so
    // bannerId is 4 while network 4 has not been asked.
    seconds(0.2f);
    EXPECT_EQ(ads().bannerId, 4) << "network 6 failed";
    EXPECT_EQ(house(4).requests(AdFormat::banner), 0);
    // The clock stands at 0.2 + 4.7 = 4.9 s here and at 5.2 s after the next step, on either side
    // of the retry.
    seconds(4.7f);
    EXPECT_EQ(house(4).requests(AdFormat::banner), 0) << "not before 5 s";
    seconds(0.3f);
    EXPECT_EQ(house(4).requests(AdFormat::banner), 1);
    EXPECT_EQ(ads().bannerId, 5) << "network 4 failed too";
    // Network 4 failed shortly after 5 s, so the host is due shortly after 10 s: not yet at 10.0
    // s, but done by 10.3 s.
    seconds(4.8f);
    EXPECT_EQ(count("hideAds 0"), 0);
    seconds(0.3f);
    EXPECT_EQ(count("setAdLayout 0 0"), 1);
    EXPECT_EQ(count("hideAds 0"), 1);
    EXPECT_TRUE(ads().bannerShowing());
    ads::AdEngine::HideAds();
    EXPECT_FALSE(ads().bannerShowing());
}

// Network 4 configured only on the way down: its configuration's end brings the banner at once.
TEST_F(AdFixture, ABannerNetworkConfiguredOnTheWayDownShowsAsSoonAsItIsReady) {
    configure("6#4", "", "");
    house(6).settings().fill = 0;
    ads::AdEngine::UnHideAds();
    // 0.3 s is far short of the 5 s retry, so a request by now can only come from the end of the
    // configuration.
    seconds(0.3f);
    EXPECT_EQ(house(4).requests(AdFormat::banner), 1);
    EXPECT_TRUE(house(4).showing(AdFormat::banner));
}

TEST_F(AdFixture, HideAdsBeforeTheRetryKeepsTheNextBannerAway) {
    configure("6#4", "4~1", "");
    house(6).settings().fill = 0;
    ads::AdEngine::UnHideAds();
    // After 1 s network 6 has failed and the retry is still pending, so HideAds() has something to
    // cancel. The 6 s that follow run past the moment it was due.
    seconds(1);
    ads::AdEngine::HideAds();
    seconds(6);
    EXPECT_EQ(house(4).requests(AdFormat::banner), 0);
}

TEST_F(AdFixture, AHouseBannerShowsAndGoesWithHideAds) {
    configure("6", "", "");
    ads::AdEngine::UnHideAds();
    seconds(0.2f);
    EXPECT_TRUE(house(6).showing(AdFormat::banner));
    EXPECT_TRUE(engine::GameObject::find("HouseBanner"));
    ads::AdEngine::HideAds();
    // The frame lets the destroyed banner object leave the scene before find() looks for it.
    frames(1);
    EXPECT_FALSE(ads().bannerShowing());
    EXPECT_FALSE(engine::GameObject::find("HouseBanner"));
}

TEST_F(AdFixture, BannersWaitForTheTutorialAndTheProbeKeepsTheHostsAway) {
    configure("6", "", "");
    shell::PlayerPrefsScript::is_tutorial = true;
    ads::AdEngine::UnHideAds();
    seconds(0.5f);
    EXPECT_EQ(house(6).requests(AdFormat::banner), 0);
    EXPECT_FALSE(ads().is_banner);
    shell::PlayerPrefsScript::is_tutorial = false;

    ads().probeAnswer(adtest::answer(ads::AdEngine::kNativeBlankSentinel));
    // Setting the host's id directly skips the walk down the list, so only the probe's answer can
    // keep the host's banner away.
    ads().bannerId = 5;
    ads::AdEngine::UnHideAds();
    EXPECT_EQ(count("hideAds 0"), 0);
    // This follows an answer that matched, so the flag has to be cleared again, not merely left
    // unset.
    ads().probeAnswer(adtest::answer(std::string(ads::AdEngine::kNativeBlankSentinel) + "\n"));
    EXPECT_FALSE(ads().nativeAdBlank) << "a trailing newline is another text";
}

TEST_F(AdFixture, ADoubledNetwork4FailureMovesTheInterstitialOnOnce) {
    configure("", "4#6#1~1", "");
    house(4).settings().fill = 0;
    house(4).settings().doubleFailure = true;
    int closed = 0;
    auto heard = ads::AdEngine::OnInterAdLoaded.subscribe([&] { ++closed; });
    ads::AdEngine::fullAd();
    // Interstitials move on without the banner's 5 s gap: by 0.15 s network 4 has failed and
    // network 6 has been asked.
    seconds(0.15f);
    EXPECT_EQ(house(6).requests(AdFormat::interstitial), 1);
    // Had the second report counted, it would have moved the list on from 6 to 1 and network 1
    // would have a request.
    EXPECT_EQ(house(1).requests(AdFormat::interstitial), 0) << "the second report was ignored";
    seconds(0.15f);
    EXPECT_EQ(house(6).shows(AdFormat::interstitial), 1);
    // One event for the whole call, although two networks took part.
    EXPECT_EQ(closed, 1);
}

// The host says nothing after its interstitial: the loading prompt goes with the call.
TEST_F(AdFixture, AnInterstitialListHeadedByTheHostShowsItsInterstitialAtOnce) {
    configure("", "5#6~1", "");
    ads::AdEngine::fullAd();
    EXPECT_FALSE(shown(prompts().InterLoadingPrompt));
    ads::AdEngine::fullAd();
    EXPECT_EQ(count("loadInterstital 0"), 1);
    EXPECT_EQ(count("loadInterstital 1"), 1) << "the host's two sources alternate";
    EXPECT_EQ(house(6).requests(AdFormat::interstitial), 0);

    // Only the list is replaced, not fullAdId, so the test relies on fullAd() starting from the
    // list's current head.
    ads().fulladPriority = {6, 5};
    house(6).settings().fill = 0;
    ads::AdEngine::fullAd();
    EXPECT_TRUE(shown(prompts().InterLoadingPrompt));
    seconds(0.2f);
    // This is the host's third interstitial, after sources 0 and 1, so the alternation is back at
    // 0 and its count goes from 1 to 2.
    EXPECT_EQ(count("loadInterstital 0"), 2) << "network 6 failed over to the host";
    EXPECT_FALSE(shown(prompts().InterLoadingPrompt));
}

TEST_F(AdFixture, EveryRewardedNetworkFailingEndsInTheSorryPrompt) {
    configure("", "", "6#4#1");
    for (int id : {1, 4, 6}) house(id).settings().fill = 0;
    video().onVideoAddCalling(500);
    // One frame is enough for the loading prompt to show, before the failures replace it.
    frames(1);
    EXPECT_TRUE(shown(prompts().LoadingPrompt));
    // One second covers networks 6, 4 and 1 in turn, so this chain has no 5 s gap between
    // requests.
    seconds(1);
    for (int id : {1, 4, 6}) EXPECT_EQ(house(id).requests(AdFormat::rewarded), 1) << id;
    EXPECT_FALSE(shown(prompts().LoadingPrompt));
    EXPECT_TRUE(shown(prompts().SorryPrompt));
    EXPECT_FALSE(shown(video().VideoAddCongoPrompt));
    EXPECT_EQ(engine::prefs().getInt("TotalCash", 0), 0);
}

TEST_F(AdFixture, ANetwork6VideoPaysWhenShownAndTheConfirmPaysTheCash) {
    configure("", "", "6");
    // The balance is read first because the test checks the difference: a balance of 0 has to
    // become 500.
    const int before = engine::prefs().getInt("TotalCash", 0);
    video().onVideoAddCalling(500);
    seconds(0.2f);
    EXPECT_EQ(house(6).shows(AdFormat::rewarded), 1);
    EXPECT_FALSE(shown(prompts().LoadingPrompt));
    EXPECT_TRUE(shown(video().VideoAddCongoPrompt));
    EXPECT_FALSE(ads::AdEngine::videoReward) << "the prompt took it";
    // The cash moves only on this confirmation; until then the 500 passed to onVideoAddCalling()
    // is just on offer.
    video().videoOkyBtn();
    EXPECT_EQ(engine::prefs().getInt("TotalCash", 0), before + 500);
    EXPECT_FALSE(shown(video().VideoAddCongoPrompt));
}

TEST_F(AdFixture, AFailingShowPaysNothing) {
    configure("", "", "6");
    // Fill is left alone, so the network still has an ad to offer and the failure comes at the
    // show.
    house(6).settings().failShow = true;
    video().onVideoAddCalling(500);
    seconds(0.5f);
    EXPECT_TRUE(ads().inException);
    EXPECT_FALSE(shown(video().VideoAddCongoPrompt));
}

TEST_F(AdFixture, TheInterstitialVideoPlaysARewardedNetworkWithoutReward) {
    // Mode 2 takes its networks from the rewarded list, so 4 is tried before 6 although the
    // interstitial list names only 6.
    configure("", "6~2", "4#6");
    house(4).settings().fill = 0;
    ads::AdEngine::fullAd();
    seconds(0.2f);
    EXPECT_EQ(house(6).requests(AdFormat::rewarded), 0) << "network 4 gets its 5 s";
    seconds(5);
    EXPECT_EQ(house(6).shows(AdFormat::rewarded), 1);
    // The frame gives a reward, had one been flagged, the chance to raise its prompt.
    frames(1);
    EXPECT_FALSE(shown(video().VideoAddCongoPrompt));
    EXPECT_FALSE(shown(prompts().InterLoadingPrompt)) << "the video's own prompt stood in for it";
}

TEST_F(AdFixture, OfflineOrWithoutConsentTheVideoButtonMeetsTheSorryPrompt) {
    // All three lists are filled, so only the missing connection or consent can hold the requests
    // back.
    configure("6", "6~1", "6");
    engine::Http::setReachable(false);
    video().onVideoAddCalling(500);
    frames(1);
    EXPECT_TRUE(shown(prompts().SorryPrompt));
    // Closing the prompt here makes the later check prove that a new one was raised.
    prompts().SorryOk();
    engine::Http::setReachable(true);

    engine::prefs().deleteKey("Privacy");
    video().onVideoAddCalling(500);
    ads::AdEngine::UnHideAds();
    ads::AdEngine::fullAd();
    seconds(1);
    EXPECT_TRUE(shown(prompts().SorryPrompt));
    // The counts run from the start of the test, so they cover the offline attempt as well as the
    // three calls without consent.
    for (AdFormat f : {AdFormat::banner, AdFormat::interstitial, AdFormat::rewarded})
        EXPECT_EQ(house(6).requests(f), 0);
}

}  // namespace
