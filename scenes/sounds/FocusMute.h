#pragma once
// The game is silent while the player is away (the window has lost focus, the phone has sent
// the game to the background) and is heard again when they are back.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace scenes {

class FocusMute : public engine::Behaviour {
public:
    void awake() override;
    void onDestroy() override;

private:
    engine::Subscription focus_;
};

}  // namespace scenes
