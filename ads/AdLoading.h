#pragma once
// Shows and hides the ad prompts as the ad engine asks: the loading prompt while a rewarded
// video is on its way, the interstitial's loading prompt, and the sorry prompt when no video
// came. Lives on the persistent "AD_Loading" object; the first one to start is `instance`.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <array>

namespace engine {
class GameObject;
}

namespace ads {

class AdLoading : public engine::Behaviour {
public:
    static engine::Ref<AdLoading> instance;

    engine::Ref<engine::GameObject> LoadingPrompt, SorryPrompt, InterLoadingPrompt;
    bool loadingpromtenable = false;

    void start() override;
    void onEnable() override;
    void onDisable() override;

    void EnableAdPrompt();
    void DisableAdPrompt();
    void EnableSorryPrompt();
    void EnableInterAdPrompt();
    void DisableInterAdPrompt();
    /// The sorry prompt's confirm button.
    void SorryOk();

private:
    std::array<engine::Subscription, 5> heard_;
};

}  // namespace ads
