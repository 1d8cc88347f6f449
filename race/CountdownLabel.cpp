/*
 * Turns countdown steps into words on the label; the subscription lasts from awake() to
 * onDestroy().
 */
#include "race/CountdownLabel.h"

#include "engine/ui/Text.h"
#include "racemodel/RaceEvents.h"

namespace race {

void CountdownLabel::awake() {
    step_ = racemodel::RaceEvents::countdownStep.subscribe([this](int step) { show(step); });
}

void CountdownLabel::onDestroy() { step_.reset(); }

void CountdownLabel::show(int step) {
    // Step 0 shows "3", step 3 "GO!"; a step outside the list keeps the old text.
    if (!label || step < 0 || static_cast<std::size_t>(step) >= words.size()) return;
    label->setText(words[static_cast<std::size_t>(step)]);
}

}  // namespace race
