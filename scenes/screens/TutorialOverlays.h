#pragma once
// The tutorial's step overlays (frontend/Tutorial_Handler): the menu's steps, over the menu's
// panels and the service screen but under the settings and the other prompts (so a name can
// be confirmed and the tutorial skipped from the settings while a step shows), and the
// checkpoint track's race steps, over the race's HUD but under its pause and result panels.
#include "engine/core/GameObject.h"

namespace frontend {
class Tutorial_Handler;
}  // namespace frontend

namespace scenes {

/// The menu's steps and their handler, pointing at the controls of the panels built so far.
frontend::Tutorial_Handler& buildMenuTutorial(engine::GameObject& canvas);
/// The settings page's row that skips the tutorial.
void buildTutorialSkipRow(engine::GameObject& row, frontend::Tutorial_Handler& tutorial);
/// The race steps and their handler on the HUD `hud` (with its "NitroButton").
void buildRaceTutorial(engine::GameObject& hud);

}  // namespace scenes
