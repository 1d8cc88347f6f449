/*
 * Runs the start countdown as a coroutine, one gauge fill per step, with the pause button locked
 * throughout. When the steps are done it hides the display, starts play, unlocks pause and calls
 * `go` last, so `go` finds play already started.
 */
#include "race/RaceCountdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "race/RaceStatus.h"
#include "racemodel/RaceEvents.h"

namespace race {

namespace {
engine::Ref<engine::ui::Image> gaugeOf(const engine::Ref<engine::ui::Image>& container) {
    if (!container) return nullptr;
    engine::Transform* base = container->transform().find("base");
    return base ? base->gameObject().getComponent<engine::ui::Image>() : nullptr;
}
}  // namespace

// Both parameters are taken by value, so the coroutine holds its own copies across its
// suspensions.
engine::Routine RaceCountdown::run(CountdownDisplay display, std::function<void()> go) {
    if (display.pause) display.pause->setInteractable(false);
    co_await engine::seconds(0.1);

    if (display.container) display.container->gameObject().setActive(true);
    const engine::Ref<engine::ui::Image> gauge = gaugeOf(display.container);
    float fill = 0;
    int step = 0;
    racemodel::RaceEvents::countdownStep.raise(step);
    while (step < kSteps) {
        fill += engine::Time::deltaTime();
        if (display.face && static_cast<std::size_t>(step) < display.sprites.size())
            display.face->setSprite(display.sprites[static_cast<std::size_t>(step)]);
        if (gauge) gauge->setFillAmount(fill);
        if (fill >= 1) {
            // The excess is dropped, not carried over: 0.99 plus 0.02 reaches 1.01 and the next
            // step starts from 0.
            fill = 0;
            // Listeners hear steps 0 to kSteps - 1; the end of the last step raises no event.
            if (++step < kSteps) racemodel::RaceEvents::countdownStep.raise(step);
        }
        co_await engine::nextFrame();
    }

    if (display.container) display.container->gameObject().setActive(false);
    RaceStatus::startPlay();
    if (display.pause) display.pause->setInteractable(true);
    if (display.container && !display.sprites.empty()) display.container->setSprite(display.sprites.front());
    if (go) go();
}

}  // namespace race
