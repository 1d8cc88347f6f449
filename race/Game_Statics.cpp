/*
 * Builds the rows once at start, sized by the race order, then rewrites them each frame until the
 * game is over. refresh() picks the order entry for each row and showRider() fills it in. The
 * board must not have more rows than the order has riders, or refresh() leaves it as it is; that
 * is why Update_List() has to follow a rider's removal.
 */
#include "race/Game_Statics.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/startScript.h"
#include "race/RaceReadouts.h"
#include "race/player_info.h"
#include "racemodel/Car.h"
#include "racemodel/RaceController.h"
#include "shell/tarnwell_engine.h"

#include <cmath>
#include <cstdio>

namespace race {

namespace {
// snprintf returns the full length even when it cuts the text, so number and suffix together must
// stay within 31 characters; the longest 32-bit value with " MPH" takes 15.
void writeInt(const engine::Ref<engine::ui::Text>& text, int value, const char* suffix) {
    if (!text) return;
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%d%s", value, suffix);
    if (n > 0) text->setText(std::string_view(buf, static_cast<std::size_t>(n)));
}

// Converting NaN or infinity to int is undefined, so both become 0; 23.9 becomes 23.
int truncated(float v) { return std::isfinite(v) ? static_cast<int>(v) : 0; }
}  // namespace

void Game_Statics::start() {
    if (!RC) RC = racemodel::RaceController::raceController;
    buildRows();
}

void Game_Statics::buildRows() {
    if (!rowTemplate) return;
    const std::size_t riders = RC ? RC->newwCarlist.size() : 0;
    // Three riders give three rows and twelve give four; an empty order also gives four.
    const int rows = riders >= 1 && riders <= static_cast<std::size_t>(kMaxRows) ? static_cast<int>(riders) : kMaxRows;
    for (int i = 0; i < rows; ++i) {
        const bool last = i == rows - 1;
        engine::Transform* parent = !last && Rank ? &Rank->transform() : &transform();
        engine::GameObject& row = engine::instantiate(*rowTemplate, parent);
        row.setName(std::to_string(i + 1));
        row.transform().setLocalScale(glm::vec3(1.f));
        // The rows stack from the top of the board; the last sits a little apart, since
        // from fourth place on it is the player's own.
        if (auto* rt = row.getComponent<engine::ui::RectTransform>())
            rt->setAnchoredPosition({0.f, -rowPitch * static_cast<float>(i) - (last ? lastRowGap : 0.f)});
        // The template is kept inactive, so its copy has to be switched on.
        row.setActive(true);
        if (auto* info = row.getComponent<player_info>()) {
            info->bindChildren();
            pos.emplace_back(info);
        }
    }
}

void Game_Statics::update() {
    if (shell::tarnwell_engine::gameStatus == shell::GameState::gameOver) return;
    refresh();
}

void Game_Statics::refresh() {
    if (!RC) return;
    const auto& order = RC->newwCarlist;
    // Between a removal and Update_List() the order can be shorter than the board; the rows then
    // keep their last content.
    if (order.size() < pos.size()) return;
    const int place = racemodel::RaceController::playerCyclePos;
    const int rows = static_cast<int>(pos.size());
    for (int i = 0; i < rows; ++i) {
        player_info* row = pos[static_cast<std::size_t>(i)].get();
        if (!row) continue;
        // With four rows and the player seventh, rows 0 to 2 show entries 0 to 2, and row 3 shows
        // entry 6 with rank 7.
        const bool playersOwnRow = place >= 4 && i == rows - 1;
        const int entry = playersOwnRow ? place - 1 : i;
        // The player's place is stored apart from the order, so the entry it leads to is checked
        // against the order's size.
        if (entry >= static_cast<int>(order.size())) continue;
        const racemodel::Car* rider = order[static_cast<std::size_t>(entry)].get();
        if (!rider) continue;
        if (playersOwnRow) showRider(*row, *rider, place, true);
        else showRider(*row, *rider, i + 1, place < 4 && rider->isPlayer());
    }
}

void Game_Statics::showRider(player_info& row, const racemodel::Car& rider, int rank, bool playersRow) const {
    writeInt(row.Rank, rank, "");
    if (row.Name) row.Name->setText(rider.gameObject().name());
    writeInt(row.Speed, truncated(rider.currentSpeed), " MPH");
    RaceReadouts::writeLaps(row.Lap, rider.currentLap, frontend::startScript::targetlap, LapStyle::Slash);
    if (row.background) {
        row.background->setSprite(playersRow ? player_score_board : score_board);
        row.background->setColor(playersRow ? player_score_board_color : score_board_color);
    }
}

void Game_Statics::Update_List() {
    if (!RC) return;
    const std::size_t riders = RC->newwCarlist.size();
    // Rows are dropped here but not added: with four rows, five riders change nothing and three
    // remove the last row.
    if (riders >= pos.size()) return;
    for (std::size_t i = riders; i < pos.size(); ++i)
        if (pos[i]) engine::destroy(pos[i]->gameObject());
    // Cutting the list at once keeps refresh() away from the destroyed rows and lets its size
    // check pass again.
    pos.resize(riders);
}

}  // namespace race
