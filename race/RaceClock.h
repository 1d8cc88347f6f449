#pragma once
// The race clock every mode controller runs once its countdown has ended: seconds left,
// counted down on scaled frame time (so it stands still while the game is paused) and
// written as minutes and two-digit seconds, "{0:0}:{1:00}" (150 s shows 2:30). The clock
// runs out on the step on which it first drops to zero or below; it may hold a value below
// zero for that one step, and is set to zero on the next.
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}
namespace racemodel {
struct HudVariant;
}

namespace race {

class RaceClock {
public:
    /// One frame of the clock: `secondsLeft` loses `dt` while above zero; a value below zero
    /// is set to zero.
    static void runDown(float& secondsLeft, float dt);
    /// True once the clock has run out.
    static bool ranOut(float secondsLeft) { return secondsLeft <= 0; }
    /// Writes the clock into `text` ("2:05"; a value below zero as "0:00", or as the HUD's
    /// own text for a clock that has run out).
    static void write(const engine::Ref<engine::ui::Text>& text, float secondsLeft, const racemodel::HudVariant& hud);
};

}  // namespace race
