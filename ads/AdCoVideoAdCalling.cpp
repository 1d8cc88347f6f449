#include "ads/AdCoVideoAdCalling.h"

#include "engine/core/ProcessState.h"

namespace ads {

bool AdCoVideoAdCalling::is_reward_btn = false;
bool AdCoVideoAdCalling::is_reward_double = false;

namespace {
const bool registered = engine::registerProcessReset([] {
    AdCoVideoAdCalling::is_reward_btn = false;
    AdCoVideoAdCalling::is_reward_double = false;
});
}  // namespace

void AdCoVideoAdCalling::onVideoAddCalling(int amount) {
    requestedAmount = amount;
    ++requests;
}

}  // namespace ads
