#pragma once
// The nitro button's meter and the stored boosts on the race HUD. Every frame it shows what the
// nitro button holds: its fill (ClickScript::clickMeterFill, 0 empty .. 1 full) in a ring around
// the button that sweeps clockwise from the top, turning the warning colour when little is left,
// and the number of stored boosts (Power_Player::Boost_count) in a badge on the button's
// shoulder that shows only while there are any. It only reads the game: it runs in the
// presentation phase, after the nitro button has drained or refilled its meter for the frame.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace bike {
class ClickScript;
class Power_Player;
}  // namespace bike

namespace race {

class NitroMeter : public engine::Behaviour {
public:
    static constexpr float lowFill = 0.25f;  // below this the ring turns lowColor

    engine::Ref<bike::ClickScript> nitro;
    engine::Ref<bike::Power_Player> boosts;
    engine::Ref<engine::ui::Image> ring;       // filled radially
    engine::Ref<engine::GameObject> badge;     // the "Booster" badge
    engine::Ref<engine::ui::Text> badgeCount;  // its "boost_text"
    glm::vec4 color{1.f};
    glm::vec4 lowColor{1.f};

    NitroMeter() { setExecutionOrder(engine::ExecutionPhase::Presentation); }

    void update() override;

private:
    void showFill();
    void showStoredBoosts();

    int shownCount_ = -1;
};

}  // namespace race
