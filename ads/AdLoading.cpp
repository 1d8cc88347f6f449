/*
 * Turns five AdEngine events into three prompt objects being switched on or off. onEnable
 * subscribes and onDisable drops the subscriptions, so a disabled component ignores the events
 * until it is enabled again. The sorry prompt has no closing event: SorryOk is what hides it.
 */
#include "ads/AdLoading.h"

#include "ads/AdEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"

namespace ads {

engine::Ref<AdLoading> AdLoading::instance;

namespace {
// The static Ref outlives the run that filled it. start writes it only when it is null, so it must
// be cleared before another run can set its own.
const bool registered = engine::registerProcessReset([] { AdLoading::instance.reset(); });

void show(engine::Ref<engine::GameObject>& prompt, bool shown) {
    if (prompt) prompt->setActive(shown);
}
}  // namespace

void AdLoading::start() {
    engine::dontDestroyOnLoad(gameObject());
    if (!instance) instance = this;
}

void AdLoading::onEnable() {
    heard_ = {AdEngine::OnLoadingAd.subscribe([this] { EnableAdPrompt(); }),
              AdEngine::OnAdLoaded.subscribe([this] { DisableAdPrompt(); }),
              AdEngine::OnSorryPrompt.subscribe([this] { EnableSorryPrompt(); }),
              AdEngine::OnInterLoadingAd.subscribe([this] { EnableInterAdPrompt(); }),
              AdEngine::OnInterAdLoaded.subscribe([this] { DisableInterAdPrompt(); })};
}

void AdLoading::onDisable() {
    for (auto& s : heard_) s.reset();
}

void AdLoading::EnableAdPrompt() {
    loadingpromtenable = true;
    show(LoadingPrompt, true);
}

void AdLoading::DisableAdPrompt() {
    loadingpromtenable = false;
    show(LoadingPrompt, false);
}

void AdLoading::EnableSorryPrompt() { show(SorryPrompt, true); }
void AdLoading::EnableInterAdPrompt() { show(InterLoadingPrompt, true); }
void AdLoading::DisableInterAdPrompt() { show(InterLoadingPrompt, false); }
void AdLoading::SorryOk() { show(SorryPrompt, false); }

}  // namespace ads
