/*
 * Builds the race's canvas and stores the widgets the controller needs in its fields as it goes.
 * The controller must therefore exist before the HUD is built, and it is the one to write the
 * values, which start empty. The read-outs and pause button hang from the top edge, while the
 * countdown and the two hidden result panels sit around the centre.
 */
#include "scenes/RaceHud.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "race/RaceManager.h"
#include "scenes/CountdownLabel.h"

namespace scenes {

namespace {
using engine::GameObject;
using engine::ui::UiFactory;
namespace style = engine::ui::style;

// Anchors are fractions of the parent with y upwards, so offsets from the top edge are negative.
const glm::vec2 kTopLeft{0, 1}, kTopCentre{0.5f, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f};

// A read-out chip: a small rounded panel with a caption and a bold value.
engine::ui::Text& chip(GameObject& hud, const char* name, const char* caption, glm::vec2 anchor, glm::vec2 pos,
                       glm::vec2 size) {
    GameObject& p = UiFactory::panel(std::string(name) + "Chip", hud, anchor, pos, size, style::kPanel);
    UiFactory::textAt(std::string(name) + "Caption", p, caption, 22, {0, 0.5f}, {18, 0}, {90, 40},
                      engine::ui::FontStyle::Bold, engine::ui::TextAnchor::MiddleLeft);
    // The value's box is the chip's width less 100: 160 in the 260 wide clock and 120 in a 220
    // wide chip. It is aligned right, so changing digits grow towards the caption.
    auto& value = UiFactory::textAt(name, p, "", 40, {1, 0.5f}, {-18, 0}, {size.x - 100, 50},
                                    engine::ui::FontStyle::Bold, engine::ui::TextAnchor::MiddleRight);
    return value;
}

// Makes one result panel and points the caller's two references at its empty headline and place
// texts, so the controller can fill them without searching the panel.
GameObject& resultPanel(GameObject& hud, const char* name, const char* title, engine::Ref<engine::ui::Text>& headline,
                        engine::Ref<engine::ui::Text>& place) {
    GameObject& p = UiFactory::panel(name, hud, kCentre, {0, 0}, {620, 380});
    UiFactory::panelHeader(p, title);
    headline = &UiFactory::textAt("Headline", p, "", 64, {0.5f, 0.5f}, {0, 30}, {560, 90}, engine::ui::FontStyle::Bold,
                                  engine::ui::TextAnchor::MiddleCenter);
    place = &UiFactory::textAt("Place", p, "", 44, {0.5f, 0.5f}, {0, -70}, {560, 70}, engine::ui::FontStyle::Bold,
                               engine::ui::TextAnchor::MiddleCenter);
    // The panel is hidden only after its texts exist and are referenced; whoever shows it must
    // activate it.
    p.setActive(false);
    return p;
}
} // namespace

void buildRaceHud(race::RaceManager& m) {
    GameObject& hud = UiFactory::canvas("Canvas");

    m.timerCountText = &chip(hud, "timerCountText", "TIME", kTopCentre, {0, -24}, {260, 70});
    m.CurrentLap = &chip(hud, "CurrentLap", "LAP", kTopLeft, {24, -24}, {220, 70});
    // This chip hangs from the same corner as the lap chip, so the offset of 260 leaves a gap of
    // 16 after it: 24 + 220 = 244.
    m.playerPositionText = &chip(hud, "playerPositionText", "POS", kTopLeft, {260, -24}, {220, 70});
    m.bikeSpeedText = &chip(hud, "bikeSpeedText", "SPEED", kTopRight, {-24, -24}, {300, 70});

    m.pauseBTN = &UiFactory::button(hud, "CallPause", "II", kTopRight, {-24, -110}, {90, 90},
                                    engine::ui::ButtonLook::Secondary);

    // The countdown: a disc with the step's number over a one-second gauge "base".
    GameObject& base = UiFactory::rect("timeImage_base", hud, kCentre, {0, 60}, {220, 220});
    m.timeImage_base = &UiFactory::image(base, style::kPanel, engine::ui::BuiltinSprite::Circle);
    // The gauge has the disc's full width of 220 and the face is 170, so a rim of 25 shows all
    // round. The controller is not handed a reference to the gauge.
    auto& gauge = UiFactory::ringGauge("base", base, kCentre, {0, 0}, 220, style::kAccent, 0);
    (void)gauge;
    GameObject& face = UiFactory::rect("timeImage", base, kCentre, {0, 0}, {170, 170});
    m.timeImage = &UiFactory::image(face, style::kAccent, engine::ui::BuiltinSprite::Circle);
    auto& word = UiFactory::text("CountdownNumber", face, "3", 96, engine::ui::FontStyle::Bold);
    UiFactory::outline(word);
    auto& label = face.addComponent<CountdownLabel>();
    // The label gets the same image the controller holds, together with the word drawn on it,
    // which ties the number to the step picture.
    label.image = m.timeImage;
    label.label = &word;
    const auto& sheet = engine::ui::SpriteSheet::builtin();
    const engine::ui::BuiltinSprite looks[] = {engine::ui::BuiltinSprite::Circle, engine::ui::BuiltinSprite::RoundedLarge,
                                               engine::ui::BuiltinSprite::RoundedSmall, engine::ui::BuiltinSprite::Ring};
    // Both lists receive the same sprite at the same index, so a picture stands for one step in
    // either. The controller's list is appended to, not replaced: a second HUD built for the same
    // manager would leave it with eight entries.
    for (std::size_t i = 0; i < 4; ++i) {
        m.time_image.push_back(sheet.sprite(looks[i]));
        label.steps[i] = sheet.sprite(looks[i]);
    }

    // Each panel fills its own pair of the controller's text fields, so a win and a loss never
    // write to the same texts.
    m.winPanel = &resultPanel(hud, "winPanel", "RACE WON", m.winnerTextLapComplete, m.lastLapPosTextWin);
    m.loosePanel = &resultPanel(hud, "loosePanel", "RACE OVER", m.looserTextLapFailed, m.lastLapPosTextLoose);
}

} // namespace scenes
