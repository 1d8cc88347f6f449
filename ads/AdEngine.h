#pragma once
// The ad engine: a process-wide singleton that survives scene loads and mixes banner,
// interstitial and rewarded-video ads from several networks. Until the mediation lands it
// only counts what the game asks of it, so the race and the tests can see the requests.
#include "engine/core/Behaviour.h"

namespace ads {

class AdEngine : public engine::Behaviour {
public:
    static engine::Ref<AdEngine> instance;

    /// Full-screen (interstitial) ads asked for since the process started.
    static int interstitialRequests;
    /// Times the banner was asked to go away.
    static int bannerHides;
    /// Times the banner was asked to show again.
    static int bannerShows;

    /// Asks for a full-screen ad between screens (the result of a race, for one).
    static void RequestInterstitial();
    /// The name the race controllers call it by.
    static void fullAd() { RequestInterstitial(); }
    /// Removes the banner while a race runs.
    static void HideAds();
    /// Shows the banner again (over a paused race, on the way to a restart).
    static void UnHideAds();
    /// Signs the player in to the games service (the menu asks when the player is signed out).
    static void Login();

    void awake() override { instance = this; }
};

}  // namespace ads
