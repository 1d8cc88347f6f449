#pragma once
// The track's pick-ups. Two seconds after the track starts, and again each time the player
// completes a lap, it deals a fresh set: the items still lying on the course go, and each spot
// group gets one item, a template drawn at random, 1.5 m above a spot drawn at random from the
// group (the group's spots are then hidden). When a rider runs into an item (Item) it hands the
// item's effect to the rider's Power_Player and runs it on its own routines, and it flies the
// bonus and boost icons to their places on the HUD.
//
// The items, their bursts and icons are copies kept for reuse. At start it makes ahead as many
// of each as the course can hold at once (one per spot group), and room for that many of each
// effect's routines, so that dealing, picking up and the icons' flights allocate nothing.
#include "bike/CopyPool.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "shell/GameTypes.h"

#include <vector>

namespace engine {
class Collider;
class GameObject;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace bike {

class Power_Player;

class Power_Ups : public engine::Behaviour {
public:
    /// One group of candidate spots; a deal puts one item on one of them.
    struct Set {
        std::vector<engine::Ref<engine::Transform>> pos;
    };

    std::vector<Set> set;                                  // the spot groups
    std::vector<engine::Ref<engine::GameObject>> Powers;   // the item templates to draw from
    std::vector<engine::Ref<engine::Transform>> pos_list;  // the spots of the last deal
    static engine::Ref<Power_Ups> instance;
    std::vector<engine::Ref<engine::GameObject>> power_list;   // the items on the course
    engine::Ref<engine::GameObject> Sprint_timer, Slow_timer;  // HUD timers of the player's effects
    engine::Ref<engine::ui::Image> Sprint_bar, Slow_bar;       // their fill bars
    std::vector<engine::Ref<engine::GameObject>> gg;           // HUD icons in flight, oldest first

    static constexpr float firstDealDelay = 2;  // s after start
    static constexpr float itemLift = 1.5f;     // m above its spot
    static constexpr float iconDelay = 0.2f;    // s before an icon flies
    static constexpr float iconFlight = 0.8f;   // s of flight

    Power_Ups() = default;
    Power_Ups(const Power_Ups& o);

    /// Publishes itself; deals the items anew on each of the player's laps.
    void awake() override;
    /// Makes the copies ready; deals the first set after firstDealDelay.
    void start() override;
    /// Puts away the icons that landed last frame.
    void update() override;
    void onDestroy() override;

    /// Removes the track's pick-ups and deals a new random set.
    virtual void init_power();
    /// Starts the effect of an item of kind `typeItem` on the rider `collision` belongs to
    /// (`duration` s for a sprint, boost or slow-down). A collider without Power_Player gets none.
    void Power_Get(shell::TypeItem typeItem, engine::Collider& collision, float duration);
    /// Flies the HUD icon `g` to `target` (0.2 s delay, 0.8 s flight) and removes it on arrival.
    void Power_Animation(engine::GameObject& g, engine::GameObject& target);
    /// An item left the course (collected): it is no longer dealt away.
    void forget(const engine::GameObject& item);
    /// A copy of `original` at the given pose, a spare one reused where there is one; its
    /// behaviours are set as a fresh copy's.
    engine::GameObject& copyOf(const engine::GameObject& original, const glm::vec3& position,
                               const glm::quat& rotation);
    /// A copy from copyOf is done (an item taken or dealt away, a burst faded): put away for reuse.
    void putAway(engine::GameObject& copy) { copies_.putBack(copy); }
    /// A HUD icon copied from `original` under `parent` (a spare one reused where there is
    /// one, drawn over its siblings), set as a fresh copy's; it goes when it lands.
    engine::GameObject& iconOf(const engine::GameObject& original, engine::Transform& parent);

    static void redeal() {
        if (instance) instance->init_power();
    }
    /// The rider's pick-up holder for a collider of its bicycle (null: not a rider).
    static Power_Player* riderOf(engine::Collider& collision);

private:
    void startEffect(Power_Player& rider, shell::TypeItem typeItem, float duration);
    void landOldestIcon();
    void makeCopiesReady();
    void makeRoomAhead(int most);

    engine::Subscription lap_;
    CopyPool copies_;                                      // the deal's items, the bursts and the icons
    std::vector<engine::Ref<engine::GameObject>> landed_;  // icons to put away at the next frame
};

}  // namespace bike
