#include "scenes/screens/MainMenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Style.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"
#include "frontend/TrackMenu.h"
#include "scenes/screens/MenuBackdrop.h"
#include "scenes/sounds/SceneAudio.h"

namespace scenes {

namespace {
using engine::GameObject;
using namespace engine::ui;
namespace st = engine::ui::style;

constexpr glm::vec2 kCardSize{250.f, 300.f};
constexpr float kCardGap = 24.f;

// What each track is about, on its card.
const char* blurb(shell::GameModes mode) {
    switch (mode) {
    case shell::GameModes::classicRace: return "Finish first";
    case shell::GameModes::checkPoint: return "Podium at speed";
    case shell::GameModes::elimination: return "Last one out";
    case shell::GameModes::timetrail: return "Beat the clock";
    }
    return "";
}

void trackCard(GameObject& row, frontend::TrackMenu& menu, const frontend::MenuTrack& track, float x) {
    const bool ready = engine::SceneRegistry::has(track.scene);
    GameObject& card = UiFactory::panel(std::string(track.scene) + "Card", row, {0.5f, 0.5f}, {x, 0.f}, kCardSize);
    auto& title = UiFactory::textAt("Title", card, track.title, st::kSmallSize + 2.f, {0.5f, 1.f}, {0.f, -28.f},
                                    {kCardSize.x - 30.f, 40.f}, st::kHeadingFont, TextAnchor::MiddleCenter);
    UiFactory::outline(title, 2.f);
    GameObject& badge = UiFactory::rect("Badge", card, {0.5f, 0.5f}, {0.f, 36.f}, {88.f, 88.f});
    UiFactory::image(badge, ready ? st::kAccent : st::kPanelHeader, BuiltinSprite::Circle).setRaycastTarget(false);
    UiFactory::image(UiFactory::stretched("Ring", badge, 10.f), st::rgb(0xFFFFFF, ready ? 0.9f : 0.35f),
                     BuiltinSprite::Ring)
        .setRaycastTarget(false);
    auto& about =
        UiFactory::textAt("About", card, ready ? blurb(track.mode) : "Coming soon", st::kSmallSize - 2.f, {0.5f, 0.f},
                          {0.f, 100.f}, {kCardSize.x - 30.f, 34.f}, st::kBodyFont, TextAnchor::MiddleCenter);
    about.setColor(st::kTextMuted);
    auto& play = UiFactory::button(card, frontend::TrackMenu::handlerFor(track.scene), "RACE", {0.5f, 0.f}, {0.f, 22.f},
                                   {kCardSize.x - 50.f, 72.f}, ready ? ButtonLook::Primary : ButtonLook::Secondary);
    play.setInteractable(ready);
    engine::Ref<frontend::TrackMenu> owner = &menu;
    play.addListener([owner, &track] {
        if (owner) owner->PlayTrack(track);
    });
}
}  // namespace

void buildMainMenuScene() {
    GameObject& canvas = UiFactory::canvas("MenuCanvas");
    auto& menu = canvas.addComponent<frontend::TrackMenu>();
    addMenuBackdrop(canvas);
    auto& title = UiFactory::textAt("Title", canvas, "ZORVIK", st::kTitleSize, {0.5f, 1.f}, {0.f, -50.f},
                                    {1000.f, 130.f}, st::kHeadingFont, TextAnchor::MiddleCenter);
    UiFactory::outline(title, 4.f);
    auto& pick = UiFactory::textAt("Subtitle", canvas, "PICK A TRACK", st::kSubheadingSize, {0.5f, 1.f}, {0.f, -180.f},
                                   {1000.f, 50.f}, st::kHeadingFont, TextAnchor::MiddleCenter);
    pick.setColor(st::kGold);
    UiFactory::outline(pick, 2.f);

    const float rowWidth = 4.f * kCardSize.x + 3.f * kCardGap;
    GameObject& row = UiFactory::rect("TrackRow", canvas, {0.5f, 0.5f}, {0.f, -170.f}, {rowWidth, kCardSize.y});
    float x = -rowWidth * 0.5f + kCardSize.x * 0.5f;
    for (const frontend::MenuTrack& track : frontend::kMenuTracks) {
        trackCard(row, menu, track, x);
        x += kCardSize.x + kCardGap;
    }
    // The cards rise into place as the subtitle fades in.
    popIn(UiFactory::rectOf(row), pick, {0.f, -50.f});
    addMenuAudio();
}

}  // namespace scenes
