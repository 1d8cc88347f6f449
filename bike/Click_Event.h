#pragma once
// The reverse button: held, the bicycle brakes to a stop and then reverses (the player's
// controls run the sequence while keyboardControls::is_reverse is set). Its press and
// release call OnClick_Down / OnClick_UP; both act only while the race is in play.
#include "engine/core/Behaviour.h"

namespace bike {

class Click_Event : public engine::Behaviour {
public:
    void OnClick_Down();
    /// Also drops a swipe brake that is still pending.
    void OnClick_UP();
};

}  // namespace bike
