#pragma once
// A track item: a trigger on the course that the first rider to run into it collects, once,
// however many of its colliders touch it in the same physics step. Collecting hands the item's
// kind to Power_Ups (which starts the effect on the rider, if the rider can hold one), takes it
// off the deal's list, bursts at its place and is gone. For the player's bonus and boost a HUD
// icon flies from the middle of the screen to its read-out, and the pick-up sounds.
//
// At start it finds its HUD places: "Canvas/GamePlayPanel" (where icons fly),
// "Canvas/GamePlayPanel/Bonus/icon" and "Canvas/GamePlayPanel/MeterTurbo/boost_image"; a track
// without them collects as well, without icons.
#include "engine/core/Behaviour.h"
#include "engine/ui/Sprite.h"
#include "shell/GameTypes.h"

#include <string_view>

namespace engine {
class GameObject;
}

namespace bike {

class Item : public engine::Behaviour {
public:
    float duration = 3;                              // s of sprint, slow-down (or an opponent's boost)
    engine::Ref<engine::GameObject> effectHit;       // template: the burst where it is taken
    engine::Ref<engine::GameObject> Particle_count;  // template: the HUD icon, child image "Icon"
    engine::ui::Sprite boost_icon, bonus_icon;
    bool is_collected = false;
    shell::TypeItem typeItem = shell::TypeItem::Null;

    engine::Ref<engine::GameObject> hudParent, bonusTarget, boostTarget;  // found at start
    static constexpr const char* hudParentPath = "Canvas/GamePlayPanel";
    static constexpr const char* bonusTargetPath = "Canvas/GamePlayPanel/Bonus/icon";
    static constexpr const char* boostTargetPath = "Canvas/GamePlayPanel/MeterTurbo/boost_image";

    void start() override;
    /// Back on the course, uncollected, humming as at start (a reused copy).
    void lieAgain();
    void onTriggerEnter(engine::Collider& other) override;

    /// The pick-up by the rider `other` belongs to; nothing once collected.
    void collect(engine::Collider& other);

private:
    void startHum();
    void showEffect(std::string_view collectorTag);
    void flyIcon(const engine::ui::Sprite& icon, const engine::Ref<engine::GameObject>& target, bool nativeSize);
};

}  // namespace bike
