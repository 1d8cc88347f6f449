#pragma once
// The race read-outs every mode controller keeps on its HUD: the player's place ("1st" ..
// "9th"), the laps ridden against the target, and the speed. One place for the wording, so
// the four controllers cannot drift apart. Every writer formats into a small buffer on the
// stack: a read-out refreshed every frame never touches the heap.
#include "engine/core/Ref.h"
#include "racemodel/RaceModes.h"

#include <string>
#include <string_view>

namespace engine::ui {
class Text;
}
namespace racemodel {
class Car;
}

namespace race {

/// How a controller writes its lap read-out (each mode's HUD says which).
using LapStyle = racemodel::LapStyle;

class RaceReadouts {
public:
    /// A controller's three read-outs.
    struct Texts {
        const engine::Ref<engine::ui::Text>& position;
        const engine::Ref<engine::ui::Text>& laps;
        const engine::Ref<engine::ui::Text>& speed;
    };
    /// One frame of the read-outs as the mode's HUD has them: the player's place, the laps of
    /// `player` against `targetLaps` and `speed`. A HUD that freezes once the race is over
    /// writes nothing then; one whose speed belongs to the clock writes it only while
    /// `clockRunning`.
    static void refresh(const racemodel::HudVariant& hud, const Texts& texts, const racemodel::Car* player,
                        int targetLaps, float speed, bool clockRunning);
    /// "1st" .. "9th" for places 1 to 9; empty for any other value (nothing to show yet).
    static std::string_view positionText(int place);
    /// Writes the place into `text`; a place outside 1..9 leaves the text as it was.
    static void writePosition(const engine::Ref<engine::ui::Text>& text, int place);
    /// Completed laps against the target, in the controller's style.
    static void writeLaps(const engine::Ref<engine::ui::Text>& text, int completed, int target, LapStyle style);
    /// A speed (a whole number, km/h from the bicycle) as "23 MPH": no decimals, halves away
    /// from zero, as the board and the result panels write it too.
    static void writeSpeed(const engine::Ref<engine::ui::Text>& text, float speed);
    /// "st", "nd", "rd" for places 1, 2, 3 and "th" for every other place.
    static std::string_view ordinalSuffix(int place);
    /// A rider's entry on a loss panel: "Alex Rank 5th".
    static std::string rankEntry(std::string_view name, int place);
};

}  // namespace race
