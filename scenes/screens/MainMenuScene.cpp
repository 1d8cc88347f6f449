/*
 * Builds the whole main menu by code under one canvas. Control enters at buildMainMenuScene, which
 * puts startScript and MenuSettings on a controller object and passes them to one builder per
 * panel. Each builder creates its widgets, stores references to the ones that change in the
 * controller's public fields, and gives the buttons member functions of startScript to call. Data
 * later flows through those stored references, so a field left unassigned here has no widget
 * behind it. The builders run in back-to-front order, with the focus ring after the panels and
 * prompts.
 */
#include "scenes/screens/MainMenuScene.h"

#include "ads/AdCoVideoAdCalling.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CentredRow.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/MenuSettings.h"
#include "frontend/RaceDescription.h"
#include "frontend/startScript.h"
#include "scenes/screens/GaragePanel.h"
#include "scenes/screens/MenuBackdrop.h"
#include "scenes/screens/MenuPrompts.h"
#include "scenes/screens/MenuWidgets.h"
#include "scenes/sounds/SceneAudio.h"

#include <array>

namespace scenes {

namespace {
using engine::GameObject;
using frontend::startScript;
using namespace engine::ui;
namespace st = engine::ui::style;

// Anchors are fractions of the parent, from (0, 0) at the bottom left to (1, 1) at the top right,
// and positions are offsets from them. With kTop a y of -120 therefore lies below the top edge,
// and with kBottom a y of 40 lies above the bottom edge.
const glm::vec2 kTop{0.5f, 1.f}, kBottom{0.5f, 0.f}, kCentre{0.5f, 0.5f}, kTopLeft{0.f, 1.f}, kTopRight{1.f, 1.f},
    kBottomLeft{0.f, 0.f};

// The y is measured from the top edge, so it has to be negative to stay on screen. The garage
// passes -100 where the mode list passes -40, because the garage also has a top bar at that edge.
Text& heading(GameObject& parent, const char* value, float y) {
    Text& t = menu::line("Heading", parent, value, st::kHeadingSize, kTop, {0.f, y}, {900.f, 80.f});
    return t;
}

// The player's level: a gold disc with the number and the bar to the next level under it.
void levelBadge(GameObject& parent, glm::vec2 anchor, glm::vec2 at, engine::Ref<Text>& level, engine::Ref<Image>& bar,
                const char* levelName, const char* barName) {
    // levelName serves twice: as the name of the number's object and, with "Badge" added, as the
    // name of the frame round it. Home and garage pass different names, so their objects stay
    // distinct.
    GameObject& badge = UiFactory::rect(std::string(levelName) + "Badge", parent, anchor, at, {230.f, 64.f});
    auto& bg = UiFactory::image(badge, st::rgb(0x0A1240, 0.85f), BuiltinSprite::RoundedSmall, ImageType::Sliced);
    bg.setRaycastTarget(false);
    menu::line("Caption", badge, "LEVEL", 20.f, {0.f, 0.5f}, {14.f, 12.f}, {90.f, 28.f}, TextAnchor::MiddleLeft)
        .setColor(st::kGold);
    // level and bar are the controller's own fields taken by reference, so assigning them here is
    // what connects the badge to the menu. The number reads "1" and the bar is empty until
    // something writes through them.
    level =
        &menu::line(levelName, badge, "1", 30.f, {1.f, 0.5f}, {-14.f, 12.f}, {100.f, 34.f}, TextAnchor::MiddleRight);
    bar =
        &UiFactory::bar(barName, badge, {0.5f, 0.f}, {0.f, 8.f}, {200.f, 12.f}, st::kGold, FillMethod::Horizontal, 0.f);
}

// Home is the one panel built in this file that is not switched off at the end, which makes it the
// first one the player sees.
void buildHome(GameObject& canvas, startScript& menu) {
    GameObject& home = UiFactory::stretched("homePanel", canvas);
    menu.homePanel = &home;
    Text& title = menu::line("Title", home, "ZORVIK", st::kTitleSize, kTop, {0.f, -120.f}, {900.f, 130.f});
    UiFactory::outline(title, 4.f);
    GameObject& bar = UiFactory::rect("TopBar", home, kTop, {0.f, -24.f}, {1000.f, 64.f});
    // The badge and the three chips are each 230 wide and start 256 apart, which leaves gaps of
    // 26. Together they take 4 * 230 + 3 * 26 = 998 of the bar's 1000 units, so a fifth item would
    // need a new pitch.
    levelBadge(bar, {0.f, 0.5f}, {0.f, 0.f}, menu.level_upHome, menu.level_barHome, "level_upHome", "level_barHome");
    menu.totalCashHome = &menu::chip(bar, "totalCashHome", "$", st::kGold, {0.f, 0.5f}, {256.f, 0.f});
    menu.totalStarHome = &menu::chip(bar, "totalStarHome", "*", st::kCyan, {0.f, 0.5f}, {512.f, 0.f});
    menu.totalXPHome = &menu::chip(bar, "totalXPHome", "XP", st::kGood, {0.f, 0.5f}, {768.f, 0.f});
    menu::button(home, menu, "QuickRaceClicked", &startScript::QuickRaceClicked, "QUICK RACE", kCentre, {-190.f, -40.f},
                 {340.f, 110.f});
    menu::button(home, menu, "CareerClicked", &startScript::CareerClicked, "CAREER", kCentre, {190.f, -40.f},
                 {340.f, 110.f});
    GameObject& row = UiFactory::rect("HomeButtons", home, kBottom, {0.f, 40.f}, {1000.f, 80.f});
    const glm::vec2 small{230.f, 74.f};
    menu::button(row, menu, "OpenSettings", &startScript::OpenSettings, "SETTINGS", {0.f, 0.5f}, {0.f, 0.f}, small,
                 ButtonLook::Secondary);
    menu::button(row, menu, "Leaderboard_btn", &startScript::Leaderboard_btn, "RANKING", {0.f, 0.5f}, {256.f, 0.f},
                 small, ButtonLook::Secondary);
    menu::button(row, menu, "Achivement_btn", &startScript::Achivement_btn, "TROPHIES", {0.f, 0.5f}, {512.f, 0.f},
                 small, ButtonLook::Secondary);
    Button& video = menu::button(row, menu, "Watch_video_btn", &startScript::Watch_video_btn, "+500 VIDEO", {0.f, 0.5f},
                                 {768.f, 0.f}, small);
    // The controller receives the button's whole object and not just its Button component, so it
    // can act on the entire widget, for example by switching it off.
    menu.Reward_Btn = &video.gameObject();
    // The spacing equals the gap in the positions written above, 256 - 230 = 26. Change the two
    // together, along with the button width.
    row.addComponent<CentredRow>().spacing = 26.f;
}

// One entry of the mode list. The strings are borrowed pointers, which suits the literals passed
// in. The mode only selects the title here; what a press does is decided by fn, which receives the
// pressed button's object.
struct ModeCard {
    shell::GameModes mode;
    const char* handler;
    menu::Handler fn;
    const char* about;
};

// x is the offset of the card's centre from the middle of the row. The handler string names the
// button and, with "Card" added, the card itself, so two cards must not share one.
void modeCard(GameObject& row, startScript& menu, const ModeCard& card, float x) {
    const glm::vec2 size{270.f, 330.f};
    GameObject& c = UiFactory::panel(std::string(card.handler) + "Card", row, kCentre, {x, 0.f}, size);
    menu::line("Title", c, frontend::RaceDescription::title(card.mode), 28.f, kTop, {0.f, -26.f},
               {size.x - 30.f, 44.f});
    GameObject& badge = UiFactory::rect("Badge", c, kCentre, {0.f, 36.f}, {96.f, 96.f});
    UiFactory::image(badge, st::kAccent, BuiltinSprite::Circle).setRaycastTarget(false);
    UiFactory::image(UiFactory::stretched("Ring", badge, 10.f), st::rgb(0xFFFFFF, 0.9f), BuiltinSprite::Ring)
        .setRaycastTarget(false);
    // Made with textAt and not menu::line, because menu::line turns wrapping off and this text may
    // need two lines in the 240 units left by the card's margins.
    Text& about = UiFactory::textAt("About", c, card.about, 22.f, kBottom, {0.f, 108.f}, {size.x - 30.f, 60.f},
                                    st::kBodyFont, TextAnchor::MiddleCenter);
    about.setWrap(true);
    about.setColor(st::kTextMuted);
    menu::button(c, menu, card.handler, card.fn, "RACE", kBottom, {0.f, 22.f}, {size.x - 60.f, 74.f});
}

// Lays out one card per race mode in a centred row. A new mode needs an entry in the array and
// also a new array size, row width and centring offset, since all three are written for four
// cards.
void buildModeList(GameObject& canvas, startScript& menu) {
    GameObject& list = UiFactory::stretched("scrollMenu", canvas);
    menu.scrollMenu = &list;
    heading(list, "CHOOSE A MODE", -40.f);
    const std::array<ModeCard, 4> cards{{
        {shell::GameModes::classicRace, "OpenDescriptionClassic", &startScript::OpenDescriptionClassic, "Finish first"},
        {shell::GameModes::checkPoint, "OpenDescriptionCheckPoint", &startScript::OpenDescriptionCheckPoint,
         "Podium at speed"},
        {shell::GameModes::elimination, "OpenDescriptionElimination", &startScript::OpenDescriptionElimination,
         "Last one out"},
        {shell::GameModes::timetrail, "OpenDescriptionTimeTrail", &startScript::OpenDescriptionTimeTrail,
         "Beat the clock"},
    }};
    const float pitch = 290.f;
    GameObject& row = UiFactory::rect("ModeRow", list, kCentre, {0.f, 10.f}, {4.f * pitch, 330.f});
    // Subtracting 1.5, half of 4 - 1, centres the row: the cards land at -435, -145, 145 and 435.
    // At 270 wide and 290 apart they leave 20 units between neighbours.
    for (std::size_t i = 0; i < cards.size(); ++i)
        modeCard(row, menu, cards[i], (static_cast<float>(i) - 1.5f) * pitch);
    menu::button(list, menu, "GameModeBack", &startScript::GameModeBack, "BACK", kBottom, {0.f, 40.f}, {240.f, 80.f},
                 ButtonLook::Secondary);
    list.setActive(false);
}

// The garage has its own level badge and balance chips, stored in the Store fields, while home
// uses the Home fields. A changed balance has to be written to both sets for the two panels to
// agree.
void buildGarage(GameObject& canvas, startScript& menu) {
    GameObject& garage = UiFactory::stretched("storePanel", canvas);
    menu.storePanel = &garage;
    heading(garage, "GARAGE", -100.f);
    GameObject& bar = UiFactory::rect("TopBar", garage, kTop, {0.f, -24.f}, {1000.f, 64.f});
    levelBadge(bar, {0.f, 0.5f}, {0.f, 0.f}, menu.level_upStore, menu.level_barStore, "level_upStore",
               "level_barStore");
    menu.totalCashStore = &menu::chip(bar, "totalCashStore", "$", st::kGold, {0.f, 0.5f}, {256.f, 0.f});
    menu.totalStarStore = &menu::chip(bar, "totalStarStore", "*", st::kCyan, {0.f, 0.5f}, {512.f, 0.f});
    menu.totalXPStore = &menu::chip(bar, "totalXPStore", "XP", st::kGood, {0.f, 0.5f}, {768.f, 0.f});
    menu::button(garage, menu, "StorePanelBack", &startScript::StorePanelBack, "BACK", kBottom, {-300.f, 40.f},
                 {240.f, 80.f}, ButtonLook::Secondary);
    menu::button(garage, menu, "OpenServiceFromStore", &startScript::OpenServiceFromStore, "SERVICE", kBottom,
                 {0.f, 40.f}, {240.f, 80.f}, ButtonLook::Secondary);
    menu::button(garage, menu, "RaceClicked", &startScript::RaceClicked, "RACE", kBottom, {300.f, 40.f}, {240.f, 80.f});
    buildGaragePanel(garage, menu);
    // Switched off only after buildGaragePanel has added its part, so the whole panel starts
    // hidden as one.
    garage.setActive(false);
}

// place counts from 1 and sets the height: rows 1, 2 and 3 sit at -250, -312 and -374, a step of
// 62 for rows 54 high. Any value other than 1 or 2 is labelled THIRD, so only 1 to 3 make sense.
void prizeRow(GameObject& box, int place, engine::Ref<Text>& prize, const char* name, const glm::vec4& medal) {
    GameObject& row = UiFactory::rect("Prize" + std::to_string(place), box, kTop,
                                      {0.f, -250.f - 62.f * static_cast<float>(place - 1)}, {520.f, 54.f});
    auto& bg = UiFactory::image(row, st::rgb(0x0A1240, 0.75f), BuiltinSprite::RoundedSmall, ImageType::Sliced);
    bg.setRaycastTarget(false);
    GameObject& disc = UiFactory::rect("Medal", row, {0.f, 0.5f}, {8.f, 0.f}, {42.f, 42.f});
    UiFactory::image(disc, medal, BuiltinSprite::Circle).setRaycastTarget(false);
    Text& n = UiFactory::text("Number", disc, std::to_string(place), 24.f, FontStyle::Bold, TextAnchor::MiddleCenter);
    n.setColor(st::rgb(0x16215E));
    menu::line("Place", row,
               place == 1   ? "FIRST"
               : place == 2 ? "SECOND"
                            : "THIRD",
               24.f, {0.f, 0.5f}, {64.f, 0.f}, {200.f, 40.f}, TextAnchor::MiddleLeft);
    // prize is the controller's field, and it has to be assigned before the colour is set through
    // it on the next statement.
    prize = &menu::line(name, row, "0", 30.f, {1.f, 0.5f}, {-16.f, 0.f}, {200.f, 44.f}, TextAnchor::MiddleRight);
    prize->setColor(st::kGold);
}

void buildDescription(GameObject& canvas, startScript& menu) {
    GameObject& panel = UiFactory::stretched("descriptionPanel", canvas);
    menu.descriptionPanel = &panel;
    GameObject& box = UiFactory::panel("DescriptionBox", panel, kCentre, {0.f, 20.f}, {760.f, 560.f});
    // The header's text is kept as modeTitle so that one panel can serve each mode; "RACE" is only
    // its starting value.
    menu.modeTitle = &UiFactory::panelHeader(box, "RACE");
    Text& target = UiFactory::textAt("targetText", box, "", 30.f, kTop, {0.f, -96.f}, {680.f, 120.f}, FontStyle::Bold,
                                     TextAnchor::MiddleCenter);
    // The target wraps first and may then shrink from 30 down to 18 to fit its 680 by 120 box.
    target.setWrap(true);
    target.setBestFit(true, 18.f);
    UiFactory::outline(target, 2.f);
    menu.targetText = &target;
    prizeRow(box, 1, menu.frstPosPrizeDescription, "frstPosPrizeDescription", st::kGold);
    prizeRow(box, 2, menu.secondPosPrizeDescription, "secondPosPrizeDescription", st::rgb(0xCFD8E6));
    prizeRow(box, 3, menu.thirdPosPrizeDescription, "thirdPosPrizeDescription", st::rgb(0xD98C4A));
    menu::button(box, menu, "DescriptionPanelBack", &startScript::DescriptionPanelBack, "BACK", kBottom, {-150.f, 28.f},
                 {240.f, 80.f}, ButtonLook::Secondary);
    menu::button(box, menu, "StartGame", &startScript::StartGame, "START", kBottom, {150.f, 28.f}, {240.f, 80.f});
    panel.setActive(false);
}

// One ring is shared by the whole canvas. Its 10 by 10 size is only a start, as the FocusNavigator
// is given its rect to work with.
void buildFocusRing(GameObject& canvas) {
    GameObject& ring = UiFactory::rect("FocusRing", canvas, kCentre, {0.f, 0.f}, {10.f, 10.f});
    auto& frame = UiFactory::image(ring, st::kGold, BuiltinSprite::Outline, ImageType::Sliced);
    // Drawing only the border keeps the control inside the ring visible, and turning off raycasts
    // lets presses reach that control.
    frame.setFillCenter(false);
    frame.setBorderScale(1.f);
    frame.setRaycastTarget(false);
    canvas.addComponent<FocusNavigator>().ring = &UiFactory::rectOf(ring);
    ring.setActive(false);
}
}  // namespace

void buildMainMenuScene() {
    // The lookup by name prevents a second AD_Loading object when one already exists at the time
    // the menu is built.
    if (!GameObject::find("AD_Loading")) GameObject::create("AD_Loading").addComponent<ads::AdCoVideoAdCalling>();
    GameObject& canvas = UiFactory::canvas("MenuCanvas");
    // The controller is made inactive and switched on once every panel is wired, so that its
    // creation sees the whole menu.
    GameObject& controller = GameObject::create("startScript", &canvas.transform());
    controller.setActive(false);
    auto& menu = controller.addComponent<startScript>();
    auto& settings = controller.addComponent<frontend::MenuSettings>();
    // The backdrop comes first so that it lies behind the rest. The prompts follow the panels they
    // open over.
    addMenuBackdrop(canvas);
    buildHome(canvas, menu);
    buildModeList(canvas, menu);
    buildGarage(canvas, menu);
    buildDescription(canvas, menu);
    buildMenuPrompts(canvas, menu, settings);
    buildFocusRing(canvas);
    addMenuAudio();
    // The lookup depends on addMenuAudio having run just before. If no MenuMusic object is found,
    // both music references stay unset and the menu is still switched on.
    if (GameObject* music = GameObject::find("MenuMusic")) {
        menu.menuAS = music->getComponent<engine::AudioSource>();
        settings.music = menu.menuAS;
    }
    controller.setActive(true);
}

}  // namespace scenes
