/*
 * Builds the HUD of a race in code and stores its widgets in the controller's fields and in the
 * components that write to them. Read-outs and touch controls go under "RaceReadouts", the group
 * handed to RaceHudVisibility, while the countdown, tutorial, result and pause panels are built
 * straight on the canvas. The player, the bridge walls and the game scenario are looked up in the
 * scene, so they have to exist first for their parts to be wired. Buttons carry handler names and
 * are bound in one pass near the end.
 */
#include "scenes/screens/RaceHud.h"

#include "bike/ClickScript.h"
#include "bike/Click_Event.h"
#include "bike/Power_Player.h"
#include "bike/keyboardControls.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PressTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "platform/DeviceFacts.h"
#include "race/CountdownLabel.h"
#include "race/DistanceCalc.h"
#include "race/EliminationManager.h"
#include "race/Game_Statics.h"
#include "race/LapCounter.h"
#include "race/NitroMeter.h"
#include "race/RaceFlow.h"
#include "race/RaceHudVisibility.h"
#include "race/player_info.h"
#include "racemodel/RaceModes.h"
#include "scenes/screens/PausePanels.h"
#include "scenes/screens/PowerUpHud.h"
#include "scenes/screens/RaceButtons.h"
#include "scenes/screens/ResultPanels.h"
#include "scenes/screens/TutorialOverlays.h"
#include "scenes/tracks/RaceMinimap.h"
#include "scenes/tracks/TrackBuilder.h"

#include <functional>
#include <string>
#include <utility>

