/*
 * Registers the name "ads" three times: as a state field, a command and a condition. The field
 * reads AdEngine and the prompt objects, the command changes network settings or reachability, and
 * the condition lets a script wait for requests to end. None keeps an AdEngine pointer between
 * calls, so registration can come before the engine exists.
 */
#include "app/AdAutomation.h"

#include "ads/AdEngine.h"
#include "ads/AdLoading.h"
#include "engine/core/GameObject.h"
#include "engine/net/Http.h"
#include "platform/HouseAdNetwork.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace app {

namespace {
bool shown(const engine::Ref<engine::GameObject>& prompt) { return prompt && prompt->activeInHierarchy(); }

nlohmann::json promptsShowing() {
    nlohmann::json names = nlohmann::json::array();
    // Asks the objects themselves and not loadingpromtenable: LoadingAd switches its object off
    // when its time is up, and that leaves the flag as it was.
    if (const ads::AdLoading* p = ads::AdLoading::instance.get()) {
        if (shown(p->LoadingPrompt)) names.push_back("LoadingPrompt");
        if (shown(p->InterLoadingPrompt)) names.push_back("InterLoadingPrompt");
        if (shown(p->SorryPrompt)) names.push_back("SorryPrompt");
    }
    if (const engine::GameObject* congo = engine::GameObject::find("VideoAddCongoPrompt"))
        if (congo->activeInHierarchy()) names.push_back("VideoAddCongoPrompt");
    return names;
}

nlohmann::json adsState() {
    const ads::AdEngine* e = ads::AdEngine::_instance.get();
    // The null pointer becomes a JSON null, so "ads" still appears in the state.
    if (!e) return nullptr;
    return {{"banner", e->bannerPriority},
            {"interstitial", e->fulladPriority},
            {"rewarded", e->videoadPriority},
            {"fulladType", e->fulladType},
            {"bannerId", e->bannerId},
            {"fullAdId", e->fullAdId},
            {"rewardAdId", e->rewardAdId},
            {"bannerShowing", e->bannerShowing()},
            {"online", e->online()},
            {"prompts", promptsShowing()},
            {"videoReward", ads::AdEngine::videoReward}};
}

bool number(const std::string& text, double& out) {
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "5s".
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// `ads fill ID F`, `ads latency ID S`, `ads internet on|off`.
std::string adsCommand(const Automation::Args& args) {
    const char* usage = "usage: ads fill 1|4|6 0..1 | ads latency 1|4|6 SECONDS | ads internet on|off";
    if (args.size() == 2 && args[0] == "internet" && (args[1] == "on" || args[1] == "off")) {
        engine::Http::setReachable(args[1] == "on");
        return {};
    }
    double id = 0, value = 0;
    if (args.size() != 3 || !number(args[1], id) || !number(args[2], value) || value < 0) return usage;
    ads::AdEngine* e = ads::AdEngine::_instance.get();
    // A missing engine, an unknown id and a network of another class all end as null here, and
    // share one error text.
    auto* house = e ? dynamic_cast<platform::HouseAdNetwork*>(e->network(static_cast<int>(id))) : nullptr;
    if (!house) return "ads: no house network " + args[1];
    // Negative values are already gone, so only the upper bounds remain. A nan fails both
    // comparisons and gets the usage text.
    if (args[0] == "fill" && value <= 1) house->settings().fill = value;
    else if (args[0] == "latency" && value <= 60) house->settings().latency = value;
    else return usage;
    return {};
}

// `ads settled`: the configuration requests have gone out and every one has ended, answered
// or not (the loop runs ahead of the server, so a script waits on this and not on frames).
bool adsCondition(const Automation::Args& args, std::string& error) {
    if (args.size() != 1 || args[0] != "settled") {
        error = "usage: ads settled";
        return false;
    }
    const ads::AdEngine* e = ads::AdEngine::_instance.get();
    // Without an engine this is false with error left empty, so `until ads settled` keeps waiting
    // instead of failing.
    return e && e->online() && e->openTransfers() == 0;
}
}  // namespace

void registerAdAutomation(Automation& a) {
    a.addStateField("ads", adsState);
    a.addCommand("ads", adsCommand);
    a.addCondition("ads", adsCondition);
}

}  // namespace app
