/*
 * Builds the tutorial's overlays from Step descriptions. The three build functions put a
 * Tutorial_Handler on a layer or link the skip row to one; for the menu and the race they look up
 * the real controls by name and pass each step to buildStep, which makes the dimming, ring, card
 * and button and gives their rectangles to a TutorialSpotlight. A press goes through a call()
 * closure to the handler, sometimes with the real control as argument. The steps start switched
 * off and are stored in the handler's fields, so the controls must exist before the steps are
 * built.
 */
#include "scenes/screens/TutorialOverlays.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/TutorialSpotlight.h"
#include "frontend/Tutorial_Handler.h"
#include "frontend/startScript.h"
#include "platform/DeviceFacts.h"
#include "scenes/screens/MenuWidgets.h"

#include <array>
#include <functional>

namespace scenes {

namespace {
using engine::GameObject;
using frontend::Tutorial_Handler;
using frontend::TutorialSpotlight;
using namespace engine::ui;
namespace st = engine::ui::style;
using Side = TutorialSpotlight::Side;

// Anchors are fractions of the parent with y pointing up, so {0.5, 1} is the middle of the top
// edge.
const glm::vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1.f}, kBottom{0.5f, 0.f}, kRight{1.f, 0.5f};
// These are the opacities of the dim strips. The race steps that set kRaceDim leave more of the
// track visible than the menu's default does.
constexpr float kMenuDim = 0.72f, kRaceDim = 0.5f;
const glm::vec2 kCardButton{240.f, 72.f};

// How a step's one button looks and where it sits.
enum class Press {
    overControl,  // a button of its own over the control in the cut-out, looking like it (or with its price)
    inCard,       // a button in the card
    none,         // the step waits for something else (the boost)
};

// The steps fill this with designated initialisers, which must follow the order of the fields
// here; moving a field breaks the build of those that name it. Fields left out take the defaults
// below, while name and title have none and must be given.
struct Step {
    const char* name;
    const char* title;
    std::string body;
    // Also null when the lookup by name finds nothing, so a renamed control gives a step without a
    // target and not a build error.
    GameObject* control = nullptr;  // what the cut-out is round; null: the whole screen dimmed
    Press press = Press::inCard;
    const char* handler = "";      // the button's handler name
    const char* label = "GOT IT";  // what the button says (the control's own words over it)
    ButtonLook look = ButtonLook::Primary;
    Side side = Side::below;
    // The text boxes are worked out from this size. A card with its own button needs a height well
    // above 182, the part that title, margins and button take up.
    glm::vec2 card{520.f, 190.f};
    float dim = kMenuDim;
    // A second object passed to the spotlight beside the control. The welcome, QUICK RACE and
    // CAREER steps give the settings button here, which the welcome text points to for skipping;
    // the other steps leave it null.
    GameObject* alsoOpen = nullptr;
};

// Searches depth first: a child is compared before its own children, and its whole branch before
// the next sibling. The root itself is not compared, the first match wins when a name occurs
// twice, and no match gives null.
GameObject* descendant(GameObject& root, const std::string& name) {
    for (engine::Transform* child : root.transform().children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (GameObject* found = descendant(child->gameObject(), name)) return found;
    }
    return nullptr;
}

// Folds a missing object and an object without a RectTransform into the same null, so buildStep
// can pass on optional controls without checks.
RectTransform* rectOrNull(GameObject* obj) { return obj ? obj->getComponent<RectTransform>() : nullptr; }

// Lays out title and body from the top of the card downwards; roomForButton keeps the lower part
// free for the button that buildStep adds afterwards.
void cardTexts(GameObject& card, const Step& s, bool roomForButton) {
    const glm::vec2 size = s.card;
    Text& title = UiFactory::textAt("Title", card, s.title, st::kSubheadingSize, kTop, {0.f, -18.f},
                                    {size.x - 40.f, 44.f}, st::kHeadingFont, TextAnchor::MiddleCenter);
    title.setColor(st::kGold);
    title.setBestFit(true, 22.f);
    // With a button this is 72 + 36 = 108: the button sits 24 above the card's edge and is 72
    // high, and the rest keeps the text off it. Change it together with kCardButton or the
    // button's offset.
    const float bottom = roomForButton ? kCardButton.y + 36.f : 22.f;
    // The 74 covers the title and the space round it. The 640 by 300 welcome card gets a body of
    // 300 - 74 - 108 = 118 high; a 170 card without a button gets 170 - 74 - 22 = 74.
    const float height = size.y - 74.f - bottom;
    Text& body = UiFactory::textAt("Body", card, s.body, 26.f, kTop, {0.f, -70.f}, {size.x - 48.f, height},
                                   st::kBodyFont, TextAnchor::MiddleCenter);
    body.setWrap(true);
    // Longer texts shrink from 26 down to 17 at the least, so a text that still does not fit needs
    // a larger card.
    body.setBestFit(true, 17.f);
}

// A step: the dim strips, the ring, the button, the card; switched off until the tutorial shows it.
GameObject& buildStep(GameObject& layer, const Step& s, std::function<void()> pressed) {
    GameObject& root = UiFactory::stretched(s.name, layer);
    // Strips, ring and card are all anchored to the centre, so the root's pivot is put there too
    // and their offsets share one origin.
    UiFactory::rectOf(root).setPivot(kCentre);
    auto& spot = root.addComponent<TutorialSpotlight>();
    // The strips are created with no size and the ring with a token one. Their rectangles go to
    // the spotlight, which holds the target they have to surround; nothing here computes the
    // cut-out.
    for (std::size_t i = 0; i < spot.strips.size(); ++i) {
        GameObject& strip = UiFactory::rect("Dim" + std::to_string(i), root, kCentre, {0.f, 0.f}, {0.f, 0.f});
        UiFactory::image(strip, st::rgb(0x060A24, s.dim));
        spot.strips[i] = &UiFactory::rectOf(strip);
    }
    // Either pointer may be null: the welcome step, for example, has no control but does have a
    // second object.
    spot.target = rectOrNull(s.control);
    spot.alsoOpen = rectOrNull(s.alsoOpen);
    spot.side = s.side;
    GameObject& ring = UiFactory::rect("Ring", root, kCentre, {0.f, 0.f}, {10.f, 10.f});
    auto& frame = UiFactory::image(ring, st::kGold, BuiltinSprite::Outline, ImageType::Sliced);
    // Only the border of the sliced sprite is drawn, so the control inside the ring stays visible.
    frame.setFillCenter(false);
    frame.setBorderScale(0.6f);
    // The ring lies round the control, and in the boost step the player has to press the real
    // NITRO button, so the ring must not catch the press.
    frame.setRaycastTarget(false);
    spot.ring = &UiFactory::rectOf(ring);
    Button* button = nullptr;
    // This button is a child of the root and its rectangle goes to the spotlight, since it belongs
    // over the control. A button in the card is placed by the card instead and is not handed over.
    if (s.press == Press::overControl) {
        button = &UiFactory::button(root, s.handler, s.label, kCentre, {0.f, 0.f}, spot.buttonSize, s.look);
        // The button is created under its handler's name; the common name "Btn" replaces it, and
        // priceLabel finds the button by that name.
        button->gameObject().setName("Btn");
        spot.button = &UiFactory::rectOf(button->gameObject());
    }
    GameObject& card = UiFactory::panel("Card", root, kCentre, {0.f, 0.f}, s.card);
    spot.card = &UiFactory::rectOf(card);
    // The flag must agree with the branch below that adds the button, or the body text would run
    // into it or leave an empty band.
    cardTexts(card, s, s.press == Press::inCard);
    if (s.press == Press::inCard) {
        button = &UiFactory::button(card, s.handler, s.label, kBottom, {0.f, 24.f}, kCardButton);
        button->gameObject().setName("Btn");
    }
    // A step with Press::none has no button, so its callback is never attached and may be empty.
    if (button) button->addListener(std::move(pressed));
    // Switched off only after everything is attached; the handler receives the finished step and
    // decides when it shows.
    root.setActive(false);
    return root;
}

// The price on a step's own button, as the service screen writes it: "SERVICE  $" then the number.
void priceLabel(GameObject& step, const char* caption, const char* priceName) {
    // The step must have been built with Press::overControl, which puts "Btn" directly under the
    // root, and with an empty label, since caption and number take the label's place.
    GameObject& btn = step.transform().find("Btn")->gameObject();
    // The caption is centred at -55 and 170 wide, so it ends at 30; the number is centred at 92
    // and 110 wide, so it starts at 37. Right and left alignment make them meet at that gap of 7.
    menu::line("Caption", btn, caption, 28.f, kCentre, {-55.f, 3.f}, {170.f, 44.f}, TextAnchor::MiddleRight);
    menu::line(priceName, btn, "0", 28.f, kCentre, {92.f, 3.f}, {110.f, 44.f}, TextAnchor::MiddleLeft);
}

using Target = engine::Ref<GameObject>;

// Binds a handler method for a button's listener. The Ref is tested at the press and not when
// bound, so a press after the handler is gone does nothing.
std::function<void()> call(engine::Ref<Tutorial_Handler> t, void (Tutorial_Handler::*fn)()) {
    return [t, fn] {
        if (t) (t.get()->*fn)();
    };
}

// The same for methods that take the real control. Only the handler is tested here: the control's
// pointer is passed on as it is and may be null, so the method has to cope with that.
std::function<void()> call(engine::Ref<Tutorial_Handler> t, void (Tutorial_Handler::*fn)(GameObject*), Target on) {
    return [t, fn, on] {
        if (t) (t.get()->*fn)(on.get());
    };
}

// The device is asked once, when the step is built; the text does not follow a later change of
// input.
std::string pedalHow() {
    return platform::deviceFacts().touchScreen
               ? "PEDAL: tap the left and right halves of the screen in turn; the quicker the rhythm, the faster "
                 "you ride. STEER: tilt your phone."
               : "PEDAL: press Z and C in turn (or tap the two halves of the screen); the quicker the rhythm, the "
                 "faster you ride. STEER: the arrow keys.";
}

std::string boostHow() {
    return platform::deviceFacts().touchScreen ? "Hold NITRO for a burst of speed. Try it now!"
                                               : "Hold NITRO (or B) for a burst of speed. Try it now!";
}
}  // namespace

