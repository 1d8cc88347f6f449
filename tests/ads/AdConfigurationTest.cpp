// The configuration requests against a local server: nothing leaves before the privacy notice
// is accepted; then the probe and the three form posts go out with the device's fields in
// order, and their answers fill the lists. A hanging server leaves the lists empty.
#include "AdTestServer.h"
#include "ads/AdCoVideoAdCalling.h"
#include "ads/AdEngine.h"
#include "ads/AdLoading.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/Prefs.h"
#include "scenes/screens/AdScreens.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

class AdConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetProcessState();
        server.answer("/sdk/banner.aspx", "6#4");
        server.answer("/sdk/inter.aspx", "4#6~2");
        server.answer("/sdk/reward.aspx", "6");
        server.answer("/android/jsads1.aspx", "NATIVE_BLANK");
        ads::AdEngine::serverAddress = server.base();
        engine_ = std::make_unique<engine::Engine>();
        engine_->loadSceneFrom("Ads", [] { scenes::buildAdObjects(); });
    }
    // Runs frames, in real time as the loop would, until `done` holds (at most 20 s: a loaded
    // machine may be slow to answer, a passing run ends as soon as it holds).
    bool runUntil(const std::function<bool()>& done) {
        const auto until = Clock::now() + std::chrono::seconds(20);
        while (!done() && Clock::now() < until) {
            engine_->frame(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    ads::AdEngine& ads() { return *ads::AdEngine::_instance; }

    adtest::AdTestServer server;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(AdConfigurationTest, NothingLeavesBeforeConsentThenTheFourRequestsFillTheLists) {
    for (int i = 0; i < 120; ++i) engine_->frame(1.f / 60.f);  // two seconds without an answer to the notice
    EXPECT_TRUE(server.seen().empty());
    EXPECT_FALSE(ads().online());
    EXPECT_TRUE(engine::prefs().getString(ads::AdDeviceFacts::kDeviceIdKey, "").empty()) << "no id made yet";

    ads::AdEngine::serverAddress = server.base() + "/";  // a trailing slash names the same paths
    engine::prefs().setInt("Privacy", 1);
    ASSERT_TRUE(runUntil([&] {
        return ads().nativeAdBlank && !ads().bannerPriority.empty() && !ads().fulladPriority.empty() &&
               !ads().videoadPriority.empty();
    }));
    // The four run side by side: the server may see them in any order.
    const auto seen = server.seen();
    auto to = [&](const std::string& path) {
        for (const auto& r : seen)
            if (r.path == path) return r;
        return adtest::SeenRequest{};
    };
    EXPECT_EQ(to("/android/jsads1.aspx").method, "GET");
    for (const char* path : {"/sdk/banner.aspx", "/sdk/inter.aspx", "/sdk/reward.aspx"}) {
        SCOPED_TRACE(path);
        const adtest::SeenRequest post = to(path);
        EXPECT_EQ(post.method, "POST");
        ASSERT_EQ(post.fields.size(), 7u);
        const char* names[] = {"id", "AppId", "appver", "osver", "model", "appname", "language"};
        for (int f = 0; f < 7; ++f) EXPECT_EQ(post.fields[f].first, names[f]);
        EXPECT_EQ(post.fields[0].second, engine::prefs().getString(ads::AdDeviceFacts::kDeviceIdKey, ""));
        EXPECT_EQ(post.fields[0].second.size(), 32u);
        EXPECT_EQ(post.fields[1].second, "101");
        EXPECT_EQ(post.fields[2].second, ZORVIK_VERSION);
        EXPECT_FALSE(post.fields[3].second.empty());
        EXPECT_EQ(post.fields[5].second, "Zorvik");
        EXPECT_EQ(post.fields[6].second, "English");
    }
    EXPECT_EQ(ads().bannerPriority, (std::vector<int>{6, 4}));
    EXPECT_EQ(ads().fulladPriority, (std::vector<int>{4, 6}));
    EXPECT_EQ(ads().fulladType, 2);
    EXPECT_EQ(ads().videoadPriority, (std::vector<int>{6}));
}

TEST_F(AdConfigurationTest, AHangingServerLeavesTheListsEmptyOnceItsTransfersTimeOut) {
    server.behave(adtest::Behaviour::hang);
    ads::AdEngine::httpLimits.totalTimeoutMs = 200;  // the game's 15 s, shortened for the test
    engine::prefs().setInt("Privacy", 1);
    ASSERT_TRUE(runUntil([&] { return server.seen().size() == 4; }));
    EXPECT_TRUE(runUntil([&] { return ads().fullAdId == 5 && ads().bannerId == 5; }));
    EXPECT_TRUE(ads().bannerPriority.empty() && ads().fulladPriority.empty() && ads().videoadPriority.empty());
    server.letGo();
}

TEST_F(AdConfigurationTest, AVideoAskedForWhileItsListIsOnTheWayWaitsForItAndEndsInTheSorryPromptIfNoneComes) {
    server.behave(adtest::Behaviour::hang);
    ads::AdEngine::httpLimits.totalTimeoutMs = 300;
    engine::prefs().setInt("Privacy", 1);
    engine_->frame(1.f / 60.f);
    ASSERT_TRUE(ads::AdCoVideoAdCalling::is_reward_btn) << "a video may come";
    auto* video = engine::GameObject::find("AD_Loading")->getComponent<ads::AdCoVideoAdCalling>();
    video->onVideoAddCalling(500);
    const auto& prompts = *ads::AdLoading::instance;
    EXPECT_TRUE(prompts.LoadingPrompt->activeSelf());
    EXPECT_TRUE(runUntil([&] { return prompts.SorryPrompt->activeSelf(); }));
    EXPECT_FALSE(prompts.LoadingPrompt->activeSelf());
    EXPECT_FALSE(ads::AdCoVideoAdCalling::is_reward_btn);
    server.letGo();
}

}  // namespace
