#pragma once
// The live standings board of a track scene: up to four rows of rank, name, speed and laps.
// While the player runs in the first three the rows show the first riders of the race
// order; from fourth place on, the last row is the player's own, with its real rank, under
// the first three. The player's row has its own background. The elimination controller
// calls Update_List after each elimination, so the board shrinks with the field.
#include "engine/core/Behaviour.h"
#include "engine/ui/Sprite.h"

#include <glm/glm.hpp>

#include <vector>

namespace racemodel {
class Car;
class RaceController;
}  // namespace racemodel

namespace race {

class player_info;

class Game_Statics : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> rowTemplate;  // one row with a player_info (kept inactive)
    engine::Ref<racemodel::RaceController> RC;
    engine::ui::Sprite score_board, player_score_board;               // row backgrounds: others, the player
    glm::vec4 score_board_color{1.f}, player_score_board_color{1.f};  // their tints
    engine::Ref<engine::GameObject> Rank;                             // holds every row but the last
    std::vector<engine::Ref<player_info>> pos;                        // the rows, top first
    float rowPitch = 48.f;                                            // canvas units from one row's top to the next
    float lastRowGap = 10.f;  // extra space above the last row, which can be the player's

    static constexpr int kMaxRows = 4;

    void start() override;
    void update() override;
    /// Drops the rows the race order no longer fills (after an elimination).
    void Update_List();
    /// Fills every row from the race order (what update does while the race is not over).
    void refresh();

private:
    void buildRows();
    void showRider(player_info& row, const racemodel::Car& rider, int rank, bool playersRow) const;
};

}  // namespace race
