#pragma once
// The main menu's service screen "Servicepanel": the price and the buy button, the countdown
// with the instant service for stars, and the four workshop props.
#include "engine/core/GameObject.h"

namespace frontend {
class startScript;
}

namespace scenes {

void buildServiceScreen(engine::GameObject& canvas, frontend::startScript& menu);

}  // namespace scenes
