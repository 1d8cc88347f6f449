/*
 * Supplies the separate pieces of scoring a finished race: the game-over state and play count, the
 * payout into the preferences, the win count, and the strings and places the panels need. The
 * pieces hold no record of having run, so the controller must make its already-scored check
 * between beginScoring and payPrize. Each further payPrize or countWin adds again.
 */
#include "race/RaceResults.h"

#include "ads/AdEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "racemodel/Car.h"
#include "shell/tarnwell_engine.h"

#include <cmath>

namespace race {

namespace {
void addToPref(const char* key, int amount) { engine::prefs().setInt(key, engine::prefs().getInt(key) + amount); }

// The number goes into the child found by the name "amount"; if that child or its Text is absent,
// the read-out is shown without it. Hiding leaves the old number in place.
void showBonus(const engine::Ref<engine::GameObject>& readout, bool show, const std::string& amount) {
    if (!readout) return;
    readout->setActive(show);
    if (!show) return;
    if (engine::Transform* t = readout->transform().find("amount"))
        if (auto* text = t->gameObject().getComponent<engine::ui::Text>()) text->setText(amount);
}
} // namespace

void RaceResults::beginScoring() {
    shell::tarnwell_engine::gameStatus = shell::GameState::gameOver;
    ads::AdEngine::fullAd();
    addToPref("Game_Play_Count", 1);
}

int RaceResults::payPrize(float wonAmount, int bonus, const engine::Ref<engine::GameObject>& bonusWin,
                          const engine::Ref<engine::GameObject>& bonusLoose) {
    // Rounding once, up front, makes both sums grow by the same whole number: 1687.5 pays 1688,
    // 1686.5 pays 1686.
    const int prize = engine::mathf::roundToInt(wonAmount);
    addToPref("HighScore", prize);
    int cash = engine::prefs().getInt("TotalCash") + prize;
    // Zero or a negative bonus counts as none, so it can never lower the balance.
    const bool hasBonus = bonus >= 1;
    const std::string amount = hasBonus ? std::to_string(bonus) : std::string();
    showBonus(bonusWin, hasBonus, amount);
    showBonus(bonusLoose, hasBonus, amount);
    if (hasBonus) cash += bonus;
    engine::prefs().setInt("TotalCash", cash);
    return prize;
}

void RaceResults::countWin() { addToPref("Level_Count", 1); }

void RaceResults::writeIfActive(const engine::Ref<engine::ui::Text>& text, std::string_view s) {
    if (text && text->gameObject().activeSelf()) text->setText(s);
}

std::string RaceResults::prizeText(float prize) { return engine::format::number(prize); }

std::string RaceResults::bestSpeedText(float average) {
    // Converting infinity or NaN to int is undefined, so those show as 0. The cast drops the
    // fraction: 23.9 gives 23.
    const int whole = std::isfinite(average) ? static_cast<int>(average) : 0;
    return "Best Speed -" + std::to_string(whole) + " MPH";
}

std::string_view RaceResults::riderName(const engine::Ref<racemodel::Car>& rider) {
    return rider ? std::string_view(rider->gameObject().name()) : std::string_view();
}

int RaceResults::firstPlayerPlace(const std::vector<engine::Ref<racemodel::Car>>& order) {
    // An empty slot is skipped but still takes up a place: {null, rival, player} gives 3.
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] && order[i]->isPlayer()) return static_cast<int>(i) + 1;
    return 0;
}

int RaceResults::lastPlayerPlace(const std::vector<engine::Ref<racemodel::Car>>& order) {
    int place = 0;
    // The loop runs to the end so that a later match replaces an earlier one: {player, rival,
    // player} gives 3 here and 1 from firstPlayerPlace.
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] && order[i]->isPlayer()) place = static_cast<int>(i) + 1;
    return place;
}

} // namespace race
