/*
 * Builds the pick-up read-outs under one stretched panel, then hands the widgets to the components
 * that drive them. Those are looked up in the scene by object name and by tag, and each is wired
 * where both the object and its component are found. The track's items and the player therefore
 * have to exist before this runs; without them the panel is still built and returned, with nothing
 * connected to its read-outs.
 */
#include "scenes/screens/PowerUpHud.h"

#include "bike/Power_Player.h"
#include "bike/Power_Ups.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "race/RaceHudVisibility.h"
#include "scenes/prefabs/TrackItems.h"

namespace scenes {

namespace {
using engine::GameObject;
using engine::ui::BuiltinSprite;
using engine::ui::FontStyle;
using engine::ui::TextAnchor;
using engine::ui::UiFactory;
namespace style = engine::ui::style;

const glm::vec2 kTopCentre{0.5f, 1}, kBottomRight{1, 0}, kCentre{0.5f, 0.5f};
const glm::vec4 kChip = style::rgb(0x16215E, 0.78f);
const glm::vec4 kBonusGold = itemColour(shell::TypeItem::Bonus);
const glm::vec4 kSprintOrange = itemColour(shell::TypeItem::ItemSprint);
const glm::vec4 kSlowPurple = itemColour(shell::TypeItem::ItemSlow);

engine::ui::Text& caption(GameObject& chip, const char* name, const char* words, glm::vec2 at, glm::vec2 size) {
    auto& t = UiFactory::textAt(name, chip, words, 19, {0, 0.5f}, at, size, FontStyle::Bold, TextAnchor::MiddleLeft);
    t.setColor(style::kTextMuted);
    t.setWrap(false);
    return t;
}

// "BONUS" with a coin and the cash collected, right of the clock.
engine::ui::Text& buildBonus(GameObject& panel) {
    // The clock chip in the race HUD is 220 wide and centred, so it ends 110 right of the middle;
    // this one spans 197 - 75 = 122 to 272, which leaves a gap of 12.
    GameObject& chip = UiFactory::panel("Bonus", panel, kTopCentre, {197, -20}, {150, 100}, kChip);
    GameObject& coin = UiFactory::rect("icon", chip, {0, 0}, {12, 14}, {34, 34});
    UiFactory::image(coin, kBonusGold, BuiltinSprite::Circle).setRaycastTarget(false);
    auto& glyph = UiFactory::text("Glyph", coin, "$", 24, FontStyle::Bold);
    UiFactory::outline(glyph, 1.5f);
    caption(chip, "BonusCaption", "BONUS", {14, 26}, {120, 24});
    auto& amount = UiFactory::textAt("Bonus_text", chip, "0", 40, {1, 0}, {-12, 6}, {92, 50}, FontStyle::Bold,
                                     TextAnchor::MiddleRight);
    UiFactory::outline(amount);
    amount.setWrap(false);
    return amount;
}

// Where the boost icons land: the middle of the nitro button (the race HUD's bottom right).
void buildBoostTarget(GameObject& panel) {
    // Has to match the nitro button in the race HUD, which sits 20 + 8 = 28 in from the same
    // corner and is 150 across; move or resize one and the other must follow, or the icons land
    // off the button.
    GameObject& meter = UiFactory::rect("MeterTurbo", panel, kBottomRight, {-28, 28}, {150, 150});
    UiFactory::rect("boost_image", meter, kCentre, {0, 0}, {40, 40});
}

// A timer chip: caption, a bar that drains with the time left; hidden until its effect runs.
engine::ui::Image& buildTimer(GameObject& panel, const char* name, const char* words, float x, const glm::vec4& c,
                              engine::Ref<GameObject>& shown) {
    // The callers pass x = -106 and 106, so two chips 200 wide stand side by side with 12 between
    // them.
    GameObject& chip = UiFactory::panel(name, panel, kTopCentre, {x, -132}, {200, 58}, kChip);
    caption(chip, (std::string(name) + "Caption").c_str(), words, {14, 12}, {170, 24}).setColor(c);
    auto& fill = UiFactory::bar(std::string(name) + "Bar", chip, {0.5f, 0}, {0, 8}, {176, 18}, c,
                                engine::ui::FillMethod::Horizontal, 1.f);
    chip.setActive(false);
    // The bar is the return value, so the chip itself goes out through `shown`; the caller needs
    // both, one to show and one to drain.
    shown = &chip;
    return fill;
}
}  // namespace

GameObject& buildPowerUpHud(GameObject& canvas) {
    GameObject& panel = UiFactory::stretched("GamePlayPanel", canvas);
    engine::ui::Text& bonus = buildBonus(panel);
    buildBoostTarget(panel);
    engine::Ref<GameObject> sprintTimer, slowTimer;
    engine::ui::Image& sprintBar = buildTimer(panel, "Sprint_timer", "SPRINT", -106, kSprintOrange, sprintTimer);
    engine::ui::Image& slowBar = buildTimer(panel, "Slow_timer", "SLOWED", 106, kSlowPurple, slowTimer);
    // The panel goes with the rest of the race read-outs once the race is over.
    panel.addComponent<race::RaceHudVisibility>().raceGroup = &panel;

    if (GameObject* items = GameObject::find("Power_Ups"))
        if (auto* deal = items->getComponent<bike::Power_Ups>()) {
            deal->Sprint_timer = sprintTimer;
            deal->Slow_timer = slowTimer;
            deal->Sprint_bar = &sprintBar;
            deal->Slow_bar = &slowBar;
        }
    // The race HUD puts a Power_Player on the player before it calls this, so that the bonus text
    // finds its owner here.
    if (GameObject* player = GameObject::findWithTag("Player"))
        if (auto* pickUps = player->getComponent<bike::Power_Player>()) pickUps->Bonus_text = &bonus;
    return panel;
}

}  // namespace scenes
