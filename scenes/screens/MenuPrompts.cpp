/*
 * Builds the menu's pop-in prompts, each on a box obtained from menu::prompt and therefore hidden
 * at first. The builders store the outer prompt object in startScript, which opens and closes it,
 * and pass the changing texts and sliders to MenuSettings or MenuControls. Buttons that belong to
 * startScript go through menu::button; those of the other two classes get a listener here that
 * checks its owner before calling it. buildMenuPrompts fixes the order, which decides what lies on
 * top and supplies the settings page with the tutorial it needs.
 */
#include "scenes/screens/MenuPrompts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/MenuControls.h"
#include "frontend/MenuSettings.h"
#include "frontend/startScript.h"
#include "platform/DeviceFacts.h"
#include "scenes/screens/MenuWidgets.h"
#include "scenes/screens/PrivacyNotice.h"
#include "scenes/screens/ServiceScreen.h"
#include "scenes/screens/TutorialOverlays.h"
#include "shell/PlayerPrefsScript.h"

namespace scenes {

namespace {
using engine::GameObject;
using frontend::startScript;
using namespace engine::ui;
namespace st = engine::ui::style;

const glm::vec2 kTop{0.5f, 1.f}, kBottom{0.5f, 0.f}, kLeft{0.f, 0.5f}, kRight{1.f, 0.5f}, kCentre{0.5f, 0.5f};
const glm::vec2 kSmallButton{200.f, 72.f};

// Wraps inside a box of fixed height 120 hung from the parent's top, so y has to be negative and
// long wording is limited by that height.
Text& caption(const char* name, GameObject& parent, const std::string& value, float y, float width) {
    Text& t = UiFactory::textAt(name, parent, value, st::kSmallSize, kTop, {0.f, y}, {width, 120.f}, st::kBodyFont,
                                TextAnchor::MiddleCenter);
    t.setWrap(true);
    return t;
}

// A row of the settings page: its name on the left, its controls to the right.
GameObject& settingsRow(GameObject& box, const char* name, const char* label, float y) {
    // The label takes the left part of the 680-wide row, from 10 to 190; the controls that callers
    // add start at 210.
    GameObject& row = UiFactory::rect(name, box, kTop, {0.f, y}, {680.f, 64.f});
    menu::line("Label", row, label, 24.f, kLeft, {10.f, 0.f}, {180.f, 44.f}, TextAnchor::MiddleLeft);
    return row;
}

// An ON/OFF switch: the button shows one indicator or the other.
void toggle(GameObject& row, startScript& menu, const char* handler, menu::PlainHandler fn, engine::Ref<GameObject>& on,
            engine::Ref<GameObject>& off, const char* onName, const char* offName) {
    // The button's own label is empty because the two words are separate texts lying at the same
    // spot. Neither is switched off here: picking the one to show is left to the holder of the on
    // and off references.
    Button& b = menu::button(row, menu, handler, fn, "", kLeft, {210.f, 0.f}, {130.f, 58.f}, ButtonLook::Secondary);
    Text& onText = menu::line(onName, b.gameObject(), "ON", 26.f, kCentre, {0.f, 3.f}, {110.f, 44.f});
    onText.setColor(st::kGood);
    Text& offText = menu::line(offName, b.gameObject(), "OFF", 26.f, kCentre, {0.f, 3.f}, {110.f, 44.f});
    offText.setColor(st::kWarn);
    on = &onText.gameObject();
    off = &offText.gameObject();
}

Slider& slider(GameObject& row, const char* name) {
    // The track object carries the Slider and is 30 high, while the visible bar in it is only 18,
    // which gives the finger a larger strip to hit.
    GameObject& track = UiFactory::rect(name, row, kLeft, {370.f, 0.f}, {290.f, 30.f});
    Image& fill =
        UiFactory::bar("Bar", track, kCentre, {0.f, 0.f}, {290.f, 18.f}, st::kAccent, FillMethod::Horizontal, 1.f);
    // Fully transparent, yet still an image that can receive raycasts, which is what makes the
    // strip respond to touch.
    auto& hit = UiFactory::image(track, st::rgb(0xFFFFFF, 0.f));  // the whole strip takes the finger
    hit.setRaycastTarget(true);
    GameObject& knob = UiFactory::rect("Handle", track, kLeft, {0.f, 0.f}, {34.f, 34.f});
    // With the pivot in its middle the knob is centred on the position it is given. Resting on an
    // edge, it would appear half its 34 units off the value.
    UiFactory::rectOf(knob).setPivot({0.5f, 0.5f});
    // The knob and the fill ignore raycasts, so a drag that begins on either of them reaches the
    // track and its Slider.
    UiFactory::image(knob, st::kText, BuiltinSprite::Circle).setRaycastTarget(false);
    fill.setRaycastTarget(false);
    auto& s = track.addComponent<Slider>();
    s.fill = &fill;
    s.handle = &UiFactory::rectOf(knob);
    return s;
}

// A button of the settings page that steps to the next choice and shows the current one.
Text& choice(GameObject& row, frontend::MenuSettings& settings, const char* name, const char* textName, float width,
             float textWidth, void (frontend::MenuSettings::*next)()) {
    // Uses the plain factory button, since menu::button only accepts member functions of
    // startScript and this one calls MenuSettings.
    Button& b = UiFactory::button(row, name, "", kLeft, {210.f, 0.f}, {width, 58.f}, ButtonLook::Secondary);
    // The listener holds a Ref and tests it at each press, so a press after the settings object
    // has gone does nothing.
    engine::Ref<frontend::MenuSettings> owner = &settings;
    b.addListener([owner, next] {
        if (owner) (owner.get()->*next)();
    });
    return menu::line(textName, b.gameObject(), "", 26.f, kCentre, {0.f, 3.f}, {textWidth, 44.f});
}

// Rows run from -106 down to -526 in steps of 70, and each is 64 high, which leaves 6 units
// between them. Inserting a row means moving the ones below it by 70.
void buildSettings(GameObject& canvas, startScript& menu, frontend::MenuSettings& settings,
                   frontend::Tutorial_Handler& tutorial) {
    GameObject& box = menu::prompt(canvas, "settingsPage", "SETTINGS", {760.f, 700.f});
    // The controller gets the outer prompt and not the box, because the outer object is the one
    // that was switched off, moved and scaled.
    menu.settingsPage = &menu::promptOf(box);
    GameObject& name = settingsRow(box, "NameRow", "RIDER", -106.f);
    menu.Player_name =
        &menu::line("Player_name", name, "", 28.f, kLeft, {210.f, 0.f}, {250.f, 50.f}, TextAnchor::MiddleLeft);
    menu::button(name, menu, "OpenChangeNamePanel", &startScript::OpenChangeNamePanel, "CHANGE", kRight, {-10.f, 0.f},
                 {190.f, 58.f}, ButtonLook::Secondary);
    GameObject& music = settingsRow(box, "MusicRow", "MUSIC", -176.f);
    toggle(music, menu, "ToggleAuido", &startScript::ToggleAuido, menu.audioOn, menu.audioOff, "audioOn", "audioOff");
    settings.musicVolume = &slider(music, "MusicVolume");
    GameObject& sfx = settingsRow(box, "EffectsRow", "EFFECTS", -246.f);
    toggle(sfx, menu, "ToggleSFX", &startScript::ToggleSFX, menu.sfXOn, menu.sfXOff, "sfXOn", "sfXOff");
    settings.effectsVolume = &slider(sfx, "EffectsVolume");
    GameObject& controls = settingsRow(box, "ControlsRow", "CONTROLS", -316.f);
    settings.controlSchemeText = &choice(controls, settings, "ToggleControlScheme", "controlSchemeText", 280.f, 250.f,
                                         &frontend::MenuSettings::ToggleControlScheme);
    Button& rebind = menu::button(controls, menu, "OpenControlsPage", &startScript::OpenControlsPage, "KEYS", kRight,
                                  {-10.f, 0.f}, {160.f, 58.f}, ButtonLook::Secondary);
    // The key bindings button is built on every device and only hidden on touch screens. The check
    // is made once, while the menu is being built.
    rebind.gameObject().setActive(!platform::deviceFacts().touchScreen);
    GameObject& screen = settingsRow(box, "FullscreenRow", "FULL SCREEN", -386.f);
    settings.fullscreenText = &choice(screen, settings, "ToggleFullscreen", "fullscreenText", 130.f, 110.f,
                                      &frontend::MenuSettings::ToggleFullscreen);
    // The whole row is handed over as well as its text, so that the settings can act on the label
    // and button together.
    settings.fullscreenRow = &screen;
    GameObject& quality = settingsRow(box, "QualityRow", "QUALITY", -456.f);
    settings.qualityText = &choice(quality, settings, "ToggleQuality", "qualityText", 200.f, 180.f,
                                   &frontend::MenuSettings::ToggleQuality);
    buildTutorialSkipRow(settingsRow(box, "TutorialRow", "TUTORIAL", -526.f), tutorial);
    menu::button(box, menu, "OpenPrivacy", &startScript::OpenPrivacy, "PRIVACY", kBottom, {-130.f, 30.f}, {230.f, 76.f},
                 ButtonLook::Secondary);
    menu::button(box, menu, "CloseSettingsPage", &startScript::CloseSettingsPage, "CLOSE", kBottom, {130.f, 30.f},
                 {230.f, 76.f});
}

// One action's row on the controls page: its name, its key button, its pad button.
void controlsRow(GameObject& box, frontend::MenuControls& page, engine::Action action, glm::vec2 at) {
    // The action's number is the index into keyTexts and padTexts, so both arrays need a slot for
    // each action below Count.
    const std::size_t i = static_cast<std::size_t>(action);
    const std::string name = engine::actionName(action);
    GameObject& row = UiFactory::rect(name + "Row", box, kTop, at, {540.f, 56.f});
    menu::line("Label", row, frontend::MenuControls::actionLabel(action), 22.f, kLeft, {6.f, 0.f}, {220.f, 44.f},
               TextAnchor::MiddleLeft);
    engine::Ref<frontend::MenuControls> owner = &page;
    Button& key = UiFactory::button(row, "Key_" + name, "", kLeft, {236.f, 0.f}, {160.f, 50.f}, ButtonLook::Secondary);
    page.keyTexts[i] = &menu::line("Text", key.gameObject(), "", 22.f, kCentre, {0.f, 2.f}, {144.f, 40.f});
    // The action is captured by value, so each button keeps its own one after the loop that builds
    // the rows has moved on.
    key.addListener([owner, action] {
        if (owner) owner->ListenKey(action);
    });
    Button& pad = UiFactory::button(row, "Pad_" + name, "", kLeft, {410.f, 0.f}, {124.f, 50.f}, ButtonLook::Secondary);
    page.padTexts[i] = &menu::line("Text", pad.gameObject(), "", 22.f, kCentre, {0.f, 2.f}, {108.f, 40.f});
    pad.addListener([owner, action] {
        if (owner) owner->ListenPad(action);
    });
}

// MenuControls is put on the box itself, inside a prompt that is already inactive, so it is added
// while the page is hidden.
void buildControlsPage(GameObject& canvas, startScript& menu) {
    GameObject& box = menu::prompt(canvas, "controlsPage", "CONTROLS", {1180.f, 620.f});
    menu.controlsPage = &menu::promptOf(box);
    auto& page = box.addComponent<frontend::MenuControls>();
    constexpr int kRows = 6;
    constexpr float kFirstRow = -100.f, kRowStep = 60.f, kColumn = 290.f;
    // The first six actions fill the left column and the rest the right: action 5 lands at (-290,
    // -400) and action 6 at (290, -100). The layout holds twelve, as action 12 would fall exactly
    // on action 6.
    for (int i = 0; i < static_cast<int>(engine::Action::Count); ++i) {
        const float x = i < kRows ? -kColumn : kColumn;
        const float y = kFirstRow - kRowStep * static_cast<float>(i % kRows);
        controlsRow(box, page, static_cast<engine::Action>(i), {x, y});
    }
    page.noticeText = &caption("ControlsNotice", box, frontend::MenuControls::kAlwaysNote, -420.f, 1080.f);
    engine::Ref<frontend::MenuControls> owner = &page;
    Button& reset =
        UiFactory::button(box, "ResetControls", "RESET", kBottom, {-130.f, 30.f}, {230.f, 76.f}, ButtonLook::Secondary);
    reset.addListener([owner] {
        if (owner) owner->ResetControls();
    });
    menu::button(box, menu, "CloseControlsPage", &startScript::CloseControlsPage, "CLOSE", kBottom, {130.f, 30.f},
                 {230.f, 76.f});
    // Over everything else on the page while it waits for a press, so nothing under it is pressed.
    GameObject& wait =
        UiFactory::panel("listening", box, kCentre, {0.f, 0.f}, {1180.f, 620.f}, st::rgb(0x060A24, 0.92f));
    page.listeningText = &caption("listeningText", wait, "", -250.f, 1000.f);
    // The waiting panel has to remain the last thing added to the box. It has the box's own size
    // and covers RESET and CLOSE because they were built before it.
    page.listening = &wait;
}

void buildNameEntry(GameObject& canvas, startScript& menu) {
    GameObject& box = menu::prompt(canvas, "playerSetNamePanel", "YOUR NAME", {640.f, 400.f});
    menu.playerSetNamePanel = &menu::promptOf(box);
    caption("NameHint", box, "What do the other riders call you?", -90.f, 560.f);
    GameObject& holder = UiFactory::rect("Panel", box, kTop, {0.f, -180.f}, {500.f, 88.f});
    // The length limit comes from PlayerPrefsScript, so the field and the player's stored name
    // share one constant. The loop below uses the children "Text" and "Placeholder" without a
    // check, so the input field must contain both under those names.
    InputField& field = UiFactory::inputField("InputField", holder, "Enter Name", kCentre, {0.f, 0.f}, {500.f, 88.f},
                                              shell::PlayerPrefsScript::nameMaxLength);
    // The longest name still fits the field: the type shrinks for it.
    for (const char* part : {"Text", "Placeholder"})
        field.transform().find(part)->gameObject().getComponent<Text>()->setBestFit(true, 16.f);
    menu::button(box, menu, "SelectPlayerName", &startScript::SelectPlayerName, "OK", kBottom, {0.f, 30.f},
                 {240.f, 80.f});
}

void buildExitPrompt(GameObject& canvas, startScript& menu) {
    GameObject& box = menu::prompt(canvas, "Exit_prompt", "QUIT ZORVIK?", {560.f, 320.f});
    menu.Exit_prompt = &menu::promptOf(box);
    caption("ExitHint", box, "Your progress is saved.", -100.f, 480.f);
    // The buttons are 200 wide with centres at -120 and 120, which leaves 40 units between NO and
    // YES.
    menu::button(box, menu, "Exit_no_btn", &startScript::Exit_no_btn, "NO", kBottom, {-120.f, 30.f}, kSmallButton,
                 ButtonLook::Secondary);
    menu::button(box, menu, "Exit_Yes_btn", &startScript::Exit_Yes_btn, "YES", kBottom, {120.f, 30.f}, kSmallButton);
}

void buildPrivacyPrompt(GameObject& canvas, startScript& menu) {
    GameObject& box = menu::prompt(canvas, "Privacy_prompt", "YOUR PRIVACY", {720.f, 440.f});
    menu.Privacy_prompt = &menu::promptOf(box);
    // The notice wraps at 640 but is not set to shrink, so a longer text needs a taller box or a
    // smaller size.
    Text& body = UiFactory::textAt("PrivacyText", box, privacyNotice(), st::kSmallSize + 2.f, kTop, {0.f, -96.f},
                                   {640.f, 230.f}, st::kBodyFont, TextAnchor::UpperLeft);
    body.setWrap(true);
    menu::button(box, menu, "ClosePrivacy", &startScript::ClosePrivacy, "OK", kBottom, {0.f, 30.f}, {220.f, 76.f});
}

}  // namespace

void buildMenuPrompts(GameObject& canvas, startScript& menu, frontend::MenuSettings& settings) {
    buildServiceScreen(canvas, menu);
    // Has to come before buildSettings, whose tutorial row takes a reference to the handler
    // returned here.
    frontend::Tutorial_Handler& tutorial = buildMenuTutorial(canvas);
    buildSettings(canvas, menu, settings, tutorial);
    // The controls, privacy and name prompts are reached from buttons on the settings page, so
    // they are built after it in order to lie over it.
    buildControlsPage(canvas, menu);
    buildPrivacyPrompt(canvas, menu);
    buildNameEntry(canvas, menu);
    buildExitPrompt(canvas, menu);
}

}  // namespace scenes