// Call this after the panels that hold the controls below. The layer joins the canvas at this
// moment, so the order of the build calls also decides what lies over the tutorial.
Tutorial_Handler& buildMenuTutorial(GameObject& canvas) {
    GameObject& layer = UiFactory::stretched("Tutorial", canvas);
    auto& t = layer.addComponent<Tutorial_Handler>();
    engine::Ref<Tutorial_Handler> self = &t;
    // All lookups come before the first step is built, so no object inside a step can be taken for
    // a control by its name.
    GameObject* settings = descendant(canvas, "OpenSettings");
    GameObject* quick = descendant(canvas, "QuickRaceClicked");
    GameObject* career = descendant(canvas, "CareerClicked");
    GameObject* checkpoint = descendant(canvas, "OpenDescriptionCheckPoint");
    GameObject* target = descendant(canvas, "targetText");
    GameObject* start = descendant(canvas, "StartGame");
    GameObject* service = descendant(canvas, "OpenServiceFromStore");
    GameObject* buy = descendant(canvas, "IncreaseServiceValue");
    GameObject* finish = descendant(canvas, "Instant_service");

    // Without a control the whole screen is dimmed, and the button sits in the card, the default.
    t.welcome_tuto = &buildStep(
        layer,
        {.name = "welcome_tuto",
         .title = "WELCOME TO ZORVIK",
         .body = "Let's get you racing: one quick race to learn the ropes, then a look after your bike in the "
                 "garage. Raced here before? Skip this under SETTINGS.",
         .handler = "welcome_btn",
         .label = "LET'S RIDE",
         .card = {640.f, 300.f},
         .alsoOpen = settings},
        call(self, &Tutorial_Handler::welcome_btn));
    // The button in the step stands in for the real one: its listener hands the real QUICK RACE
    // object to the handler.
    t.tuto_1 = &buildStep(layer,
                          {.name = "tuto_1",
                           .title = "QUICK RACE",
                           .body = "Straight into a race of your choice. Tap QUICK RACE.",
                           .control = quick,
                           .press = Press::overControl,
                           .handler = "tuto_1_btn",
                           .label = "QUICK RACE",
                           .side = Side::above,
                           .card = {520.f, 170.f},
                           .alsoOpen = settings},
                          call(self, &Tutorial_Handler::tuto_1_btn, quick));
    t.tuto_2 = &buildStep(layer,
                          {.name = "tuto_2",
                           .title = "CHECKPOINT",
                           .body = "A race won on speed: keep your average up over the laps. Pick CHECKPOINT.",
                           .control = checkpoint,
                           .press = Press::overControl,
                           .handler = "tuto_2_btn",
                           .label = "RACE",
                           .side = Side::below,
                           .card = {560.f, 170.f}},
                          call(self, &Tutorial_Handler::tuto_2_btn, checkpoint));
    // The cut-out is round a text and not a button, so the player confirms in the card; the label
    // stays at the default GOT IT.
    t.tuto_3 = &buildStep(layer,
                          {.name = "tuto_3",
                           .title = "YOUR TARGET",
                           .body = "Finish in the top three with an average of 25 MPH or more. The higher you "
                                   "place, the bigger the prize.",
                           .control = target,
                           .handler = "tuto_3_btn",
                           .side = Side::below,
                           .card = {600.f, 250.f}},
                          call(self, &Tutorial_Handler::tuto_3_btn));
    // The card stands to the right of START, so it is narrow and tall where the others are wide.
    t.tuto_4 = &buildStep(layer,
                          {.name = "tuto_4",
                           .title = "READY?",
                           .body = "Tap START. Every race wears your bike down a little.",
                           .control = start,
                           .press = Press::overControl,
                           .handler = "tuto_4_btn",
                           .label = "START",
                           .side = Side::right,
                           .card = {300.f, 220.f}},
                          call(self, &Tutorial_Handler::tuto_4_btn, start));
    t.tuto_5 = &buildStep(layer,
                          {.name = "tuto_5",
                           .title = "WELL RIDDEN!",
                           .body = "That race wore your bike. Open CAREER: your garage is on the way.",
                           .control = career,
                           .press = Press::overControl,
                           .handler = "tuto_5_btn",
                           .label = "CAREER",
                           .side = Side::above,
                           .card = {520.f, 170.f},
                           .alsoOpen = settings},
                          call(self, &Tutorial_Handler::tuto_5_btn, career));
    // The look is Secondary here, where the other steps over a control keep the Primary default.
    t.tuto_6 = &buildStep(layer,
                          {.name = "tuto_6",
                           .title = "YOUR GARAGE",
                           .body = "A worn bike rides slower, and at 4 it cannot race. Open SERVICE.",
                           .control = service,
                           .press = Press::overControl,
                           .handler = "tuto_6_btn",
                           .label = "SERVICE",
                           .look = ButtonLook::Secondary,
                           .side = Side::above,
                           .card = {520.f, 170.f}},
                          call(self, &Tutorial_Handler::tuto_6_btn, service));
    // The label is empty because priceLabel writes caption and price onto the finished button;
    // hence the step is kept in a variable first and stored in the handler afterwards.
    GameObject& buyStep = buildStep(layer,
                                    {.name = "tuto_7",
                                     .title = "BUY A SERVICE",
                                     .body = "A service costs cash and takes real time. Buy one now.",
                                     .control = buy,
                                     .press = Press::overControl,
                                     .handler = "tuto_7_btn",
                                     .label = "",
                                     .side = Side::above,
                                     .card = {520.f, 170.f}},
                                    call(self, &Tutorial_Handler::tuto_7_btn, buy));
    priceLabel(buyStep, "SERVICE  $", "Text");
    t.tuto_7 = &buyStep;
    GameObject& finishStep = buildStep(layer,
                                       {.name = "tuto_8",
                                        .title = "NO WAITING",
                                        .body = "Stars finish a service at once. Spend them, and your bike is "
                                                "ready to race again!",
                                        .control = finish,
                                        .press = Press::overControl,
                                        .handler = "tuto_8_btn",
                                        .label = "",
                                        .side = Side::above,
                                        .card = {520.f, 170.f}},
                                       call(self, &Tutorial_Handler::tuto_8_btn, finish));
    // The number's object gets a different name from the one in tuto_7, so a search for one price
    // does not find the other.
    priceLabel(finishStep, "FINISH  *", "price_text");
    t.tuto_8 = &finishStep;
    return t;
}

