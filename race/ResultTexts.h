#pragma once
// The texts of the result panels. Every mode writes the three prizes and the first three
// riders' names on both panels; the headline and speed texts differ by mode. A text is
// written only while it is itself active (its parents do not matter), so a scene drops any
// of them by deactivating it.
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Text;
}
namespace racemodel {
class Car;
}

namespace race {

class ResultTexts {
public:
    /// One panel's prize texts (first, second, third place) and podium names (the winner,
    /// the runner-up and the third).
    struct Podium {
        const engine::Ref<engine::ui::Text>& firstPrize;
        const engine::Ref<engine::ui::Text>& secondPrize;
        const engine::Ref<engine::ui::Text>& thirdPrize;
        const engine::Ref<engine::ui::Text>& winner;
        const engine::Ref<engine::ui::Text>& runner;
        const engine::Ref<engine::ui::Text>& looser;
    };

    /// Writes the menu's three prizes and the names of the order's first three riders.
    static void writePodium(const Podium& panel, const std::vector<engine::Ref<racemodel::Car>>& order);
    /// Writes `s` when the text itself is active.
    static void writeIfActive(const engine::Ref<engine::ui::Text>& text, std::string_view s);
    /// The prize in the default number format: 7500, 1687.5.
    static std::string prizeText(float prize);
    /// "Best Speed -23 MPH": the average truncated to a whole number.
    static std::string bestSpeedText(float average);
    /// "best Speed  - 23 MPH": the leader's lap-average speed truncated to a whole number.
    static std::string leaderLapSpeedText(float speed);
    /// `speed` truncated to a whole number; 0 for a speed that is no number.
    static int wholeSpeed(float speed);
    /// "You Earned - 3500": the prize in the default number format.
    static std::string earnedText(float prize);
    /// The rider's display name (its object's name); empty for none.
    static std::string_view riderName(const engine::Ref<racemodel::Car>& rider);
};

}  // namespace race
