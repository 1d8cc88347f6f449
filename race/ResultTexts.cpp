/*
 * Builds the result panels' strings and fills in the part common to the modes. writePodium takes
 * the prizes from startScript's statics and the names from the race order, and sends each through
 * writeIfActive. The other string builders only return their text for the caller to write.
 */
#include "race/ResultTexts.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "frontend/startScript.h"
#include "racemodel/Car.h"

#include <cmath>

namespace race {

void ResultTexts::writePodium(const Podium& panel, const std::vector<engine::Ref<racemodel::Car>>& order) {
    writeIfActive(panel.firstPrize, prizeText(frontend::startScript::istPrizeValue));
    writeIfActive(panel.secondPrize, prizeText(frontend::startScript::sndPrizeValue));
    writeIfActive(panel.thirdPrize, prizeText(frontend::startScript::thirdPrizeValue));
    // With fewer than three riders the missing names come back empty, and writing them clears the
    // text instead of leaving an old name.
    auto name = [&](std::size_t i) { return i < order.size() ? riderName(order[i]) : std::string_view(); };
    writeIfActive(panel.winner, name(0));
    writeIfActive(panel.runner, name(1));
    writeIfActive(panel.looser, name(2));
}

void ResultTexts::writeIfActive(const engine::Ref<engine::ui::Text>& text, std::string_view s) {
    if (text && text->gameObject().activeSelf()) text->setText(s);
}

std::string ResultTexts::prizeText(float prize) { return engine::format::number(prize); }

std::string ResultTexts::bestSpeedText(float average) {
    return "Best Speed -" + std::to_string(wholeSpeed(average)) + " MPH";
}

std::string ResultTexts::leaderLapSpeedText(float speed) {
    return "best Speed  - " + std::to_string(wholeSpeed(speed)) + " MPH";
}

// Truncates where RaceReadouts::writeSpeed rounds: 23.9 is 23 here and 24 on the HUD.
int ResultTexts::wholeSpeed(float speed) { return std::isfinite(speed) ? static_cast<int>(speed) : 0; }

// Shows the prize unrounded, so 1687.5 appears as such although the payout adds 1688.
std::string ResultTexts::earnedText(float prize) { return "You Earned - " + prizeText(prize); }

std::string_view ResultTexts::riderName(const engine::Ref<racemodel::Car>& rider) {
    return rider ? std::string_view(rider->gameObject().name()) : std::string_view();
}

}  // namespace race
