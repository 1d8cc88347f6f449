/*
 * Runs a countdown as a named repetition on the controller, which also owns the count.
 */
#include "race/RetryCountdown.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace race {

void RetryCountdown::open(engine::Behaviour& owner, const engine::Ref<engine::GameObject>& panel, int& count, int start,
                          const std::function<void()>& tick) {
    count = start;
    if (panel) panel->setActive(true);
    // Drops a repetition left from an earlier opening, so the count cannot fall twice a second.
    owner.cancelInvoke(kRepetition);
    tick();
    owner.invokeRepeating(kRepetition, 1.f, 1.f, tick);
}

bool RetryCountdown::tick(int& count, const engine::Ref<engine::ui::Text>& text) {
    // Read before the decrement: the tick from 1 to 0 still returns true, and the next one returns
    // false with the count held at 0.
    const bool open = count >= 1;
    if (open) --count;
    if (text) text->setText(std::to_string(count));
    return open;
}

void RetryCountdown::close(engine::Behaviour& owner, const engine::Ref<engine::GameObject>& panel) {
    if (panel) panel->setActive(false);
    owner.cancelInvoke(kRepetition);
}

bool RetryCountdown::counting(const engine::Behaviour& owner) { return owner.isInvoking(kRepetition); }

}  // namespace race
