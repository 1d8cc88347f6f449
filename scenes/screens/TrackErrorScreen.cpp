/*
 * Builds a small scene of its own for a failed track: a camera, a canvas with the backdrop, the
 * TrackUnavailable component and the panel. The component receives the same track and reason that
 * the message shows, and the MENU button calls it.
 */
#include "scenes/screens/TrackErrorScreen.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/TrackUnavailable.h"
#include "scenes/screens/MenuBackdrop.h"

namespace scenes {

namespace {
using engine::GameObject;
using namespace engine::ui;
namespace st = engine::ui::style;
}  // namespace

void buildTrackErrorScreen(const std::string& track, const std::string& reason) {
    GameObject::create("Camera").addComponent<engine::Camera>();
    GameObject& screen = UiFactory::canvas("TrackErrorScreen");
    addMenuBackdrop(screen);
    auto& unavailable = screen.addComponent<frontend::TrackUnavailable>();
    unavailable.track = track;
    unavailable.reason = reason;
    GameObject& panel = UiFactory::panel("trackErrorPanel", screen, {0.5f, 0.5f}, {0.f, 0.f}, {780.f, 420.f});
    UiFactory::panelHeader(panel, "TRACK ERROR");
    // The full stop after the reason is added here, so pass the reason without one: "Alps" and "no
    // road" give "Alps could not be built: no road."
    auto& message = UiFactory::textAt(
        "trackErrorText", panel, track + " could not be built: " + reason + ".\n\nBack to the menu in a few seconds.",
        st::kBodySize, {0.5f, 1.f}, {0.f, -110.f}, {700.f, 170.f}, st::kBodyFont, TextAnchor::UpperCenter);
    message.setWrap(true);
    // The reason can be of any length, so the text wraps and may shrink to 70% of the small size.
    message.setBestFit(true, st::kSmallSize * 0.7f);
    auto& menu = UiFactory::button(panel, "GotoHome", "MENU", {0.5f, 0.f}, {0.f, 34.f});
    // The listener tests its Ref at the press, so it does nothing once the component is gone.
    menu.addListener([target = engine::Ref<frontend::TrackUnavailable>(&unavailable)] {
        if (target) target->GotoHome();
    });
}

}  // namespace scenes
