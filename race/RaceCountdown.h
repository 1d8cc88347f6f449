#pragma once
// The start countdown every mode controller runs when the intro hands over: 0.1 s after the
// start the countdown shows, and four steps of one second each follow, "3", "2", "1" and
// "go". Each step raises countdownStep as it begins (the calls sound, the label names it);
// the face shows the step's sprite and the ring "base" of the container fills once a second.
// About 4.1 s after the start the container hides, the race is put in play and the pause
// button comes alive; then the controller's clock starts.
//
// Steps advance on scaled frame time, so a paused game holds the countdown.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"

#include <functional>
#include <vector>

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace race {

/// What the countdown shows: the controller's countdown fields.
struct CountdownDisplay {
    engine::Ref<engine::ui::Image> face;       // shows the step's sprite
    engine::Ref<engine::ui::Image> container;  // shown while counting; its child "base" fills each second
    engine::Ref<engine::ui::Button> pause;     // not interactable while counting
    std::vector<engine::ui::Sprite> sprites;   // 3, 2, 1, go
};

class RaceCountdown {
public:
    /// Steps 0..3: "3", "2", "1", "go".
    static constexpr int kSteps = 4;

    /// The countdown as a routine for the controller to start; `go` runs once the race is in
    /// play.
    static engine::Routine run(CountdownDisplay display, std::function<void()> go);
};

}  // namespace race
