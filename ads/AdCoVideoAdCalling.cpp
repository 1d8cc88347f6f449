/*
 * Carries a reward from the request to the saved balance by polling. `onVideoAddCalling` notes the
 * amount and starts the engine's video flow, `update` watches the engine's `videoReward` flag and
 * opens the prompt, and `videoOkyBtn` writes the new balance. The amount waits in `amountForVideo`
 * between these steps.
 */
#include "ads/AdCoVideoAdCalling.h"

#include "ads/AdEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"

#include <string>

namespace ads {

bool AdCoVideoAdCalling::is_reward_btn = false;
bool AdCoVideoAdCalling::is_reward_double = false;
engine::Event<> AdCoVideoAdCalling::cashPaid;

namespace {
const bool registered = engine::registerProcessReset([] {
    AdCoVideoAdCalling::is_reward_btn = false;
    AdCoVideoAdCalling::is_reward_double = false;
    AdCoVideoAdCalling::cashPaid = {};
});
constexpr int kUndoubledReward = 500;
}  // namespace

void AdCoVideoAdCalling::start() {
    if (VideoAddCongoPrompt) VideoAddCongoPrompt->setActive(false);
}

void AdCoVideoAdCalling::onVideoAddCalling(int amount) {
    requestedAmount = amount;
    ++requests;
    if (AdEngine* engine = AdEngine::_instance.get()) engine->videoAd();
    amountForVideo = amount;
}

void AdCoVideoAdCalling::update() {
    if (!AdEngine::videoReward) return;
    // Cleared at once, so one earned reward opens the prompt once and not again on every frame.
    AdEngine::videoReward = false;
    if (VideoAddCongoPrompt) VideoAddCongoPrompt->setActive(true);
    if (Amount_text) Amount_text->setText(std::to_string(amountForVideo));
}

void AdCoVideoAdCalling::videoOkyBtn() {
    engine::Prefs& prefs = engine::prefs();
    prefs.setInt("TotalCash", engine::mathf::addSaturated(prefs.getInt("TotalCash", 0), amountForVideo));
    cashPaid.raise();
    if (amountForVideo > kUndoubledReward) is_reward_double = true;
    // Zeroed only after the payment and the 500 test have used it; a second confirm then adds 0.
    amountForVideo = 0;
    if (VideoAddCongoPrompt) VideoAddCongoPrompt->setActive(false);
}

}  // namespace ads
