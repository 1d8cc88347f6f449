/*
 * Carries a decided race through its panel and its payout in the order the policy sets. winPanel
 * and lossPanel call the controller's open callback and then its score callback, which is meant to
 * lead into score with a filled ScoreSheet. score sets the controller's flag through the sheet,
 * and the controller passes that flag back as `scored` on later panel calls. The policy is held by
 * pointer, so it must outlive this object.
 */
#include "race/RaceScoring.h"

#include "ads/AdEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "race/DistanceCalc.h"
#include "race/RaceStatus.h"
#include "racemodel/RaceModes.h"

#include <string>

namespace race {

namespace {
// Profile sums stop at int's limits: a balance near the top never wraps negative.
void addToPref(const char* key, int amount) {
    engine::prefs().setInt(key, engine::mathf::addSaturated(engine::prefs().getInt(key), amount));
}

void showBonus(const engine::Ref<engine::GameObject>& readout, bool show, const std::string& amount) {
    if (!readout) return;
    readout->setActive(show);
    if (!show) return;
    if (engine::Transform* t = readout->transform().find("amount"))
        if (auto* text = t->gameObject().getComponent<engine::ui::Text>()) text->setText(amount);
}

float raceAverageSpeed() { return DistanceCalc::distanceCalc ? DistanceCalc::distanceCalc->returnAverage() : 0.f; }
}  // namespace

void RaceScoring::winPanel(bool scored, const std::function<void()>& open, const std::function<void()>& score) const {
    if (scored) return;
    // Set before open runs, so whatever the callback triggers already sees the race as over.
    if (policy_->gameOverWhenPanelOpens) RaceStatus::endRace();
    open();
    if (policy_->levelBeforeScoring) countWin();
    score();
    // `scored` is a copy taken at the call, so the win still counts here although score has just
    // set the controller's flag.
    if (!policy_->levelBeforeScoring) countWin();
}

void RaceScoring::lossPanel(bool scored, const std::function<void()>& open, const std::function<void()>& score) const {
    if (scored) return;
    if (policy_->gameOverWhenPanelOpens) RaceStatus::endRace();
    open();
    score();
}

void RaceScoring::score(const ScoreSheet& sheet) const {
    if (sheet.scoreShown) return;
    RaceStatus::endRace();
    ads::AdEngine::fullAd();
    addToPref("Game_Play_Count", 1);
    // Has to run before payPrize: this step may still change the prize, which the sheet holds by
    // reference. A copy taken earlier would pay the old amount.
    if (policy_->beforePaying != racemodel::BeforePaying::nothing && sheet.beforePaying) sheet.beforePaying();
    payPrize(sheet);
    const bool showsAverage = policy_->headlines == racemodel::ResultHeadlines::winnerAndBestSpeed;
    // Modes whose headline shows no average get 0 and DistanceCalc is not asked.
    const float average = showsAverage ? raceAverageSpeed() : 0.f;
    if (sheet.writeTexts) sheet.writeTexts(average);
    // The sheet is const, but this member is a reference, so the write reaches the controller's
    // own flag.
    sheet.scoreShown = true;
}

void RaceScoring::payPrize(const ScoreSheet& sheet) {
    const int prize = engine::mathf::roundToInt(sheet.wonAmount);
    addToPref("HighScore", prize);
    // The balance is summed locally and stored once at the end. A prize of 3500 with a bonus of
    // 120 adds 3500 to "HighScore" and 3620 to "TotalCash".
    int cash = engine::mathf::addSaturated(engine::prefs().getInt("TotalCash"), prize);
    const bool hasBonus = sheet.bonus >= 1;
    const std::string amount = hasBonus ? std::to_string(sheet.bonus) : std::string();
    showBonus(sheet.bonusWin, hasBonus, amount);
    showBonus(sheet.bonusLoose, hasBonus, amount);
    if (hasBonus) cash = engine::mathf::addSaturated(cash, sheet.bonus);
    engine::prefs().setInt("TotalCash", cash);
}

void RaceScoring::countWin() { addToPref("Level_Count", 1); }

}  // namespace race
