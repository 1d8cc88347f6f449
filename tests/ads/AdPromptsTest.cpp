// The prompts around a rewarded video: the confirm pays the amount (and flags a race prize
// above 500 for doubling), the loading bar closes its prompt after 15 s, and the prompts
// follow the engine's events.
#include "AdFixture.h"
#include "ads/LoadingAd.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <limits>

namespace {

using adtest::AdFixture;

TEST_F(AdFixture, AConfirmedRewardPaysItsAmountAndFlagsOnlyAPrizeAbove500) {
    constexpr int kMost = std::numeric_limits<int>::max();
    struct Case {
        int cash, amount, cashAfter;
        bool doubled;
    };
    // 500 and 501 sit on either side of the doubling limit. In the last case kMost - 100 + 501
    // would pass the int range by 401, so the purse is expected to stop at kMost.
    for (const Case c : {Case{1000, 500, 1500, false}, Case{1000, 501, 1501, true},
                         Case{kMost - 100, 501, kMost, true}}) {  // a full purse stops at the most it holds
        SCOPED_TRACE(c.amount);
        // The flag is static and the 501 case leaves it set, so each pass clears it before
        // checking.
        ads::AdCoVideoAdCalling::is_reward_double = false;
        engine::prefs().setInt("TotalCash", c.cash);
        int paid = 0;
        auto heard = ads::AdCoVideoAdCalling::cashPaid.subscribe([&] { ++paid; });
        // The amount is set before the reward is signalled, because the prompt that opens on the
        // next frame shows it as text.
        video().amountForVideo = c.amount;
        ads::AdEngine::videoReward = true;
        frames(1);
        EXPECT_TRUE(shown(video().VideoAddCongoPrompt));
        EXPECT_EQ(video().Amount_text->text(), std::to_string(c.amount));
        video().videoOkyBtn();
        EXPECT_EQ(engine::prefs().getInt("TotalCash", 0), c.cashAfter);
        EXPECT_EQ(ads::AdCoVideoAdCalling::is_reward_double, c.doubled);
        // The confirm uses up the amount, so none is left over for a later confirm.
        EXPECT_EQ(video().amountForVideo, 0);
        EXPECT_EQ(paid, 1) << "the menu hears to count up";
    }
}

// Both loading prompts: a network that never answers leaves neither up.
TEST_F(AdFixture, ALoadingPromptLeftOpenClosesAfterFifteenSeconds) {
    // Pairs the event that opens a prompt with a pointer to the member holding that prompt, so one
    // body tests both; the member is looked up on the live AdLoading inside the loop.
    struct Case {
        engine::Event<>* opens;
        engine::Ref<engine::GameObject> ads::AdLoading::*prompt;
    };
    for (const Case c : {Case{&ads::AdEngine::OnLoadingAd, &ads::AdLoading::LoadingPrompt},
                         Case{&ads::AdEngine::OnInterLoadingAd, &ads::AdLoading::InterLoadingPrompt}}) {
        const engine::Ref<engine::GameObject>& prompt = prompts().*c.prompt;
        SCOPED_TRACE(prompt->name());
        c.opens->raise();
        ASSERT_TRUE(shown(prompt));
        auto* bar = prompt->getComponentInChildren<ads::LoadingAd>(true);
        ASSERT_TRUE(bar);
        // 7.5 s is 450 frames, half of the 15 s the bar takes, hence 0.5 and "50%".
        seconds(7.5f);
        EXPECT_NEAR(bar->fillamount, 0.5f, 0.01f);
        EXPECT_EQ(bar->PERCENTAGE->text(), "50%");
        // Brings the total to 15.1 s, a little past the end, so frame rounding cannot leave the
        // bar just short of full.
        seconds(7.6f);
        EXPECT_FALSE(shown(prompt));
        c.opens->raise();
        // One frame fills about 0.0011 of the bar (1/60 s of 15 s), far under the 0.01 allowed; a
        // bar that kept its old fill would fail.
        frames(1);
        EXPECT_LT(bar->fillamount, 0.01f) << "shown again, the bar starts over";
        // Both cases run in the same scene, so this prompt is closed before the other one is
        // tried.
        prompt->setActive(false);
    }
}

// Raises the engine's events directly, with no ad network involved, and checks that each loading
// event opens what its loaded event closes. The last step disables the AdLoading component first,
// so the sorry event must leave its prompt hidden.
TEST_F(AdFixture, ThePromptsFollowTheEnginesEvents) {
    ads::AdEngine::OnInterLoadingAd.raise();
    EXPECT_TRUE(shown(prompts().InterLoadingPrompt));
    ads::AdEngine::OnInterAdLoaded.raise();
    EXPECT_FALSE(shown(prompts().InterLoadingPrompt));
    ads::AdEngine::OnLoadingAd.raise();
    EXPECT_TRUE(prompts().loadingpromtenable);
    ads::AdEngine::OnAdLoaded.raise();
    EXPECT_FALSE(prompts().loadingpromtenable);
    prompts().setEnabled(false);
    ads::AdEngine::OnSorryPrompt.raise();
    EXPECT_FALSE(shown(prompts().SorryPrompt)) << "a disabled prompt layer hears nothing";
}

// Follows the flag through three states: off before any configuration, on once a rewarded answer
// is in, and off again one frame after the network becomes unreachable, although the configuration
// is still there.
TEST_F(AdFixture, TheRewardButtonsShowWhileAVideoCanBeAskedFor) {
    frames(1);
    EXPECT_FALSE(ads::AdCoVideoAdCalling::is_reward_btn);
    configure("", "", "6");
    EXPECT_TRUE(ads::AdCoVideoAdCalling::is_reward_btn);
    engine::Http::setReachable(false);
    frames(1);
    EXPECT_FALSE(ads::AdCoVideoAdCalling::is_reward_btn);
}

}  // namespace
