/*
 * Lays out a sample menu screen that shows the UI widgets together: panels, bars, a ring gauge, an
 * input field, buttons and a HUD strip. Each helper adds one group to the shared canvas, and
 * buildUiGalleryScene calls them from back to front. The values are fixed samples and no button
 * gets a listener here, so figures that belong together, such as a text and its bar, have to be
 * kept equal by hand.
 */
#include "scenes/screens/UiGalleryScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Style.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace scenes {

namespace {
using engine::GameObject;
using namespace engine::ui;
namespace st = engine::ui::style;

// Every image here is taken out of raycasts, since the backdrop is decoration and should not catch
// presses.
void addBackdrop(GameObject& canvas) {
    UiFactory::image(UiFactory::stretched("Backdrop", canvas), st::kBackdrop).setRaycastTarget(false);
    UiFactory::image(UiFactory::stretched("Glow", canvas), st::rgb(0x2B4FD8, 0.85f), BuiltinSprite::Gradient)
        .setRaycastTarget(false);
    // Big soft discs and slanted speed stripes give the backdrop depth and motion.
    UiFactory::image(UiFactory::rect("OrbHigh", canvas, {1.f, 1.f}, {220.f, 260.f}, {760.f, 760.f}),
                     st::rgb(0x6F8BFF, 0.10f), BuiltinSprite::Circle)
        .setRaycastTarget(false);
    UiFactory::image(UiFactory::rect("OrbLow", canvas, {0.f, 0.f}, {-180.f, -220.f}, {560.f, 560.f}),
                     st::rgb(0xFF8A1C, 0.08f), BuiltinSprite::Circle)
        .setRaycastTarget(false);
    // The stripes get thinner from left to right: their centres lie at 120, 230 and 340 from the
    // middle, with widths of 90, 34 and 14.
    const float widths[3] = {90.f, 34.f, 14.f};
    for (int i = 0; i < 3; ++i) {
        GameObject& stripe = UiFactory::rect("Stripe" + std::to_string(i), canvas, {0.5f, 0.5f},
                                             {120.f + 110.f * static_cast<float>(i), -40.f}, {2400.f, widths[i]});
        stripe.transform().setLocalEulerAngles({0.f, 0.f, 24.f});
        UiFactory::image(stripe, st::rgb(0xFFFFFF, 0.06f)).setRaycastTarget(false);
    }
}

// Adds a label and value pair to the strip; x is the distance from the strip's left edge to the
// chip's. A chip is 170 wide, so the ones at 10 and 190 stand 10 apart, and a third would go at
// 370.
GameObject& hudChip(GameObject& hud, const std::string& name, const std::string& label, const std::string& value,
                    float x) {
    GameObject& chip = UiFactory::rect(name, hud, {0.f, 0.5f}, {x, 0.f}, {170.f, 46.f});
    UiFactory::image(chip, st::kPanelHeader, BuiltinSprite::RoundedSmall, ImageType::Sliced).setBorderScale(1.4f);
    auto& l = UiFactory::textAt("Label", chip, label, st::kSmallSize - 4.f, {0.f, 0.5f}, {16.f, 0.f}, {70.f, 40.f},
                                FontStyle::Bold);
    l.setColor(st::kTextMuted);
    auto& v = UiFactory::textAt("Value", chip, value, 28.f, {1.f, 0.5f}, {-16.f, 0.f}, {90.f, 40.f}, FontStyle::Bold,
                                TextAnchor::MiddleRight);
    UiFactory::outline(v, 2.f);
    return chip;
}

// The strip sets its RectTransform by hand because it stretches with the canvas in width but keeps
// a fixed height.
void addHudStrip(GameObject& canvas) {
    GameObject& hud = GameObject::create("Hud", &canvas.transform());
    auto& rt = hud.addComponent<RectTransform>();
    // The anchors span the full width along the top edge, so the size delta is added to the
    // parent's width: on a canvas 1920 wide, -40 gives 1880, or 20 free on each side. In height
    // both anchors are at the top, so 66 is the height itself.
    rt.setAnchors({0.f, 1.f}, {1.f, 1.f});
    rt.setPivot({0.5f, 1.f});
    rt.setAnchoredPosition({0.f, -14.f});
    rt.setSizeDelta({-40.f, 66.f});
    UiFactory::shadow(hud, 6.f, 0.4f);
    auto& bar = UiFactory::image(hud, st::rgb(0x101A52, 0.9f), BuiltinSprite::RoundedLarge, ImageType::Sliced);
    bar.setBorderScale(0.8f);
    hudChip(hud, "Lap", "LAP", "2/3", 10.f);
    hudChip(hud, "Position", "POS", "3/8", 190.f);

    auto& timer = UiFactory::textAt("Timer", hud, "1:23.45", 42.f, {0.5f, 0.5f}, {0.f, 0.f}, {260.f, 60.f},
                                    FontStyle::Bold, TextAnchor::MiddleCenter);
    UiFactory::outline(timer, 3.f);

    // The right end is filled inwards from the edge: the level disc takes 10 to 60, and the cash
    // chip starts at 72, which leaves 12 between them.
    GameObject& level = UiFactory::rect("Level", hud, {1.f, 0.5f}, {-10.f, 0.f}, {50.f, 50.f});
    UiFactory::image(level, st::kAccent, BuiltinSprite::Circle);
    auto& lv = UiFactory::text("Value", level, "7", 28.f, FontStyle::Bold);
    UiFactory::outline(lv, 2.f);
    GameObject& cash = UiFactory::rect("Cash", hud, {1.f, 0.5f}, {-72.f, 0.f}, {200.f, 46.f});
    UiFactory::image(cash, st::kPanelHeader, BuiltinSprite::RoundedSmall, ImageType::Sliced).setBorderScale(1.4f);
    GameObject& coin = UiFactory::rect("Coin", cash, {0.f, 0.5f}, {8.f, 0.f}, {32.f, 32.f});
    UiFactory::image(coin, st::kGold, BuiltinSprite::Circle);
    UiFactory::image(UiFactory::stretched("Inner", coin, 7.f), st::rgb(0xE0A000), BuiltinSprite::Circle);
    auto& amount = UiFactory::textAt("Amount", cash, "12,500", 28.f, {1.f, 0.5f}, {-14.f, 0.f}, {140.f, 40.f},
                                     FontStyle::Bold, TextAnchor::MiddleRight);
    UiFactory::outline(amount, 2.f);
}

// The title starts 92 below the top because the HUD strip ends at 14 + 66 = 80. Moving one means
// moving the other.
void addTitle(GameObject& canvas) {
    auto& title =
        UiFactory::textAt("Title", canvas, "ZORVIK", st::kTitleSize, {0.f, 1.f}, {st::kScreenMargin - 6.f, -92.f},
                          {700.f, 116.f}, FontStyle::Bold, TextAnchor::MiddleLeft);
    title.setColor(st::kAccent);
    title.setEffect(TextEffect::Outline, st::kTextOutline, {5.f, 5.f});
    // The rule starts at 214, just under the title's box, which ends at 92 + 116 = 208.
    auto& rule =
        UiFactory::image(UiFactory::rect("TitleRule", canvas, {0.f, 1.f}, {st::kScreenMargin, -214.f}, {84.f, 8.f}),
                         st::kAccent, BuiltinSprite::RoundedSmall, ImageType::Sliced);
    rule.setBorderScale(0.25f);
    // Placed to the right of the rule: 100 minus its width of 84 leaves 16. The box runs from 200
    // to 236 and the rule from 214 to 222, so both are centred on 218.
    auto& subtitle = UiFactory::textAt("Subtitle", canvas, "BICYCLE RACING CHAMPIONSHIP", 26.f, {0.f, 1.f},
                                       {st::kScreenMargin + 100.f, -200.f}, {600.f, 36.f}, FontStyle::Bold);
    subtitle.setColor(st::kTextMuted);
    subtitle.setEffect(TextEffect::Shadow, st::rgb(0x000000, 0.6f), {2.f, 2.f});
}

// The contents use an inset of about 24 on both sides, which is where the width of 452 in a panel
// of 500 comes from.
void addRiderPanel(GameObject& canvas) {
    GameObject& panel =
        UiFactory::panel("RiderPanel", canvas, {0.f, 0.f}, {st::kScreenMargin, st::kScreenMargin}, {500.f, 350.f});
    UiFactory::panelHeader(panel, "RIDER PROFILE");
    auto& nameLabel = UiFactory::textAt("NameLabel", panel, "NAME", st::kSmallSize, {0.f, 1.f}, {26.f, -86.f},
                                        {200.f, 30.f}, FontStyle::Bold);
    nameLabel.setColor(st::kTextMuted);
    UiFactory::inputField("NameField", panel, "Enter your name\u2026", {0.f, 1.f}, {24.f, -118.f}, {452.f, 72.f}, 16);

    UiFactory::outline(
        UiFactory::textAt("Level", panel, "LEVEL 7", 30.f, {0.f, 1.f}, {26.f, -218.f}, {220.f, 36.f}, FontStyle::Bold));
    auto& xp = UiFactory::textAt("Xp", panel, "2,450 / 4,000 XP", st::kSmallSize, {1.f, 1.f}, {-26.f, -220.f},
                                 {260.f, 32.f}, FontStyle::Bold, TextAnchor::MiddleRight);
    xp.setColor(st::kGold);
    // The fill is written out to match the text above it: 2,450 / 4,000 is about 0.61.
    UiFactory::bar("XpBar", panel, {0.f, 1.f}, {24.f, -262.f}, {452.f, 30.f}, st::kGold, FillMethod::Horizontal, 0.61f);
    auto& next = UiFactory::textAt("NextReward", panel, "Next reward: carbon frame at level 8", 22.f, {0.f, 1.f},
                                   {26.f, -308.f}, {452.f, 30.f});
    next.setColor(st::kTextMuted);
}

// The card's left edge is a fixed 580 and not derived from the rider panel, which ends at the
// screen margin plus 500, so a wider panel or margin needs a new value here.
void addNitroCard(GameObject& canvas) {
    GameObject& card = UiFactory::panel("NitroCard", canvas, {0.f, 0.f}, {580.f, st::kScreenMargin}, {240.f, 350.f});
    UiFactory::panelHeader(card, "NITRO");
    // The ring covers 22 to 182 across the card and the stamina bar 190 to 218, so there are 8
    // between them. The fill of 0.25 and the text "25%" are set separately.
    Image& ring = UiFactory::ringGauge("NitroGauge", card, {0.f, 1.f}, {22.f, -94.f}, 160.f, st::kAccent, 0.25f);
    auto& value = UiFactory::text("Value", ring.gameObject(), "25%", 38.f, FontStyle::Bold);
    UiFactory::outline(value, 2.5f);
    UiFactory::bar("StaminaBar", card, {1.f, 1.f}, {-22.f, -94.f}, {28.f, 160.f}, st::kGood, FillMethod::Vertical,
                   0.7f);
    auto& caption = UiFactory::textAt("Caption", card, "Boost in 12 s", 22.f, {0.5f, 0.f}, {0.f, 24.f}, {200.f, 60.f},
                                      FontStyle::Regular, TextAnchor::MiddleCenter);
    caption.setColor(st::kTextMuted);
}

void addMainMenu(GameObject& canvas) {
    GameObject& menu =
        UiFactory::panel("MainMenu", canvas, {1.f, 0.f}, {-st::kScreenMargin, st::kScreenMargin}, {380.f, 520.f});
    Text& title = UiFactory::panelHeader(menu, "MAIN MENU");
    // The menu pops in: it rises from below into its place as its title fades in.
    const glm::vec2 rest = UiFactory::rectOf(menu).anchoredPosition();
    // The resting place is read before this line moves the panel 160 down; read afterwards, it
    // would make the menu settle too low.
    UiFactory::rectOf(menu).setAnchoredPosition(rest + glm::vec2(0.f, -160.f));
    popIn(UiFactory::rectOf(menu), title, rest);
    struct Entry {
        const char* handler;
        const char* label;
        ButtonLook look;
    };
    const Entry entries[] = {{"QuickRaceClicked", "QUICK RACE", ButtonLook::Primary},
                             {"CareerClicked", "CAREER", ButtonLook::Secondary},
                             {"GarageClicked", "GARAGE", ButtonLook::Secondary},
                             {"OnlineClicked", "ONLINE", ButtonLook::Secondary}};
    // y is the top of the next button and is negative because it counts down from the panel's top
    // edge; lastY remembers the row placed last, as y has already moved on when the loop ends.
    float y = -92.f, lastY = y;
    for (const Entry& e : entries) {
        // The handler's name becomes the object's name, which is how the lookup after the loop
        // finds "OnlineClicked"; renaming the entry means changing that lookup too.
        UiFactory::button(menu, e.handler, e.label, {0.5f, 1.f}, {0.f, y}, st::kButtonSize, e.look);
        // The lock badge is placed from this value, so ONLINE has to stay the last entry or the
        // badge lands on another button.
        lastY = y;
        y -= st::kButtonSize.y + 14.f;
    }
    // Online play opens at level 10: the button shows it and ignores presses until then.
    Button& online = *menu.transform().find("OnlineClicked")->gameObject().getComponent<Button>();
    online.setInteractable(false);
    // The badge sits on the button's corner but is not part of it, so it keeps its colours.
    GameObject& lock =
        UiFactory::rect("Lock", menu, {0.5f, 1.f}, {st::kButtonSize.x * 0.5f - 36.f, lastY + 16.f}, {96.f, 38.f});
    lock.transform().setLocalEulerAngles({0.f, 0.f, -8.f});
    // The badge overlaps the button, so it is left out of raycasts and does not cover it for
    // presses.
    UiFactory::image(lock, st::kGold, BuiltinSprite::RoundedSmall, ImageType::Sliced).setRaycastTarget(false);
    auto& lockText = UiFactory::text("Value", lock, "LVL 10", 20.f, FontStyle::Bold);
    lockText.setColor(st::kBackdrop);
}
}  // namespace

// The backdrop has to come first, as the groups added later lie over it.
void buildUiGalleryScene() {
    GameObject& canvas = UiFactory::canvas("Canvas");
    addBackdrop(canvas);
    addTitle(canvas);
    addRiderPanel(canvas);
    addNitroCard(canvas);
    addMainMenu(canvas);
    addHudStrip(canvas);
}

}  // namespace scenes