namespace scenes {

namespace {
using engine::GameObject;
using engine::ui::BuiltinSprite;
using engine::ui::FontStyle;
using engine::ui::ImageType;
using engine::ui::TextAnchor;
using engine::ui::UiFactory;
namespace style = engine::ui::style;

// Anchors are fractions of the parent, x from the left and y from the bottom, so {0.5, 1} is the
// middle of the top edge and offsets from there go down with negative y.
const glm::vec2 kTopLeft{0, 1}, kTopCentre{0.5f, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f}, kBottomLeft{0, 0},
    kBottomRight{1, 0};
constexpr float kMargin = 20.f;
// Chips let the race show through: the house panel colour, a little translucent.
const glm::vec4 kChip = style::rgb(0x16215E, 0.78f);
// The two row colours go to Game_Statics; the first is also the template row's own colour.
const glm::vec4 kRowOther = style::rgb(0x16215E, 0.72f);
const glm::vec4 kRowPlayer = style::rgb(0xFF8A1C, 0.94f);

// Turns wrapping off as well, so a value stays on one line, and returns the same text so that a
// call can wrap its creation.
engine::ui::Text& outlined(engine::ui::Text& t, float width = style::kOutlineWidth) {
    UiFactory::outline(t, width);
    t.setWrap(false);
    return t;
}

// A read-out chip: a small caption over a big bold value.
engine::ui::Text& readout(GameObject& hud, const char* name, const char* caption, glm::vec2 anchor, glm::vec2 pos,
                          glm::vec2 size, float valueSize) {
    GameObject& p = UiFactory::panel(std::string(name) + "Chip", hud, anchor, pos, size, kChip);
    auto& cap = UiFactory::textAt(std::string(name) + "Caption", p, caption, 19, {0.5f, 1}, {0, -8}, {size.x - 24, 24},
                                  FontStyle::Bold, TextAnchor::MiddleCenter);
    cap.setColor(style::kTextMuted);
    // In a chip 100 high the value's box is 66 high and starts 6 above the bottom edge; the
    // caption takes 24 below a gap of 8 at the top. The text starts empty, to be filled through
    // the reference returned.
    auto& value = UiFactory::textAt(name, p, "", valueSize, {0.5f, 0}, {0, 6}, {size.x - 16, size.y - 34},
                                    FontStyle::Bold, TextAnchor::MiddleCenter);
    return outlined(value);
}

// A round touch button for a thumb: a disc with a rim and a bold label. `behindFace` adds
// what shows around the disc (drawn over its shadow, under the disc).
engine::ui::Button& roundButton(GameObject& hud, const char* handler, const char* label, const char* hint,
                                glm::vec2 anchor, glm::vec2 pos, float diameter, const glm::vec4& face,
                                const glm::vec4& rim, const std::function<void(GameObject&)>& behindFace = {}) {
    // The layers are made from back to front: shadow, `behindFace`, disc, rim, then the texts.
    // Changing the order changes what covers what.
    GameObject& b = UiFactory::rect(handler, hud, anchor, pos, {diameter, diameter});
    auto& shadow = UiFactory::image(UiFactory::stretched("Shadow", b, -8.f), style::kShadow, BuiltinSprite::Circle);
    shadow.setRaycastTarget(false);
    UiFactory::rectOf(shadow.gameObject()).setAnchoredPosition({0, -6});
    if (behindFace) behindFace(b);
    // Unlike the shadow and the rim, the disc keeps its raycast target, as it is the part that is
    // touched. holdToAct finds it by the name "Face", so the name must stay.
    auto& disc = UiFactory::image(UiFactory::stretched("Face", b), face, BuiltinSprite::Circle);
    auto& ring = UiFactory::image(UiFactory::stretched("Rim", b), rim, BuiltinSprite::Ring);
    ring.setRaycastTarget(false);
    auto& text = UiFactory::textAt("Label", b, label, diameter * 0.24f, kCentre, {0, 8}, {diameter, diameter * 0.4f},
                                   FontStyle::Bold, TextAnchor::MiddleCenter);
    outlined(text);
    auto& small = UiFactory::textAt("Hint", b, hint, diameter * 0.13f, kCentre, {0, -diameter * 0.2f},
                                    {diameter, diameter * 0.2f}, FontStyle::Bold, TextAnchor::MiddleCenter);
    outlined(small, 1.5f);
    auto& button = b.addComponent<engine::ui::Button>();
    // The handler is also the object's name. "ReverseButton" and "NitroButton" are not in
    // bindRaceButtons' table, so that pass leaves them alone and they act through their press
    // triggers instead.
    button.setHandler(handler);
    button.setTargetGraphic(&disc);
    return button;
}

void buildTopBar(race::RaceFlow& m, GameObject& hud) {
    m.playerPositionText =
        &readout(hud, "playerPositionText", "POSITION", kTopLeft, {kMargin, -kMargin}, {190, 100}, 56);
    // The first chip is 190 wide, so an offset of 202 leaves a gap of 12 between the two.
    m.CurrentLap = &readout(hud, "CurrentLap", "LAPS", kTopLeft, {kMargin + 202, -kMargin}, {150, 100}, 46);
    m.timerCountText = &readout(hud, "timerCountText", "TIME", kTopCentre, {0, -kMargin}, {220, 100}, 52);
    // "CallPause" is the key by which bindRaceButtons later connects this button; renaming it here
    // alone would leave it without a listener.
    m.pauseBTN = &UiFactory::button(hud, "CallPause", "II", kTopRight, {-kMargin, -kMargin}, {96, 96},
                                    engine::ui::ButtonLook::Secondary);
}

// One row of the board, kept inactive: Game_Statics copies it for each row.
GameObject& standingsRow(GameObject& board) {
    // The template hangs on the board itself, beside the "Rank" holder and not inside it, so the
    // holder starts without rows.
    GameObject& row = UiFactory::rect("rowTemplate", board, kTopLeft, {0, 0}, {360, 42});
    auto& bg = UiFactory::image(row, kRowOther, BuiltinSprite::RoundedSmall, ImageType::Sliced);
    bg.setBorderScale(0.8f);
    bg.setRaycastTarget(false);
    GameObject& badge = UiFactory::rect("Badge", row, {0, 0.5f}, {5, 0}, {34, 34});
    UiFactory::image(badge, style::rgb(0x0A1240, 0.85f), BuiltinSprite::Circle).setRaycastTarget(false);
    outlined(UiFactory::text("Rank", badge, "", 20, FontStyle::Bold, TextAnchor::MiddleCenter), 1.5f);
    outlined(
        UiFactory::textAt("Name", row, "", 22, {0, 0.5f}, {48, 0}, {150, 36}, FontStyle::Bold, TextAnchor::MiddleLeft),
        1.5f);
    outlined(
        UiFactory::textAt("Lap", row, "", 20, {0, 0.5f}, {200, 0}, {56, 36}, FontStyle::Bold, TextAnchor::MiddleCenter),
        1.5f);
    outlined(UiFactory::textAt("Speed", row, "", 20, {1, 0.5f}, {-10, 0}, {96, 36}, FontStyle::Bold,
                               TextAnchor::MiddleRight),
             1.5f);
    // The copies are taken from this row, so the component has to be on it, along with the named
    // texts, before it is handed over.
    row.addComponent<race::player_info>();
    row.setActive(false);
    return row;
}

race::Game_Statics& buildStandings(GameObject& hud) {
    // The chips above end 20 + 100 = 120 down, so -136 leaves 16 under them. Heights go in steps
    // of 48, a row of 42 and 6 to spare: the board is 4 * 48 + 10 = 202 high and its "Rank" holder
    // 144.
    GameObject& board = UiFactory::rect("Game_Statics", hud, kTopLeft, {kMargin, -136}, {360, 4 * 48 + 10});
    GameObject& rank = UiFactory::rect("Rank", board, kTopLeft, {0, 0}, {360, 3 * 48});
    auto& statics = board.addComponent<race::Game_Statics>();
    statics.rowTemplate = &standingsRow(board);
    statics.Rank = &rank;
    const auto& sheet = engine::ui::SpriteSheet::builtin();
    // Both kinds of row get the same sprite, so the player's row stands out by its colour alone.
    statics.score_board = sheet.sprite(BuiltinSprite::RoundedSmall);
    statics.player_score_board = sheet.sprite(BuiltinSprite::RoundedSmall);
    statics.score_board_color = kRowOther;
    statics.player_score_board_color = kRowPlayer;
    return statics;
}

// The elimination race's pop-up under the clock: a red strip naming the rider just
// eliminated in its child text "lastLapSpeed"; hidden until the first elimination.
void buildEliminationPopUp(race::EliminationManager& m, GameObject& hud) {
    // The clock chip ends 120 below the top edge, so an offset of 20 + 112 = 132 puts the strip 12
    // under it.
    GameObject& strip = UiFactory::rect("elimination_image", hud, kTopCentre, {0, -kMargin - 112}, {480, 60});
    m.elimination_image =
        &UiFactory::image(strip, style::rgb(0xD7263D, 0.92f), BuiltinSprite::RoundedSmall, ImageType::Sliced);
    m.elimination_image->setRaycastTarget(false);
    auto& rim = UiFactory::image(UiFactory::stretched("Rim", strip), style::rgb(0xFFFFFF, 0.6f), BuiltinSprite::Outline,
                                 ImageType::Sliced);
    rim.setFillCenter(false);
    rim.setRaycastTarget(false);
    auto& message = outlined(UiFactory::textAt("lastLapSpeed", strip, "", 32, kCentre, {0, 0}, {460, 52},
                                               FontStyle::Bold, TextAnchor::MiddleCenter));
    // Wrapping is off, so a long rider name is shrunk to fit the strip, down to size 20.
    message.setBestFit(true, 20.f);
    strip.setActive(false);
}

// Gives null when no object has the tag, so callers check the result before wiring anything to the
// player.
GameObject* findPlayer() { return GameObject::findWithTag("Player"); }

// The minimap in the top-right corner beside the pause button, and the distance ridden
// under it.
void buildMapCorner(GameObject& hud, const TrackLayout& track) {
    constexpr float kMap = 220.f;
    // The pause button takes 96 from the same margin; 108 adds a gap of 12, so the map's right
    // edge is 128 in from the screen's.
    GameObject& frame = UiFactory::rect("MiniMap", hud, kTopRight, {-kMargin - 108, -kMargin}, {kMap, kMap});
    // No shadow here: the UI draws after the map, and a shadow under the frame would dim it.
    auto& edge = UiFactory::image(UiFactory::stretched("Edge", frame, -3.f), style::rgb(0x6F8BFF, 0.9f),
                                  BuiltinSprite::Outline, ImageType::Sliced);
    edge.setBorderScale(0.4f);
    edge.setFillCenter(false);
    edge.setRaycastTarget(false);
    buildRaceMinimap(track, frame);

    // Lines up with the map and is just as wide; its top is 20 + 220 + 12 = 252 down, 12 under the
    // map.
    GameObject& dist =
        UiFactory::panel("DistanceChip", hud, kTopRight, {-kMargin - 108, -kMargin - kMap - 12}, {kMap, 52}, kChip);
    auto& cap = UiFactory::textAt("DistanceCaption", dist, "DIST", 19, {0, 0.5f}, {16, 0}, {70, 30}, FontStyle::Bold,
                                  TextAnchor::MiddleLeft);
    cap.setColor(style::kTextMuted);
    auto& value = outlined(UiFactory::textAt("distText", dist, "0", 32, {1, 0.5f}, {-46, 0}, {130, 44}, FontStyle::Bold,
                                             TextAnchor::MiddleRight));
    auto& unit = UiFactory::textAt("DistanceUnit", dist, "m", 24, {1, 0.5f}, {-16, -2}, {28, 36}, FontStyle::Bold,
                                   TextAnchor::MiddleLeft);
    unit.setColor(style::kTextMuted);
    if (GameObject* player = findPlayer()) {
        auto* calc = player->getComponent<race::DistanceCalc>();
        // A DistanceCalc already on the player is reused, so that there is one component counting
        // and one text it writes to.
        if (!calc) calc = &player->addComponent<race::DistanceCalc>();
        calc->distText = &value;
        // Tracks without an object of this name simply add no wall to the list.
        if (GameObject* walls = GameObject::find("BridgeSideWalls")) calc->sideWallOnBridge.emplace_back(walls);
    }
}

// A button that acts while held: the touch on its face presses, its release lets go.
void holdToAct(engine::ui::Button& button, std::function<void()> down, std::function<void()> up) {
    // The button must come from roundButton or have a child "Face" of its own, since the result of
    // the search is used unchecked.
    auto& press = button.transform().find("Face")->gameObject().addComponent<engine::ui::PressTrigger>();
    press.onDown = std::move(down);
    press.onUp = std::move(up);
}

constexpr float kNitroDiameter = 150.f;
// 150 * 1.24 = 186, which reaches 18 beyond the disc on each side.
constexpr float kNitroMeterDiameter = kNitroDiameter * 1.24f;  // a band of 15 units shows around the disc

// The nitro's meter: a ring around the button, under its disc, that empties as the nitro burns
// and fills again as it recovers; a dark edge sets it off from the button's rim.
void buildNitroRing(GameObject& button) {
    // buildNitroMeter looks this gauge up again by the path "NitroMeter/Fill", so its name has to
    // stay in step with that search.
    UiFactory::ringGauge("NitroMeter", button, kCentre, {0, 0}, kNitroMeterDiameter, style::kCyan, 1.f);
    // Made after the gauge so that it covers the gauge's middle. It is 156 across, 3 more than the
    // disc on each side, and so leaves (186 - 156) / 2 = 15 of the ring in view.
    GameObject& edge = UiFactory::rect("NitroMeterEdge", button, kCentre, {0, 0}, glm::vec2(kNitroDiameter + 6.f));
    UiFactory::image(edge, style::kTextOutline, BuiltinSprite::Circle).setRaycastTarget(false);
}

// A disc, its rim and its shadow, none of which takes touches.
void badgeDisc(GameObject& badge) {
    auto& shadow = UiFactory::image(UiFactory::stretched("Shadow", badge, -3.f), style::kShadow, BuiltinSprite::Circle);
    auto& face = UiFactory::image(UiFactory::stretched("Face", badge), style::kPanelHeader, BuiltinSprite::Circle);
    auto& rim = UiFactory::image(UiFactory::stretched("Rim", badge), style::kGold, BuiltinSprite::Ring);
    for (engine::ui::Image* i : {&shadow, &face, &rim}) i->setRaycastTarget(false);
}

// The stored boosts' badge "Booster", sitting on the meter's ring at the button's upper right,
// with their number in "boost_text"; hidden until there is a boost to show.
GameObject& buildBoostBadge(GameObject& button) {
    // The badge is 150 * 0.36 = 54 across. The ring's radius is 93, and 93 * 0.7071 is about 65.8
    // both right and up, which centres the badge on the ring's outer edge.
    const float size = kNitroDiameter * 0.36f;
    const float corner = kNitroMeterDiameter * 0.5f * 0.7071f;  // 45 degrees up from the right
    GameObject& badge = UiFactory::rect("Booster", button, kCentre, {corner, corner}, {size, size});
    badgeDisc(badge);
    outlined(UiFactory::text("boost_text", badge, "", size * 0.56f, FontStyle::Bold, TextAnchor::MiddleCenter), 1.5f);
    badge.setActive(false);
    return badge;
}

// Handed to the ClickScript as its showBoostCount callback. It finds the text by name at each
// call, and does nothing if the badge has no such child or the child has no Text.
void writeBoostCount(GameObject& booster, int count) {
    if (engine::Transform* t = booster.transform().find("boost_text"))
        if (auto* text = t->gameObject().getComponent<engine::ui::Text>()) text->setText(std::to_string(count));
}

// The meter's driver, wired to the nitro button, its ring and the player's stored boosts.
void buildNitroMeter(GameObject& button, bike::ClickScript& nitro) {
    // Runs after roundButton has built the ring, because the ring is found among the button's
    // children. If that search fails, the meter's ring is left unset and the rest is still wired.
    auto& meter = button.addComponent<race::NitroMeter>();
    meter.nitro = &nitro;
    if (engine::Transform* ring = button.transform().find("NitroMeter/Fill"))
        meter.ring = ring->gameObject().getComponent<engine::ui::Image>();
    meter.color = style::kCyan;
    meter.lowColor = style::kWarn;
    GameObject& badge = buildBoostBadge(button);
    meter.badge = &badge;
    // No check is needed on this search: buildBoostBadge has just made the child "boost_text" with
    // its Text.
    meter.badgeCount = badge.transform().find("boost_text")->gameObject().getComponent<engine::ui::Text>();
    // Works because buildRaceHud gives the player a Power_Player before any controls are built.
    // With no player the meter has no boosts to read, and the badge stays hidden as built.
    if (GameObject* player = findPlayer()) meter.boosts = player->getComponent<bike::Power_Player>();
    if (meter.boosts) meter.boosts->Booster = &badge;
    nitro.showBoostCount = writeBoostCount;
}

void buildBottomControls(race::RaceFlow& m, GameObject& hud) {
    auto& reverse = roundButton(hud, "ReverseButton", "REV", "BACK UP", kBottomLeft, {kMargin + 8, kMargin + 8}, 128,
                                style::rgb(0x3559E6, 0.88f), style::rgb(0x9FB4FF, 0.9f));
    auto& nitro = roundButton(hud, "NitroButton", "NITRO", "BOOST", kBottomRight, {-kMargin - 8, kMargin + 8},
                              kNitroDiameter, style::rgb(0xFF8A1C, 0.92f), style::rgb(0xFFCF33, 0.95f), buildNitroRing);
    // Held as a Ref because the callbacks outlive this function; each one tests it before the
    // call, so a touch does nothing once the Ref is empty.
    engine::Ref<bike::Click_Event> backUp = &reverse.gameObject().addComponent<bike::Click_Event>();
    holdToAct(
        reverse,
        [backUp] {
            if (backUp) backUp->OnClick_Down();
        },
        [backUp] {
            if (backUp) backUp->OnClick_UP();
        });
    // The same pattern as for reversing. This component is also what the nitro meter watches, so
    // it must be added before buildNitroMeter is called.
    engine::Ref<bike::ClickScript> boost = &nitro.gameObject().addComponent<bike::ClickScript>();
    holdToAct(
        nitro,
        [boost] {
            if (boost) boost->OnPointerDown();
        },
        [boost] {
            if (boost) boost->OnPointerUp();
        });
    buildNitroMeter(nitro.gameObject(), *boost);
    // The nitro button's left edge is 28 + 150 = 178 from the right and its ring reaches 18
    // further, to 196; the chip starts at 216, which leaves 20 between them.
    GameObject& chip =
        UiFactory::panel("bikeSpeedTextChip", hud, kBottomRight, {-kMargin - 196, kMargin + 20}, {230, 88}, kChip);
    // speedText() is assigned to, so it gives access to the controller's own slot for the text and
    // not a copy of it.
    m.speedText() = &outlined(UiFactory::textAt("bikeSpeedText", chip, "0 MPH", 46, kCentre, {0, 0}, {214, 76},
                                                FontStyle::Bold, TextAnchor::MiddleCenter));
}

// The pedalling hints over the two halves of the screen, lit in turn until the player pedals
// in turn: "TAP" on a phone, the pedal key on a desktop (the controls write the bound key in).
void buildPedalHints(GameObject& hud) {
    const bool phone = platform::deviceFacts().touchScreen;
    // Without the scenario object or its controls, the two hints are still built but nobody is
    // given them, so they stay hidden.
    GameObject* scenario = GameObject::find("gameScenario");
    bike::keyboardControls* controls = scenario ? scenario->getComponent<bike::keyboardControls>() : nullptr;
    const std::pair<const char*, glm::vec2> sides[] = {{"pedalHintLeft", {0.25f, 0.4f}},
                                                       {"pedalHintRight", {0.75f, 0.4f}}};
    // The anchors at 0.25 and 0.75 are the middles of the left and right halves, so the hints keep
    // their places at any screen width.
    for (const auto& [name, anchor] : sides) {
        GameObject& chip = UiFactory::panel(name, hud, anchor, {0, 0}, {150, 130}, kChip);
        outlined(UiFactory::textAt("Key", chip, phone ? "TAP" : "", 54, kCentre, {0, 14}, {140, 70}, FontStyle::Bold,
                                   TextAnchor::MiddleCenter));
        UiFactory::textAt("Caption", chip, "PEDAL", 22, kCentre, {0, -38}, {140, 30}, FontStyle::Bold,
                          TextAnchor::MiddleCenter);
        chip.setActive(false);
        // The conditional picks the field to assign to, not a value: 0.25 is below 0.5, so that
        // chip becomes leftImage, and the one at 0.75 becomes rightImage.
        if (controls) (anchor.x < 0.5f ? controls->leftImage : controls->rightImage) = &chip;
    }
}

// The countdown: a disc with the step's number inside a ring "base" that fills once a second.
void buildCountdown(race::RaceFlow& m, GameObject& hud) {
    // The face made further down is 176 across on a base of 230, which leaves a band of 27 around
    // it for the track and the gauge to show in.
    GameObject& base = UiFactory::rect("timeImage_base", hud, kCentre, {0, 70}, {230, 230});
    m.timeImage_base = &UiFactory::image(base, style::rgb(0x16215E, 0.85f), BuiltinSprite::Circle);
    m.timeImage_base->setRaycastTarget(false);
    auto& track =
        UiFactory::image(UiFactory::stretched("Track", base), style::rgb(0x0A1240, 0.9f), BuiltinSprite::Ring);
    track.setRaycastTarget(false);
    auto& gauge =
        UiFactory::image(UiFactory::stretched("base", base), style::kGold, BuiltinSprite::Ring, ImageType::Filled);
    // Filling goes round the circle starting at the top, and the amount starts at 0, so at first
    // only the dark track is seen.
    gauge.setFillMethod(engine::ui::FillMethod::Radial360);
    gauge.setFillOrigin(engine::ui::FillOrigin::Top);
    gauge.setFillAmount(0);
    gauge.setRaycastTarget(false);
    GameObject& face = UiFactory::rect("timeImage", base, kCentre, {0, 0}, {176, 176});
    m.timeImage = &UiFactory::image(face, style::kAccent, BuiltinSprite::Circle);
    m.timeImage->setRaycastTarget(false);
    auto& word = UiFactory::text("CountdownNumber", face, "3", 96, FontStyle::Bold);
    UiFactory::outline(word, 3.f);
    // The label component sits on the face and gets the text to write, so the "3" is only what
    // stands there until it does.
    face.addComponent<race::CountdownLabel>().label = &word;
    const auto& sheet = engine::ui::SpriteSheet::builtin();
    // The sprites are appended, so their order here sets their indices in time_image, and building
    // the HUD twice for one controller would add the four again.
    for (BuiltinSprite look :
         {BuiltinSprite::Circle, BuiltinSprite::RoundedLarge, BuiltinSprite::RoundedSmall, BuiltinSprite::Ring})
        m.time_image.push_back(sheet.sprite(look));
}
// A pop-up under the clock with its message in the child text "lastLapSpeed", hidden until a
// race shows it.
engine::ui::Image& timedPopUp(const char* name, GameObject& hud) {
    // The same place under the clock as the elimination strip, 12 below the chip's bottom edge.
    GameObject& pop = UiFactory::rect(name, hud, kTopCentre, {0, -kMargin - 112}, {420, 66});
    auto& body = UiFactory::image(pop, style::rgb(0x16215E, 0.86f), BuiltinSprite::RoundedSmall, ImageType::Sliced);
    body.setBorderScale(1.f);
    body.setRaycastTarget(false);
    auto& rim =
        UiFactory::image(UiFactory::stretched("Rim", pop), style::kGold, BuiltinSprite::Outline, ImageType::Sliced);
    rim.setBorderScale(0.6f);
    rim.setFillCenter(false);
    rim.setRaycastTarget(false);
    auto& message = outlined(UiFactory::textAt("lastLapSpeed", pop, "", 36, kCentre, {0, 0}, {400, 58}, FontStyle::Bold,
                                               TextAnchor::MiddleCenter));
    message.setColor(style::kGold);
    // The object is switched off, yet the image is what the caller gets; showing the pop-up means
    // switching on the image's game object.
    pop.setActive(false);
    return body;
}

// The checkpoint race shows each lap's average speed.
void buildLapAveragePopUp(race::RaceFlow& m, GameObject& hud) {
    // The cast gives null for a controller that is not a LapCounter, and then no pop-up is built.
    if (auto* checkpoint = dynamic_cast<race::LapCounter*>(&m))
        checkpoint->presentLapAvgSpeed = &timedPopUp("presentLapAvgSpeed", hud);
}
}  // namespace

void buildRaceHud(race::RaceFlow& m, const TrackLayout& track) {
    // Has to come first: both the nitro meter and the pick-up panel look for this component on the
    // player and connect to it only if it is there.
    if (GameObject* player = findPlayer(); player && !player->getComponent<bike::Power_Player>())
        player->addComponent<bike::Power_Player>();
    GameObject& hud = UiFactory::canvas("Canvas");
    GameObject& racing = UiFactory::stretched("RaceReadouts", hud);
    buildTopBar(m, racing);
    race::Game_Statics& board = buildStandings(racing);
    buildMapCorner(racing, track);
    buildBottomControls(m, racing);
    buildPedalHints(racing);
    buildLapAveragePopUp(m, racing);
    if (auto* elimination = dynamic_cast<race::EliminationManager*>(&m)) {
        // The board is built above for every kind of race; an EliminationManager also gets a
        // reference to it, so buildStandings must run before this.
        elimination->game_statics = &board;
        buildEliminationPopUp(*elimination, racing);
    }
    buildPowerUpHud(hud);
    buildCountdown(m, hud);
    // The checkpoint track is where a new player's first race is ridden.
    if (m.mode().countdown == racemodel::CountdownStart::atIntroEndUnlessTutorial) buildRaceTutorial(hud);
    buildResultPanels(m, hud);
    // Made after the other panels so that its full-screen backdrop lies over them and takes the
    // touches while the race is paused.
    buildPausePanels(m, hud);
    // Must follow the building of every panel with buttons, since it binds just those it finds
    // under the canvas; a button added later would do nothing when pressed.
    bindRaceButtons(hud, m);
    hud.addComponent<race::RaceHudVisibility>().raceGroup = &racing;
}

}  // namespace scenes
