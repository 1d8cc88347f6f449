#pragma once
// A run with the ad engine and its prompts as the game builds them, the privacy notice
// accepted, house networks that answer after 0.1 s, and the host's ads recorded.
#include "ads/AdCoVideoAdCalling.h"
#include "ads/AdEngine.h"
#include "ads/AdLoading.h"
#include "ads/HostAds.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/Prefs.h"
#include "platform/HouseAdNetwork.h"
#include "scenes/screens/AdScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace adtest {

struct HostRecord : ads::HostAds {
    // Not owned: it points at the fixture's hostCalls, which has to outlive this host.
    std::vector<std::string>* calls;
    explicit HostRecord(std::vector<std::string>* c) : calls(c) {}
    void IntializeIntertital() override { calls->push_back("IntializeIntertital"); }
    void loadInterstital(bool alternate) override {
        calls->push_back(alternate ? "loadInterstital 1" : "loadInterstital 0");
    }
    void setAdLayout(int top, int unused) override {
        calls->push_back("setAdLayout " + std::to_string(top) + " " + std::to_string(unused));
    }
    void hideAds(bool hide) override { calls->push_back(hide ? "hideAds 1" : "hideAds 0"); }
};

inline engine::HttpResult answer(const std::string& body) { return {true, 200, body, ""}; }

class AdFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    // The order matters: the notice is accepted before the scene loads, and ads() reads an
    // instance that is there once the scene is built, so host and networks come after it.
    void SetUp() override {
        engine::resetProcessState();
        engine_ = std::make_unique<engine::Engine>();
        engine::prefs().setInt("Privacy", 1);
        engine_->loadSceneFrom("Ads", [] { scenes::buildAdObjects(); });
        ads().setHost(std::make_unique<HostRecord>(&hostCalls));
        for (int id : {1, 4, 6}) ads().setNetwork(std::make_unique<platform::HouseAdNetwork>(id, settings()));
        frames(1);
    }
    // Members are destroyed in reverse order, which would end hostCalls before engine_. Resetting
    // the engine here ends it while the recorded list still exists.
    void TearDown() override { engine_.reset(); }

    static platform::HouseAdSettings settings() {
        platform::HouseAdSettings s;
        s.latency = 0.1;
        return s;
    }
    ads::AdEngine& ads() { return *ads::AdEngine::_instance; }
    // Expects an id set in SetUp (1, 4 or 6); a network of another type makes the reference cast
    // throw.
    platform::HouseAdNetwork& house(int id) { return dynamic_cast<platform::HouseAdNetwork&>(*ads().network(id)); }
    ads::AdLoading& prompts() { return *ads::AdLoading::instance; }
    ads::AdCoVideoAdCalling& video() {
        return *engine::GameObject::find("AD_Loading")->getComponent<ads::AdCoVideoAdCalling>();
    }
    // Looks at the object's own active flag, not its parents'; an empty reference counts as not
    // shown.
    static bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(kFrame);
    }
    // Adding a half rounds to the nearest frame, so 0.5 s gives 30 frames even if the float
    // division lands just under 30.
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
    /// The configuration server's three answers, as they would arrive.
    void configure(const std::string& banner, const std::string& inter, const std::string& reward) {
        ads().bannerAnswer(answer(banner));
        ads().interstitialAnswer(answer(inter));
        ads().rewardedAnswer(answer(reward));
        // Half a second is 30 frames, well past the 0.1 s latency of the house networks.
        seconds(0.5f);  // the networks' configuration
    }
    // Matches the whole recorded text, arguments included: "hideAds 1" and "hideAds 0" are counted
    // apart.
    int count(const std::string& call) const {
        return static_cast<int>(std::count(hostCalls.begin(), hostCalls.end(), call));
    }

    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> hostCalls;
};

}  // namespace adtest
