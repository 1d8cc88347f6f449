/*
 * Shared building blocks for the menu screens: buttons tied to startScript, balance chips,
 * outlined text lines and pop-in prompts. Callers get back the part they will need later, such as
 * a chip's number or a prompt's inner box, and use promptOf to climb from that box to the object
 * that is shown and hidden.
 */
#include "scenes/screens/MenuWidgets.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "frontend/PanelMotion.h"

namespace scenes::menu {

namespace {
using engine::GameObject;
using namespace engine::ui;
namespace st = engine::ui::style;

// Where a closed prompt rests: below the middle, so it rises as it grows.
constexpr glm::vec2 kClosedAt{0.f, -260.f};
}  // namespace

// handler is both the object's name and a label for the code it calls; fn alone decides what runs.
Button& button(GameObject& parent, frontend::startScript& menu, const char* handler, Handler fn, const char* label,
               glm::vec2 anchor, glm::vec2 position, glm::vec2 size, ButtonLook look) {
    Button& b = UiFactory::button(parent, handler, label, anchor, position, size, look);
    engine::Ref<frontend::startScript> owner = &menu;
    // The handler receives the pressed button's object, so the listener needs both references to
    // be alive and otherwise skips the call.
    engine::Ref<GameObject> self = &b.gameObject();
    b.addListener([owner, self, fn] {
        if (owner && self) ((*owner).*fn)(self.get());
    });
    return b;
}

// The overload for handlers that take no argument; the type of fn selects it.
Button& button(GameObject& parent, frontend::startScript& menu, const char* handler, PlainHandler fn, const char* label,
               glm::vec2 anchor, glm::vec2 position, glm::vec2 size, ButtonLook look) {
    Button& b = UiFactory::button(parent, handler, label, anchor, position, size, look);
    engine::Ref<frontend::startScript> owner = &menu;
    b.addListener([owner, fn] {
        if (owner) ((*owner).*fn)();
    });
    return b;
}

Text& chip(GameObject& parent, const std::string& name, const char* caption, const glm::vec4& colour, glm::vec2 anchor,
           glm::vec2 position) {
    GameObject& c = UiFactory::rect(name + "Chip", parent, anchor, position, {230.f, 64.f});
    auto& bg = UiFactory::image(c, st::rgb(0x0A1240, 0.85f), BuiltinSprite::RoundedSmall, ImageType::Sliced);
    bg.setRaycastTarget(false);
    GameObject& dot = UiFactory::rect("Dot", c, {0.f, 0.5f}, {10.f, 0.f}, {44.f, 44.f});
    UiFactory::image(dot, colour, BuiltinSprite::Circle).setRaycastTarget(false);
    Text& label = UiFactory::text("Caption", dot, caption, 16.f, FontStyle::Bold, TextAnchor::MiddleCenter);
    label.setColor(st::rgb(0x16215E));
    // The returned text carries the plain name, while the frame has "Chip" added to it.
    Text& value = line(name, c, "0", 30.f, {1.f, 0.5f}, {-14.f, 0.f}, {160.f, 50.f}, TextAnchor::MiddleRight);
    return value;
}

Text& line(const std::string& name, GameObject& parent, const std::string& value, float size, glm::vec2 anchor,
           glm::vec2 position, glm::vec2 box, TextAnchor align) {
    Text& t = UiFactory::textAt(name, parent, value, size, anchor, position, box, FontStyle::Bold, align);
    t.setWrap(false);
    // Text may shrink to half its size and no further: a 30-unit line stops at 15.
    t.setBestFit(true, size * 0.5f);
    UiFactory::outline(t, 2.f);
    return t;
}

GameObject& prompt(GameObject& canvas, const std::string& name, const std::string& title, glm::vec2 boxSize) {
    GameObject& p = UiFactory::stretched(name, canvas);
    GameObject& backdrop = UiFactory::stretched("Panel", p);
    // Invisible, but left as a raycast target over the full prompt, behind the box.
    UiFactory::image(backdrop, st::rgb(0x060A24, 0.f));
    GameObject& box = UiFactory::panel("midPanel", backdrop, {0.5f, 0.5f}, {0.f, 0.f}, boxSize);
    UiFactory::panelHeader(box, title);
    // The prompt is parked in its closed position and scale before being hidden, so its first
    // opening starts from there.
    UiFactory::rectOf(p).setAnchoredPosition(kClosedAt);
    p.transform().setLocalScale(glm::vec3(frontend::PanelMotion::kClosedScale));
    p.setActive(false);
    return box;
}

// Relies on the nesting made by prompt: box, then "Panel", then the prompt. Pass it only a box
// returned from there.
GameObject& promptOf(GameObject& box) { return box.transform().parent()->parent()->gameObject(); }

void solidBox(GameObject& box) {
    // Keeps the panel's colour and raises alpha to 1; a box without a Panel is left alone.
    if (auto* face = box.getComponent<engine::ui::Panel>()) face->setColor(glm::vec4(glm::vec3(st::kPanel), 1.f));
}

}  // namespace scenes::menu
