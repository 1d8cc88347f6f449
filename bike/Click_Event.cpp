/*
 * Turns a button's down and up into the shared reverse flag, ignoring both outside play.
 */
#include "bike/Click_Event.h"

#include "bike/SwipeDrawer.h"
#include "bike/keyboardControls.h"
#include "shell/tarnwell_engine.h"

namespace bike {

namespace {
bool inPlay() { return shell::tarnwell_engine::gameStatus == shell::GameState::gamePlay; }
}  // namespace

void Click_Event::OnClick_Down() {
    if (inPlay()) keyboardControls::is_reverse = true;
}

void Click_Event::OnClick_UP() {
    if (!inPlay()) return;
    keyboardControls::is_reverse = false;
    // Cleared here too, although OnClick_Down never sets it.
    SwipeDrawer::isSwipeDown = false;
}

}  // namespace bike
