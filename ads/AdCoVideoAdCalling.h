#pragma once
// The rewarded-video hand-off on the scene object "AD_Loading". A race result asks it for a
// video worth an amount of cash; once the video has been watched and the player confirms,
// the cash is paid and, for an amount above 500, `is_reward_double` is raised so the result
// panel can show the doubled prize. Until the video flow lands it only remembers the request.
#include "engine/core/Behaviour.h"

namespace ads {

class AdCoVideoAdCalling : public engine::Behaviour {
public:
    /// Set while a rewarded video is ready to offer: the result panels show their button.
    static bool is_reward_btn;
    /// Raised after a watched video paid a doubled prize; the race controller clears it.
    static bool is_reward_double;

    int requestedAmount = 0;  // cash of the last request
    int requests = 0;         // requests so far

    /// Asks for a rewarded video worth `amount` cash.
    void onVideoAddCalling(int amount);
};

}  // namespace ads
