#pragma once
// The pop-up a race shows for a few seconds of game time over the HUD (the lap average in the
// checkpoint race, an elimination in the elimination race): an image with a child text
// "lastLapSpeed". It hides once game time reaches the moment stored when it was shown, so it
// stays up while the game is paused.
#include "engine/core/Ref.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace race {

class TimedPopUp {
public:
    /// Shows `popUp` with `message` until game time has run `seconds` on: the moment is stored
    /// in `timeWhenDisappear`.
    static void show(const engine::Ref<engine::ui::Image>& popUp, std::string_view message, float& timeWhenDisappear,
                     float seconds);
    /// Hides `popUp` once game time has reached `timeWhenDisappear`.
    static void hideWhenDue(const engine::Ref<engine::ui::Image>& popUp, float timeWhenDisappear);
    /// Gives `message` and the pop-up's text room for messages of up to messageRoom
    /// characters, so that writing and showing one later allocates nothing (the text shown
    /// stays as it is).
    static void makeRoom(const engine::Ref<engine::ui::Image>& popUp, std::string& message);
    static constexpr std::size_t messageRoom = 64;
    /// The pop-up's message text, if it has one.
    static engine::ui::Text* message(const engine::Ref<engine::ui::Image>& popUp);
};

}  // namespace race
