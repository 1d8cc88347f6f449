/*
 * Draws a splash canvas that removes itself once the host reports its own splash hidden. The
 * component goes onto the finished canvas, marks it to survive scene loads on waking, and from
 * then on asks the host every update.
 */
#include "scenes/SplashScreen.h"

#include "engine/GameObject.h"
#include "engine/ui/Style.h"
#include "engine/ui/UiFactory.h"
#include "platform/DesktopHost.h"
#include "scenes/MenuBackdrop.h"

namespace scenes {

namespace {
using engine::GameObject;
using namespace engine::ui;
namespace st = engine::ui::style;

// Layers a disc, a ring and a small hub, none of them a raycast target, so the emblem does not
// catch pointer input.
void emblem(GameObject& canvas) {
    GameObject& badge = UiFactory::rect("Emblem", canvas, {0.5f, 0.5f}, {0.f, 150.f}, {150.f, 150.f});
    UiFactory::image(badge, st::kAccent, BuiltinSprite::Circle).setRaycastTarget(false);
    UiFactory::image(UiFactory::stretched("Ring", badge, 14.f), st::rgb(0xFFFFFF, 0.9f), BuiltinSprite::Ring)
        .setRaycastTarget(false);
    UiFactory::image(UiFactory::rect("Hub", badge, {0.5f, 0.5f}, {0.f, 0.f}, {26.f, 26.f}), st::kText,
                     BuiltinSprite::Circle)
        .setRaycastTarget(false);
}
} // namespace

GameObject& SplashScreen::build() {
    GameObject& canvas = UiFactory::canvas("Splash", kSplashSortOrder);
    addMenuBackdrop(canvas);
    emblem(canvas);
    auto& title = UiFactory::textAt("Title", canvas, "ZORVIK", st::kTitleSize * 1.3f, {0.5f, 0.5f}, {0.f, -10.f},
                                    {1000.f, 150.f}, st::kHeadingFont, TextAnchor::MiddleCenter);
    UiFactory::outline(title, 4.f);
    auto& tagline = UiFactory::textAt("Tagline", canvas, "BICYCLE RACING", st::kSubheadingSize, {0.5f, 0.5f},
                                      {0.f, -100.f}, {1000.f, 50.f}, st::kHeadingFont, TextAnchor::MiddleCenter);
    tagline.setColor(st::kGold);
    UiFactory::outline(tagline, 2.f);
    canvas.addComponent<SplashScreen>();
    return canvas;
}

void SplashScreen::awake() { engine::dontDestroyOnLoad(gameObject()); }

// Destroying the object that carries this component takes the whole canvas with it.
void SplashScreen::update() {
    if (!hostSplashVisible()) engine::destroy(gameObject());
}

bool SplashScreen::hostSplashVisible() {
    // The pointer form of dynamic_cast gives null on any host that is not the desktop one, which
    // counts as no splash, so the canvas goes at its first update.
    const auto* desktop = dynamic_cast<const platform::DesktopHost*>(&platform::HostActivity::ctx());
    return desktop && desktop->splashVisible();
}

} // namespace scenes
