#include "bike/SwipeDrawer.h"

#include "engine/core/ProcessState.h"

namespace bike {

bool SwipeDrawer::isSwipeDown = false;

namespace {
const bool registered = engine::registerProcessReset([] { SwipeDrawer::isSwipeDown = false; });
}  // namespace

// Listening follows enabling, so a drawer that is switched off and on again still hears swipes.
void SwipeDrawer::onEnable() {
    subscription_ = SwipeDetector::OnSwipe.subscribe([this](const SwipeData& d) { SwipeDetector_OnSwipe(d); });
}

void SwipeDrawer::onDisable() { subscription_.reset(); }

void SwipeDrawer::SwipeDetector_OnSwipe(const SwipeData& data) {
    isSwipeDown = data.Direction == SwipeDirection::Down;
    if (onSwipeDrawn) onSwipeDrawn(data);
}

}  // namespace bike
