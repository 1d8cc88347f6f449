#pragma once
// The nitro button and its meter. Holding it pushes the bicycle (the player's controls set
// the hub's nitro while nitroPressed is set, and the bicycle pushes itself); the meter drains
// in 5 s of holding and refills in 25 s, or at once from a stored boost when it is empty. When
// the nitro ends the bicycle restores its pedalling power (it watches nitroPressed).
//
// The button's press and release call OnPointerDown / OnPointerUp; the HUD's meter image
// shows clickMeterFill (0 empty .. 1 full).
#include "engine/core/Behaviour.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace bike {

class bicycle_code;
class Power_Player;

class ClickScript : public engine::Behaviour {
public:
    float clickMeterFill = 1;  // the meter, 0 .. 1: the nitro left
    static bool nitroPressed;  // the nitro is being applied
    engine::Ref<bicycle_code> PlayerCycleCode;
    engine::Ref<Power_Player> pp;
    /// Writes a stored-boost count into the counter's child text "boost_text" (the HUD's).
    std::function<void(engine::GameObject& booster, int count)> showBoostCount;

    static constexpr float drainPerSecond = 0.2f;    // a full meter lasts 5 s
    static constexpr float refillPerSecond = 0.04f;  // an empty one refills in 25 s

    void awake() override;
    void start() override;
    void update() override;

    /// The button went down: the nitro starts (in play only).
    void OnPointerDown() { press(); }
    /// The button came up: the nitro stops (in play only).
    void OnPointerUp() { release(); }
    /// What the button's press and release do, for a key that stands in for the button.
    static void press();
    static void release();

private:
    void setFill(float f);
    void useStoredBoost();
    void endNitro();
};

}  // namespace bike
