#include "scenes/screens/PausePanels.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "race/PausePanel.h"
#include "race/RaceFlow.h"

namespace scenes {

namespace {
using engine::GameObject;
using engine::ui::BuiltinSprite;
using engine::ui::ButtonLook;
using engine::ui::FontStyle;
using engine::ui::TextAnchor;
using engine::ui::UiFactory;
namespace style = engine::ui::style;

const glm::vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};
const glm::vec2 kBoxSize{600, 430};
// Where the closed pause panel rests: below the middle, so the pause rises into view.
const glm::vec2 kPauseRest{0, -260};

// A line of muted type across `parent`, `width` wide at most, shrinking to fit.
engine::ui::Text& caption(const char* name, GameObject& parent, const char* value, float y, float width, float size) {
    auto& t = UiFactory::textAt(name, parent, value, size, kTop, {0, y}, {width, size * 1.4f}, FontStyle::Bold,
                                TextAnchor::MiddleCenter);
    t.setColor(style::kTextMuted);
    t.setWrap(false);
    t.setBestFit(true, size * 0.6f);
    UiFactory::outline(t, 1.5f);
    return t;
}

// The box: a house panel with RESUME large on top, RESTART and HOME side by side under it.
void pauseBox(GameObject& backdrop) {
    GameObject& box = UiFactory::panel("midPanel", backdrop, kCentre, {0, 0}, kBoxSize);
    UiFactory::panelHeader(box, "PAUSED");
    caption("PauseHint", box, "The race waits for you", -100, kBoxSize.x - 60, 28);
    UiFactory::button(box, "CallGamePlayResume", "RESUME", kTop, {0, -160}, {380, 96});
    UiFactory::button(box, "Restart", "RESTART", kBottom, {-130, 36}, {240, 82}, ButtonLook::Secondary);
    UiFactory::button(box, "GotoHome", "HOME", kBottom, {130, 36}, {240, 82}, ButtonLook::Secondary);
}

void buildPausePanel(race::RaceFlow& m, GameObject& hud) {
    GameObject& panel = UiFactory::stretched("pausePanel", hud);
    // The backdrop takes every touch while the panel is up, so the race's buttons rest.
    GameObject& backdrop = UiFactory::stretched("Panel", panel);
    UiFactory::image(backdrop, style::rgb(0x060A24, race::PausePanel::kClosedAlpha));
    pauseBox(backdrop);
    UiFactory::rectOf(panel).setAnchoredPosition(kPauseRest);
    panel.transform().setLocalScale(glm::vec3(race::PausePanel::kClosedScale));
    m.pausePanel = &panel;
    panel.setActive(false);
}

// The seconds left: a big number inside a gold ring.
engine::ui::Text& countDisc(GameObject& panel) {
    GameObject& disc = UiFactory::rect("Count", panel, kTop, {0, -86}, {132, 132});
    UiFactory::image(disc, style::kWell, BuiltinSprite::Circle).setRaycastTarget(false);
    UiFactory::image(UiFactory::stretched("Rim", disc), style::kGold, BuiltinSprite::Ring).setRaycastTarget(false);
    auto& count = UiFactory::text("timerTxt", disc, "5", 76, FontStyle::Bold, TextAnchor::MiddleCenter);
    UiFactory::outline(count, 3.f);
    return count;
}

void buildRetryPanel(race::RaceFlow& m, GameObject& hud) {
    const glm::vec2 size{480, 400};
    GameObject& panel = UiFactory::panel("replayPanel", hud, kCentre, {0, 0}, size);
    UiFactory::panelHeader(panel, "YOU FELL!");
    m.timerTxt = &countDisc(panel);
    caption("RetryHint", panel, "Retry before the count runs out", -240, size.x - 60, 24);
    UiFactory::button(panel, "RestartBike", "RETRY", kBottom, {0, 30}, {300, 90});
    m.replayPanel = &panel;
    panel.setActive(false);
}
}  // namespace

void buildPausePanels(race::RaceFlow& m, GameObject& hud) {
    buildRetryPanel(m, hud);
    buildPausePanel(m, hud);
}

}  // namespace scenes
