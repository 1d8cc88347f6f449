#pragma once
// Pieces the main menu's panels share: buttons bound to the menu's handlers, currency chips,
// and the pop-in prompt frame (the panel, its dimmed backdrop "Panel" and its box
// "Panel/midPanel", resting small and switched off until it pops in).
#include "engine/core/GameObject.h"
#include "engine/ui/UiFactory.h"
#include "frontend/startScript.h"

#include <glm/glm.hpp>

#include <string>

namespace engine::ui {
class Text;
}

namespace scenes::menu {

using Handler = void (frontend::startScript::*)(engine::GameObject*);
using PlainHandler = void (frontend::startScript::*)();

/// A house button named after `handler` that calls it with itself as the pressed button.
engine::ui::Button& button(engine::GameObject& parent, frontend::startScript& menu, const char* handler, Handler fn,
                           const char* label, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                           engine::ui::ButtonLook look = engine::ui::ButtonLook::Primary);
/// The same for a handler that takes no button.
engine::ui::Button& button(engine::GameObject& parent, frontend::startScript& menu, const char* handler,
                           PlainHandler fn, const char* label, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                           engine::ui::ButtonLook look = engine::ui::ButtonLook::Primary);
/// A rounded chip with a coloured dot and a number text named `name`.
engine::ui::Text& chip(engine::GameObject& parent, const std::string& name, const char* caption,
                       const glm::vec4& colour, glm::vec2 anchor, glm::vec2 position);
/// A line of text that shrinks to fit its box.
engine::ui::Text& line(const std::string& name, engine::GameObject& parent, const std::string& value, float size,
                       glm::vec2 anchor, glm::vec2 position, glm::vec2 box,
                       engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter);
/// A prompt `name` with a `boxSize` box under `title`; returns the box ("Panel/midPanel").
engine::GameObject& prompt(engine::GameObject& canvas, const std::string& name, const std::string& title,
                           glm::vec2 boxSize);
/// The prompt whose box is `box`.
engine::GameObject& promptOf(engine::GameObject& box);
/// Makes a prompt's box opaque, for a screen that fills it: nothing behind shows through.
void solidBox(engine::GameObject& box);

}  // namespace scenes::menu
