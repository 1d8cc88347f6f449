#pragma once
// The rewarded-video hand-off on the persistent object "AD_Loading". The menu's video button
// and a race result's double-reward button ask it for a video worth an amount of cash; when
// the ad engine reports the video watched, the congratulation prompt shows the amount, and
// the player's confirm pays it into "TotalCash". An amount above 500 (a race prize; the
// menu's fixed video pays exactly 500) also raises `is_reward_double` for the result panel.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace ads {

class AdCoVideoAdCalling : public engine::Behaviour {
public:
    /// Set while a rewarded video can be asked for: the reward buttons show.
    static bool is_reward_btn;
    /// Raised after a watched video paid more than 500; the race controller clears it.
    static bool is_reward_double;
    /// Raised after a confirmed reward changed "TotalCash": the menu counts up to the new balance.
    static engine::Event<> cashPaid;

    int amountForVideo = 0;  // the reward of the video in progress
    engine::Ref<engine::GameObject> VideoAddCongoPrompt;
    engine::Ref<engine::ui::Text> Amount_text;

    int requestedAmount = 0;  // cash of the last request
    int requests = 0;         // requests so far

    void start() override;
    void update() override;
    /// Asks the ad engine for a rewarded video worth `amount` cash.
    void onVideoAddCalling(int amount);
    /// The congratulation prompt's confirm: pays the amount.
    void videoOkyBtn();
};

}  // namespace ads
