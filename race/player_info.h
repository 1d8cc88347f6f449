#pragma once
// One row of the standings board: the rider's rank, name, speed and laps over a background
// that marks the player's own row. The texts are the row's descendants "Rank", "Name",
// "Speed" and "Lap"; the background is the Image on the row itself.
#include "engine/core/Behaviour.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace race {

class player_info : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> Rank, Name, Speed, Lap;
    engine::Ref<engine::ui::Image> background;

    void awake() override { bindChildren(); }
    /// Looks up the texts and the background on this row (a copied row finds its own).
    void bindChildren();
};

}  // namespace race
