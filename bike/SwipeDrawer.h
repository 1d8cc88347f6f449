#pragma once
// Listens to the player's swipes and raises isSwipeDown for a downward one; the player's
// controls consume the flag as a brake. (Drawing the swipe's trail is the HUD's; this side
// only hands it the swipe through onSwipeDrawn.)
#include "bike/SwipeDetector.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <functional>

namespace bike {

class SwipeDrawer : public engine::Behaviour {
public:
    /// The last swipe went down and has not been consumed yet.
    static bool isSwipeDown;
    /// Called for every swipe heard, for a trail to be drawn; none by default.
    std::function<void(const SwipeData&)> onSwipeDrawn;

    SwipeDrawer() { setExecutionOrder(engine::ExecutionPhase::Input); }

    void onEnable() override;
    void onDisable() override;

private:
    void SwipeDetector_OnSwipe(const SwipeData& data);
    engine::Subscription subscription_;
};

}  // namespace bike
