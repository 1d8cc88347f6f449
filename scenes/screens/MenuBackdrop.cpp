/*
 * Stacks the backdrop's layers under the given parent in drawing order: base colour, glow, two
 * discs, then three stripes. Every layer after the base goes through decoration, which stops it
 * from taking touches, so the base alone does that.
 */
#include "scenes/screens/MenuBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Style.h"
#include "engine/ui/UiFactory.h"

namespace scenes {

namespace {
using engine::GameObject;
using namespace engine::ui;
namespace st = engine::ui::style;

void decoration(Image& image) { image.setRaycastTarget(false); }
}  // namespace

void addMenuBackdrop(GameObject& parent) {
    UiFactory::image(UiFactory::stretched("Backdrop", parent), st::kBackdrop);
    decoration(
        UiFactory::image(UiFactory::stretched("Glow", parent), st::rgb(0x2B4FD8, 0.85f), BuiltinSprite::Gradient));
    decoration(UiFactory::image(UiFactory::rect("OrbHigh", parent, {1.f, 1.f}, {220.f, 260.f}, {760.f, 760.f}),
                                st::rgb(0x6F8BFF, 0.10f), BuiltinSprite::Circle));
    decoration(UiFactory::image(UiFactory::rect("OrbLow", parent, {0.f, 0.f}, {-180.f, -220.f}, {560.f, 560.f}),
                                st::rgb(0xFF8A1C, 0.08f), BuiltinSprite::Circle));
    const float widths[3] = {90.f, 34.f, 14.f};
    for (int i = 0; i < 3; ++i) {
        // The stripes sit at x 120, 230 and 340 and thin out from 90 to 34 to 14.
        GameObject& stripe = UiFactory::rect("Stripe" + std::to_string(i), parent, {0.5f, 0.5f},
                                             {120.f + 110.f * static_cast<float>(i), -40.f}, {2400.f, widths[i]});
        // At 2400 long and tilted by 24 degrees, a stripe still spans about 2190 units across.
        stripe.transform().setLocalEulerAngles({0.f, 0.f, 24.f});
        decoration(UiFactory::image(stripe, st::rgb(0xFFFFFF, 0.06f)));
    }
}

}  // namespace scenes
