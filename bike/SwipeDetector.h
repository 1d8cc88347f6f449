#pragma once
// Recognises swipes in the player's touches and announces each one on OnSwipe. A drag is
// measured from where the finger last announced a swipe, so a long drag announces a swipe
// every minDistanceForSwipe pixels.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <glm/glm.hpp>

namespace bike {

class PlayerInput;

enum class SwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

struct SwipeData {
    glm::vec2 StartPosition{0.f};  // pixels, bottom-left origin: where the finger is now
    glm::vec2 EndPosition{0.f};    // where the swipe was measured from
    SwipeDirection Direction = SwipeDirection::Up;
};

class SwipeDetector : public engine::Behaviour {
public:
    glm::vec2 fingerDownPosition{0.f};
    glm::vec2 fingerUpPosition{0.f};
    bool detectSwipeOnlyAfterRelease = false;
    float minDistanceForSwipe = 20.f;  // pixels

    /// Every swipe of the player, process-wide. Raising it with no handler is harmless.
    static engine::Event<const SwipeData&> OnSwipe;

    /// Among the input: a swipe seen in this frame's touches is heard by the controls this frame.
    SwipeDetector() { setExecutionOrder(engine::ExecutionPhase::Input); }

    void start() override;
    void update() override;

    /// Measures the swipe from fingerUpPosition to fingerDownPosition and announces it.
    void DetectSwipe();

private:
    engine::Ref<PlayerInput> input_;
};

}  // namespace bike
