/*
 * Builds the win and loss panels of a race from UI primitives and hands the controller references
 * to the parts it fills in later. buildResultPanels makes both; each picks its headline and detail
 * lines by the controller's concrete type, then adds the podium, the bonus pill and the buttons.
 * Texts that a controller writes start empty: this code settles where they stand and which field
 * points at them. Each panel is switched off as the last step of its building, once its field has
 * been set.
 */
#include "scenes/screens/ResultPanels.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CentredRow.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "race/EliminationManager.h"
#include "race/LapCounter.h"
#include "race/RaceManager.h"
#include "race/TimeTrailManager.h"

#include <array>

namespace scenes {

namespace {
using engine::GameObject;
using engine::Ref;
using engine::ui::BuiltinSprite;
using engine::ui::FontStyle;
using engine::ui::ImageType;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::UiFactory;
namespace style = engine::ui::style;

// Anchors are fractions of the parent, with y 1 at the top, so offsets from kTop are negative to
// go down and those from kBottom positive to go up.
const glm::vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f}, kLeft{0, 0.5f}, kRight{1, 0.5f};
const glm::vec2 kPanelSize{760, 600};
// The rows follow each other every 64 at -222, -286 and -350, and being 60 high they leave a gap
// of 4.
constexpr float kPodiumTop = -222.f;
constexpr float kPodiumPitch = 64.f;

// Makes an empty single-line text 700 wide in the 760 panel. Wrapping is off because the lines
// below have fixed places, so long text shrinks instead, down to half its size: 64 to 32 for a
// headline.
Text& line(const char* name, GameObject& parent, float y, float height, float size, const glm::vec4& colour,
           float outline = 2.f) {
    Text& t = UiFactory::textAt(name, parent, "", size, kTop, {0, y}, {kPanelSize.x - 60, height}, FontStyle::Bold,
                                TextAnchor::MiddleCenter);
    t.setColor(colour);
    t.setWrap(false);
    t.setBestFit(true, size * 0.5f);
    UiFactory::outline(t, outline);
    return t;
}

// The two lines above a panel's podium, as each mode has them: the controller field each is
// wired to and its object's name. A mode without its own lines shows the panel's `fixed`
// headline instead.
struct PanelLines {
    // panelLines looks at `fixed` alone to choose, so a mode that leaves it null must fill in both
    // fields and both names.
    Ref<Text>* headline = nullptr;
    const char* headlineName = nullptr;
    Ref<Text>* detail = nullptr;
    const char* detailName = nullptr;
    const char* fixed = nullptr;
};

struct ModeLines {
    PanelLines win, loss;
};

// The addresses of the Ref fields are taken, not their values, because the texts don't exist yet;
// panelLines writes through them once it has made each one.
ModeLines classicLines(race::RaceManager& c) {
    return {{&c.lastLapPosTextWin, "lastLapPosTextWin", &c.lastLapDistanceTextWin, "lastLapDistanceTextWin"},
            {&c.lastLapPosTextLoose, "lastLapPosTextLoose", &c.lastLapDistanceLooseText, "lastLapDistanceLooseText"}};
}

// The leader's lap-average speed over the distance ridden.
ModeLines checkpointLines(race::LapCounter& c) {
    return {{&c.lastLapAvgSpeedText, "lastLapAvgSpeedText", &c.lastLapDistanceText, "lastLapDistanceText"},
            {&c.lastLapAvgSpeedLooseText, "lastLapAvgSpeedLooseText", &c.lastLapAvgDistanceLooseText,
             "lastLapAvgDistanceLooseText"}};
}

// What the player earned over the leader's lap-average speed.
ModeLines eliminationLines(race::EliminationManager& c) {
    return {{&c.wonamountTextWin, "wonamountTextWin", &c.lastLapDistanceText, "lastLapDistanceText"},
            {&c.looseamountTextFailed, "looseamountTextFailed", &c.lastLapAvgDistanceLooseText,
             "lastLapAvgDistanceLooseText"}};
}

// Tells the mode from the controller's concrete type: a cast gives null when the type doesn't
// match, and the first match is used. Any other controller falls through to the fixed headlines,
// so a new mode with lines of its own needs a branch here.
ModeLines linesOf(race::RaceFlow& m) {
    if (auto* c = dynamic_cast<race::RaceManager*>(&m)) return classicLines(*c);
    if (auto* c = dynamic_cast<race::LapCounter*>(&m)) return checkpointLines(*c);
    if (auto* c = dynamic_cast<race::EliminationManager*>(&m)) return eliminationLines(*c);
    return {{.fixed = "FIRST PLACE!"}, {.fixed = "TIME UP"}};  // the time trial writes none
}

void panelLines(const PanelLines& lines, GameObject& p, float headlineY, float detailY, const glm::vec4& colour) {
    // With a fixed headline there is no detail line: detailY goes unused and no controller field
    // is written.
    if (lines.fixed) {
        line("Headline", p, headlineY, 84, 64, colour, 3.f).setText(lines.fixed);
        return;
    }
    *lines.headline = &line(lines.headlineName, p, headlineY, 84, 64, colour, 3.f);
    *lines.detail = &line(lines.detailName, p, detailY, 40, 28, style::kTextMuted, 1.5f);
}

// The controller fields that receive the two texts of one podium row.
struct PodiumTexts {
    Ref<Text>* name;
    Ref<Text>* prize;
};

// Three rows: the medal, the rider's name and the place's prize.
void podium(GameObject& panel, const std::array<PodiumTexts, 3>& rows, const std::array<const char*, 6>& names) {
    const std::array<glm::vec4, 3> medals{style::kGold, style::rgb(0xCFD8E6), style::rgb(0xD98C4A)};
    for (int i = 0; i < 3; ++i) {
        GameObject& row = UiFactory::rect("Podium" + std::to_string(i + 1), panel, kTop,
                                          {0, kPodiumTop - kPodiumPitch * static_cast<float>(i)}, {660, 60});
        auto& bg = UiFactory::image(row, style::rgb(0x0A1240, 0.75f), BuiltinSprite::RoundedSmall, ImageType::Sliced);
        bg.setBorderScale(1.f);
        bg.setRaycastTarget(false);
        GameObject& medal = UiFactory::rect("Medal", row, kLeft, {8, 0}, {46, 46});
        UiFactory::image(medal, medals[static_cast<std::size_t>(i)], BuiltinSprite::Circle).setRaycastTarget(false);
        Text& n =
            UiFactory::text("Number", medal, std::to_string(i + 1), 26, FontStyle::Bold, TextAnchor::MiddleCenter);
        n.setColor(style::rgb(0x16215E));
        // `names` holds two entries a row, the rider's at 2 * i and the prize's at 2 * i + 1, in
        // the same order as `rows`: for i = 1 these are names[2] and names[3]. The two lists must
        // be changed together.
        Text& who = UiFactory::textAt(names[static_cast<std::size_t>(2 * i)], row, "", 30, kLeft, {70, 0}, {360, 50},
                                      FontStyle::Bold, TextAnchor::MiddleLeft);
        who.setWrap(false);
        who.setBestFit(true, 18.f);
        UiFactory::outline(who, 2.f);
        *rows[static_cast<std::size_t>(i)].name = &who;
        // The coin stands 10 clear of the prize's box, which takes up 16 + 170 = 186 from the
        // row's right edge.
        GameObject& coin = UiFactory::rect("Coin", row, kRight, {-196, 0}, {30, 30});
        UiFactory::image(coin, style::kGold, BuiltinSprite::Circle).setRaycastTarget(false);
        UiFactory::image(UiFactory::stretched("Rim", coin, 4.f), style::rgb(0xB8870A), BuiltinSprite::Ring)
            .setRaycastTarget(false);
        Text& prize = UiFactory::textAt(names[static_cast<std::size_t>(2 * i + 1)], row, "", 32, kRight, {-16, 0},
                                        {170, 50}, FontStyle::Bold, TextAnchor::MiddleRight);
        prize.setColor(style::kGold);
        prize.setWrap(false);
        UiFactory::outline(prize, 2.f);
        *rows[static_cast<std::size_t>(i)].prize = &prize;
    }
}

// The bonus collected on the track, with its child text "amount"; hidden when there is none.
GameObject& bonusPill(const char* name, GameObject& panel) {
    // Counted from the podium so that it moves with it: three pitches below the first row and 8
    // more, -222 - 192 - 8 = -422.
    GameObject& pill = UiFactory::rect(name, panel, kTop, {0, kPodiumTop - 3 * kPodiumPitch - 8}, {340, 44});
    auto& bg = UiFactory::image(pill, style::rgb(0x44D977, 0.22f), BuiltinSprite::RoundedSmall, ImageType::Sliced);
    bg.setBorderScale(1.4f);
    bg.setRaycastTarget(false);
    Text& label = UiFactory::textAt("Label", pill, "TRACK BONUS +", 24, kLeft, {22, 0}, {220, 40}, FontStyle::Bold,
                                    TextAnchor::MiddleLeft);
    label.setColor(style::kGood);
    label.setWrap(false);
    Text& amount = UiFactory::textAt("amount", pill, "0", 28, kRight, {-22, 0}, {100, 40}, FontStyle::Bold,
                                     TextAnchor::MiddleRight);
    UiFactory::outline(amount, 2.f);
    return pill;
}

// Home and ride again (bound with the race's other buttons by their handlers), in a row
// that stays centred whether or not the double-reward offer shows beside them.
GameObject& buttonRow(GameObject& panel) {
    GameObject& row = UiFactory::rect("Buttons", panel, kBottom, {0, 26}, {kPanelSize.x - 60, 90});
    // Both buttons are put at the same {0, 0}, and spacing them is left to the CentredRow added
    // below. With the win panel's third button the widths come to 210 + 210 + 240 = 660 of the
    // row's 700.
    UiFactory::button(row, "GotoHome", "HOME", kCentre, {0, 0}, {210, 82}, engine::ui::ButtonLook::Secondary);
    UiFactory::button(row, "Restart", "RETRY", kCentre, {0, 0}, {210, 82}, engine::ui::ButtonLook::Secondary);
    row.addComponent<engine::ui::CentredRow>();
    return row;
}

GameObject& panelFrame(const char* name, const char* title, GameObject& hud) {
    GameObject& p = UiFactory::panel(name, hud, kCentre, {0, 0}, kPanelSize);
    UiFactory::panelHeader(p, title);
    return p;
}

void buildWinPanel(race::RaceFlow& m, GameObject& hud) {
    GameObject& p = panelFrame("winPanel", "RACE RESULT", hud);
    // The temporary from linesOf lives until this call returns, so one of its members can be
    // passed by reference.
    panelLines(linesOf(m).win, p, -76, -160, style::kGold);
    podium(p,
           {{{&m.winnerTextLapComplete, &m.istPrizeTextWin},
             {&m.runnerTextLapComplete, &m.sndPrizeTextWin},
             {&m.looserTextLapComplete, &m.thirdPrizeTextWin}}},
           {"winnerTextLapComplete", "istPrizeTextWin", "runnerTextLapComplete", "sndPrizeTextWin",
            "looserTextLapComplete", "thirdPrizeTextWin"});
    m.Player_bonus_win = &bonusPill("Player_bonus_win", p);
    auto& doubleIt = UiFactory::button(buttonRow(p), "WV_Btn", "DOUBLE x2", kCentre, {0, 0}, {240, 82});
    m.Reward_Btn = &doubleIt.gameObject();
    m.winPanel = &p;
    p.setActive(false);
}

// The checkpoint race's loss panel: the player's place on the left half of its line and the
// mean lap speed, the child text "player_speed", on the right half.
void playerSpeedLine(Text& place) {
    // With a panel 760 wide, kHalf is 350 and each text 326. The place's centre moves to -175, so
    // it spans -338 to -12, and shifting the speed by a whole kHalf puts it on the other half.
    const float kHalf = (kPanelSize.x - 60) / 2, kGap = 24;
    UiFactory::rectOf(place.gameObject()).setSizeDelta({kHalf - kGap, 40});
    UiFactory::rectOf(place.gameObject()).setAnchoredPosition({-kHalf / 2, -146});
    // As a child of the place's text, the speed is positioned from it and hidden with it.
    Text& speed = UiFactory::textAt("player_speed", place.gameObject(), "", 32, kRight, {kHalf, 0}, {kHalf - kGap, 40},
                                    FontStyle::Bold, TextAnchor::MiddleCenter);
    speed.setWrap(false);
    speed.setBestFit(true, 16.f);
    UiFactory::outline(speed, 2.f);
}

// Unlike the win panel, this one has a line for the player's own place and no reward button, so
// its row centres two buttons.
void buildLossPanel(race::RaceFlow& m, GameObject& hud) {
    GameObject& p = panelFrame("loosePanel", "RACE RESULT", hud);
    panelLines(linesOf(m).loss, p, -72, -184, style::rgb(0xFF7A5C));
    // The place goes between the headline and the detail. The field must be set before
    // playerSpeedLine, which gets the text through it.
    m.Player_lose_pos = &line("Player_lose_pos", p, -146, 40, 32, style::kText, 2.f);
    if (dynamic_cast<race::LapCounter*>(&m)) playerSpeedLine(*m.Player_lose_pos);
    podium(p,
           {{{&m.winnerTextLapFailed, &m.istPrizeTextFailed},
             {&m.runnerTextLapFailed, &m.sndPrizeTextFailed},
             {&m.looserTextLapFailed, &m.thirdPrizeTextFailed}}},
           {"winnerTextLapFailed", "istPrizeTextFailed", "runnerTextLapFailed", "sndPrizeTextFailed",
            "looserTextLapFailed", "thirdPrizeTextFailed"});
    m.Player_bonus_loose = &bonusPill("Player_bonus_loose", p);
    buttonRow(p);
    m.loosePanel = &p;
    p.setActive(false);
}
}  // namespace

void buildResultPanels(race::RaceFlow& m, GameObject& hud) {
    buildWinPanel(m, hud);
    buildLossPanel(m, hud);
}

}  // namespace scenes
