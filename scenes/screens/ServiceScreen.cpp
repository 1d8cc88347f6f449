/*
 * Builds the service prompt on the menu canvas and shares references to its parts between two
 * owners. The menu gets the panel and the price text; the Service_Animation on the panel gets the
 * four props, the buy button and the timer's panel and texts. That component has to be added
 * before buyRow and timerPanel run, as both write into its fields. The buy button and the timer
 * panel take the same place at the bottom, and the timer panel starts hidden.
 */
#include "scenes/screens/ServiceScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/Notification_Handler.h"
#include "frontend/Service_Animation.h"
#include "frontend/Service_Cost.h"
#include "frontend/WorkshopProp.h"
#include "frontend/startScript.h"
#include "scenes/screens/MenuWidgets.h"

namespace scenes {

namespace {
using engine::GameObject;
using frontend::Service_Animation;
using frontend::startScript;
using frontend::WorkshopProp;
using namespace engine::ui;
namespace st = engine::ui::style;

const glm::vec2 kTop{0.5f, 1.f}, kBottom{0.5f, 0.f}, kCentre{0.5f, 0.5f};

// A piece of a prop's picture.
Image& piece(const char* name, GameObject& parent, glm::vec2 at, glm::vec2 size, const glm::vec4& colour,
             BuiltinSprite sprite = BuiltinSprite::RoundedSmall) {
    GameObject& obj = UiFactory::rect(name, parent, kCentre, at, size);
    // The rounded sprite is sliced so that its corners keep their shape at any size; the ring and
    // the circle are drawn whole.
    auto& img = UiFactory::image(obj, colour, sprite,
                                 sprite == BuiltinSprite::RoundedSmall ? ImageType::Sliced : ImageType::Simple);
    img.setRaycastTarget(false);
    return img;
}

// The prop's own object has no image. Its pieces are added as children, so moving the prop moves
// the whole picture.
WorkshopProp& prop(const char* name, GameObject& box, glm::vec2 at, glm::vec2 size, WorkshopProp::Kind kind) {
    GameObject& obj = UiFactory::rect(name, box, kCentre, at, size);
    auto& p = obj.addComponent<WorkshopProp>();
    p.kind = kind;
    return p;
}

WorkshopProp& wrench(GameObject& box) {
    WorkshopProp& p = prop("Wrench", box, {490.f, 128.f}, {60.f, 180.f}, WorkshopProp::Kind::Wrench);
    // The handle runs from -90 to 50 and the jaw from 48 to 92, so they overlap by 2 and look like
    // one tool.
    piece("Handle", p.gameObject(), {0.f, -20.f}, {26.f, 140.f}, st::rgb(0xC8CFE0));
    piece("Jaw", p.gameObject(), {0.f, 70.f}, {60.f, 44.f}, st::rgb(0xE6EAF5), BuiltinSprite::Ring);
    return p;
}

WorkshopProp& oilCan(GameObject& box) {
    WorkshopProp& p = prop("OilCan", box, {463.f, -160.3f}, {130.f, 120.f}, WorkshopProp::Kind::OilCan);
    piece("Can", p.gameObject(), {0.f, -10.f}, {100.f, 90.f}, st::kGold);
    piece("Spout", p.gameObject(), {70.f, 30.f}, {70.f, 12.f}, st::rgb(0xB8A030));
    // The spout reaches from 35 to 105, so the drop at 110 hangs below its tip.
    piece("Drop", p.gameObject(), {110.f, 0.f}, {16.f, 16.f}, st::rgb(0x3A2A10), BuiltinSprite::Circle);
    return p;
}

WorkshopProp& cloth(GameObject& box) {
    WorkshopProp& p = prop("Cloth", box, {0.f, 0.f}, {10.f, 10.f}, WorkshopProp::Kind::Cloth);
    // The cloth's own object stays in the middle of the box, and the rag is a child with its own
    // offset, handed over as `part`. The other three props don't set `part`.
    GameObject& rag = UiFactory::rect("cloth (1)", p.gameObject(), kCentre, {-522.f, 79.f}, {110.f, 70.f});
    UiFactory::image(rag, st::kCyan, BuiltinSprite::RoundedSmall, ImageType::Sliced).setRaycastTarget(false);
    p.part = &rag;
    return p;
}

WorkshopProp& pump(GameObject& box) {
    WorkshopProp& p = prop("Pump", box, {-515.3f, -155.3f}, {90.f, 150.f}, WorkshopProp::Kind::Pump);
    // The pivot goes to the middle of the bottom edge, so turning or scaling the pump works from
    // its foot, not its centre.
    UiFactory::rectOf(p.gameObject()).setPivot({0.5f, 0.f});
    piece("Barrel", p.gameObject(), {0.f, -10.f}, {44.f, 110.f}, st::kWarn);
    piece("Grip", p.gameObject(), {0.f, 60.f}, {90.f, 18.f}, st::rgb(0x2A2A2A));
    return p;
}

// The wheel on the stand in the middle: what the props work on.
void wheel(GameObject& box) {
    GameObject& w = UiFactory::rect("ServiceWheel", box, kCentre, {0.f, -20.f}, {220.f, 220.f});
    UiFactory::image(w, st::rgb(0x1A1A22), BuiltinSprite::Ring).setRaycastTarget(false);
    piece("Hub", w, {0.f, 0.f}, {40.f, 40.f}, st::kTextMuted, BuiltinSprite::Circle);
}

void buyRow(GameObject& box, startScript& menu, Service_Animation& screen) {
    // The button has no text of its own: the label and the number are separate texts, so a new
    // price replaces the number alone.
    Button& buy = menu::button(box, menu, "IncreaseServiceValue", &startScript::IncreaseServiceValue, "", kBottom,
                               {120.f, 30.f}, {300.f, 84.f});
    menu::line("Label", buy.gameObject(), "SERVICE  $", 28.f, kCentre, {-40.f, 3.f}, {200.f, 44.f});
    menu.Service_cost_text = &menu::line("Service_cost_text", buy.gameObject(), "0", 28.f, kCentre, {80.f, 3.f},
                                         {110.f, 44.f}, TextAnchor::MiddleLeft);
    screen.service_btn = &buy.gameObject();
}

void timerPanel(GameObject& box, Service_Animation& screen) {
    GameObject& panel = UiFactory::rect("service_timer_panel", box, kBottom, {120.f, 30.f}, {560.f, 150.f});
    screen.service_timer_panel = &panel;
    Text& timer = menu::line("timer_text", panel, "0:00", 64.f, kTop, {-130.f, -45.f}, {260.f, 80.f});
    timer.setColor(st::kGold);
    screen.timer_text = &timer;
    Button& now = UiFactory::button(panel, "Instant_service", "", kTop, {150.f, -45.f}, {260.f, 80.f});
    menu::line("Label", now.gameObject(), "FINISH  *", 26.f, kCentre, {-30.f, 3.f}, {170.f, 44.f});
    screen.instant_service_cost_text = &menu::line("instant_service_cost_text", now.gameObject(), "0", 26.f, kCentre,
                                                   {80.f, 3.f}, {80.f, 44.f}, TextAnchor::MiddleLeft);
    engine::Ref<Service_Animation> owner = &screen;
    engine::Ref<GameObject> self = &now.gameObject();
    // The listener runs after this function has returned, so it holds copies of the two Refs, not
    // references to locals. It does nothing once `owner` tests false.
    now.addListener([owner, self] {
        if (owner) owner->Instant_service(self.get());
    });
    panel.setActive(false);
}
}  // namespace

void buildServiceScreen(GameObject& canvas, startScript& menu) {
    canvas.addComponent<frontend::Notification_Handler>();
    GameObject& box = menu::prompt(canvas, "Servicepanel", "BIKE SERVICE", {1200.f, 640.f});
    // The contents go into `box`, while `panel` is the object stored on the menu and given the
    // components.
    GameObject& panel = menu::promptOf(box);
    menu.Servicepanel = &panel;
    menu::solidBox(box);
    panel.addComponent<frontend::Service_Cost>();
    auto& screen = panel.addComponent<Service_Animation>();
    // The 4 is part of the sentence, not read from a value, so the text has to be edited by hand
    // if that limit changes.
    Text& hint =
        UiFactory::textAt("ServiceHint", box,
                          "Every race wears your bicycle a little; worn down to 4 it must be serviced "
                          "before it races again.",
                          st::kSmallSize, kTop, {0.f, -100.f}, {640.f, 80.f}, st::kBodyFont, TextAnchor::MiddleCenter);
    hint.setWrap(true);
    wheel(box);
    // Braces are evaluated left to right, so the props are also built in this order: 0 wrench, 1
    // oil can, 2 cloth, 3 pump.
    screen.anim = {&wrench(box), &oilCan(box), &cloth(box), &pump(box)};
    buyRow(box, menu, screen);
    timerPanel(box, screen);
    // Spans -410 to -190, which leaves 30 before the timer panel: that one is 560 wide around 120
    // and starts at -160.
    menu::button(box, menu, "CloseServicePanel", &startScript::CloseServicePanel, "CLOSE", kBottom, {-300.f, 30.f},
                 {220.f, 76.f}, ButtonLook::Secondary);
}

}  // namespace scenes
