/*
 * Follows touches from the input snapshot and raises a static event once a finger has travelled
 * far enough. The input component is looked up once at start, and without it update does nothing.
 * A new touch sets both points; moves and releases advance the current one and let DetectSwipe
 * judge the distance.
 */
#include "bike/SwipeDetector.h"

#include "bike/PlayerInput.h"
#include "engine/core/GameObject.h"

#include <cmath>

namespace bike {

engine::Event<const SwipeData&> SwipeDetector::OnSwipe;

void SwipeDetector::start() {
    if (engine::GameObject* scenario = engine::GameObject::find("gameScenario"))
        input_ = scenario->getComponent<PlayerInput>();
}

void SwipeDetector::update() {
    if (!input_) return;
    const InputSnapshot& in = input_->snapshot();
    for (int i = 0; i < in.touchCount; ++i) {
        const TouchPoint& touch = in.touches[static_cast<std::size_t>(i)];
        switch (touch.phase) {
        case TouchPhase::Began: fingerUpPosition = fingerDownPosition = touch.position; break;
        case TouchPhase::Moved:
            if (!detectSwipeOnlyAfterRelease) {
                fingerDownPosition = touch.position;
                DetectSwipe();
            }
            break;
        case TouchPhase::Ended:
            fingerDownPosition = touch.position;
            DetectSwipe();
            break;
        default: break;
        }
    }
}

void SwipeDetector::DetectSwipe() {
    const glm::vec2 d = fingerDownPosition - fingerUpPosition;
    const float dx = std::abs(d.x);
    const float dy = std::abs(d.y);
    if (!(dy > minDistanceForSwipe || dx > minDistanceForSwipe)) return;
    SwipeDirection direction;
    // Equal distances count as horizontal: d = (-30, 30) gives Left.
    if (dy > dx) direction = d.y <= 0.f ? SwipeDirection::Down : SwipeDirection::Up;
    else direction = d.x <= 0.f ? SwipeDirection::Left : SwipeDirection::Right;
    OnSwipe.raise(SwipeData{fingerDownPosition, fingerUpPosition, direction});
    // The next swipe is measured from here. With a minimum of 20, a drag in 10-pixel steps
    // announces at 30, then 60.
    fingerUpPosition = fingerDownPosition;
}

}  // namespace bike
