#pragma once
// Builds UI objects in the house style, for scene builders and prefabs. Every function
// creates plain objects with components, under `parent`, named as given, so automation and
// tests can find them by name. Positions and sizes are canvas units; `anchor` is also the
// pivot (top-left {0, 1}, centre {0.5, 0.5}, ...).
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <string>

namespace engine::ui {

class Button;
class InputField;
class RectTransform;

enum class ButtonLook { Primary, Secondary };

class UiFactory {
public:
    /// A root object with a Canvas (1280x720 reference, Expand) and a RectTransform.
    static GameObject& canvas(const std::string& name = "Canvas", int sortOrder = 0);
    /// An empty rect anchored (and pivoted) at `anchor`.
    static GameObject& rect(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size);
    /// An empty rect filling its parent, inset on every side.
    static GameObject& stretched(const std::string& name, GameObject& parent, float inset = 0.f);
    static RectTransform& rectOf(GameObject& obj);

    /// An Image on `obj`.
    static Image& image(GameObject& obj, const glm::vec4& color, BuiltinSprite sprite = BuiltinSprite::White,
                        ImageType type = ImageType::Simple);
    /// A soft shadow child filling its parent plus the blur, shifted down by `drop`.
    static Image& shadow(GameObject& parent, float drop = 8.f, float alpha = 0.5f);
    /// A rounded panel (a Panel on the object: a shadow, the face, which blocks touches, and a
    /// light edge). Content added afterwards draws on top.
    static GameObject& panel(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size, const glm::vec4& color = style::kPanel);
    /// A header strip across the top of a panel, with its title.
    static Text& panelHeader(GameObject& panel, const std::string& title);
    /// A text child; without a size of its own it fills the parent.
    static Text& text(const std::string& name, GameObject& parent, const std::string& value, float size,
                      FontStyle font = style::kBodyFont, TextAnchor align = TextAnchor::MiddleCenter);
    static Text& textAt(const std::string& name, GameObject& parent, const std::string& value, float size,
                        glm::vec2 anchor, glm::vec2 position, glm::vec2 boxSize, FontStyle font = style::kBodyFont,
                        TextAnchor align = TextAnchor::MiddleLeft);
    /// The outline that keeps white type legible over a 3D scene.
    static void outline(Text& t, float width = style::kOutlineWidth);
    /// A chunky rounded button with a darker lower lip, a highlight and a bold label; its
    /// handler name is `handler` and the object is named after it.
    static Button& button(GameObject& parent, const std::string& handler, const std::string& label, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 size = style::kButtonSize,
                          ButtonLook look = ButtonLook::Primary);
    /// A text field with "Placeholder" and "Text" children.
    static InputField& inputField(const std::string& name, GameObject& parent, const std::string& placeholder,
                                  glm::vec2 anchor, glm::vec2 position, glm::vec2 size = style::kFieldSize,
                                  int characterLimit = 0);
    /// A rounded bar: a dark track and a filled child "Fill" (Horizontal or Vertical).
    static Image& bar(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                      const glm::vec4& color, FillMethod method, float amount);
    /// A ring gauge: a faint ring and a radially filled child "Fill" sweeping clockwise from the top.
    static Image& ringGauge(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                            float diameter, const glm::vec4& color, float amount);
};

}  // namespace engine::ui
