#pragma once
// Draws the desktop's house ads: a banner strip along the bottom while a house network's
// banner is on screen, and a full-screen card while its interstitial or video plays. The
// networks decide what shows; this only follows them each frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace ads {

class HouseAdView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> banner, fullScreen;
    engine::Ref<engine::ui::Text> bannerText, fullScreenText;

    void lateUpdate() override;
};

}  // namespace ads
