/*
 * Builds the splash canvas from back to front: backdrop, emblem, title and tagline, with the
 * SplashScreen behaviour added once they are all in place. Nothing is kept here; the caller gets a
 * reference to the canvas.
 */
#include "scenes/screens/SplashCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Style.h"
#include "engine/ui/UiFactory.h"
#include "scenes/screens/MenuBackdrop.h"
#include "shell/SplashScreen.h"

namespace scenes {

namespace {
using engine::GameObject;
using namespace engine::ui;
namespace st = engine::ui::style;

void emblem(GameObject& canvas) {
    // The badge is centred 150 above the middle and is 150 high, so it spans 75 to 225; the
    // title's box reaches up to 65, which leaves a gap of 10.
    GameObject& badge = UiFactory::rect("Emblem", canvas, {0.5f, 0.5f}, {0.f, 150.f}, {150.f, 150.f});
    UiFactory::image(badge, st::kAccent, BuiltinSprite::Circle).setRaycastTarget(false);
    UiFactory::image(UiFactory::stretched("Ring", badge, 14.f), st::rgb(0xFFFFFF, 0.9f), BuiltinSprite::Ring)
        .setRaycastTarget(false);
    UiFactory::image(UiFactory::rect("Hub", badge, {0.5f, 0.5f}, {0.f, 0.f}, {26.f, 26.f}), st::kText,
                     BuiltinSprite::Circle)
        .setRaycastTarget(false);
}
}  // namespace

// The sort order comes from the shell and not from this function, so the canvas's place above
// other screens is changed there.
GameObject& buildSplashScreen() {
    GameObject& canvas = UiFactory::canvas("Splash", shell::kSplashSortOrder);
    addMenuBackdrop(canvas);
    emblem(canvas);
    auto& title = UiFactory::textAt("Title", canvas, "ZORVIK", st::kTitleSize * 1.3f, {0.5f, 0.5f}, {0.f, -10.f},
                                    {1000.f, 150.f}, st::kHeadingFont, TextAnchor::MiddleCenter);
    UiFactory::outline(title, 4.f);
    auto& tagline = UiFactory::textAt("Tagline", canvas, "BICYCLE RACING", st::kSubheadingSize, {0.5f, 0.5f},
                                      {0.f, -100.f}, {1000.f, 50.f}, st::kHeadingFont, TextAnchor::MiddleCenter);
    tagline.setColor(st::kGold);
    UiFactory::outline(tagline, 2.f);
    canvas.addComponent<shell::SplashScreen>();
    return canvas;
}

}  // namespace scenes
