#pragma once
// The main menu's pop-in prompts: the settings page, the name entry, the exit and privacy
// prompts and the service screen, wired to the menu's controller and its settings; and the
// tutorial's steps between the service screen and the settings.
#include "engine/core/GameObject.h"

namespace frontend {
class MenuSettings;
class startScript;
}  // namespace frontend

namespace scenes {

void buildMenuPrompts(engine::GameObject& canvas, frontend::startScript& menu, frontend::MenuSettings& settings);

}  // namespace scenes