// Needs the handler that buildMenuTutorial returns, so the row is filled after the steps are
// built.
void buildTutorialSkipRow(GameObject& row, Tutorial_Handler& tutorial) {
    Button& skip =
        UiFactory::button(row, "SkipTutorial", "", {0.f, 0.5f}, {210.f, 0.f}, {200.f, 58.f}, ButtonLook::Secondary);
    engine::Ref<Tutorial_Handler> owner = &tutorial;
    skip.addListener([owner] {
        if (owner) owner->SkipTutorial();
    });
    // The button's own label is empty, and this separate text takes its place so that the handler
    // can hold it in skipText beside the button.
    Text& text = UiFactory::textAt("skipTutorialText", skip.gameObject(), "SKIP", 26.f, kCentre, {0.f, 3.f},
                                   {180.f, 44.f}, st::kButtonFont, TextAnchor::MiddleCenter);
    text.setBestFit(true, 16.f);
    tutorial.skipButton = &skip;
    tutorial.skipText = &text;
}

// The HUD must already hold "NitroButton", because it is looked up once, here, for the boost step.
void buildRaceTutorial(GameObject& hud) {
    GameObject& layer = UiFactory::stretched("Tutorial", hud);
    auto& t = layer.addComponent<Tutorial_Handler>();
    engine::Ref<Tutorial_Handler> self = &t;
    GameObject* nitro = descendant(hud, "NitroButton");
    // No dim is given, so this step keeps the menu's darker 0.72 while the three after it use 0.5.
    t.gameplay_tuto_1 = &buildStep(layer,
                                   {.name = "gameplay_tuto_1",
                                    .title = "HOW TO RIDE",
                                    .body = pedalHow(),
                                    .handler = "gamepay_tuto_1_btn",
                                    .label = "GOT IT",
                                    .card = {660.f, 300.f}},
                                   call(self, &Tutorial_Handler::gamepay_tuto_1_btn));
    // The 25 MPH and the top three are plain words here, as in tuto_3; if the race's rules change,
    // both texts must be edited by hand.
    t.gameplay_tuto_2 = &buildStep(layer,
                                   {.name = "gameplay_tuto_2",
                                    .title = "THE CLOCK",
                                    .body = "It starts when you tap GO. Keep your average above 25 MPH "
                                            "and finish in the top three.",
                                    .handler = "gamepay_tuto_2_btn",
                                    .label = "GO",
                                    .card = {560.f, 240.f},
                                    .dim = kRaceDim},
                                   call(self, &Tutorial_Handler::gamepay_tuto_2_btn));
    // This step has no button and an empty callback: it ends when something else tells the
    // handler, and the card gives the button's space to the text.
    t.gameplay_tuto_3 = &buildStep(layer,
                                   {.name = "gameplay_tuto_3",
                                    .title = "BOOST",
                                    .body = boostHow(),
                                    .control = nitro,
                                    .press = Press::none,
                                    .side = Side::left,
                                    .card = {420.f, 170.f},
                                    .dim = kRaceDim},
                                   {});
    // The 25 s is fixed text as well and is not read from the boost's settings.
    t.gameplay_tuto_4 = &buildStep(layer,
                                   {.name = "gameplay_tuto_4",
                                    .title = "NICE!",
                                    .body = "The ring round NITRO shows what is left; it refills in 25 s. Blue "
                                            "canisters on the road store more.",
                                    .handler = "gamepay_tuto_4_btn",
                                    .card = {560.f, 240.f},
                                    .dim = kRaceDim},
                                   call(self, &Tutorial_Handler::gamepay_tuto_4_btn));
}

}  // namespace scenes
