#pragma once
// The pick-ups' read-outs on the race HUD, "Canvas/GamePlayPanel": the bonus cash read-out
// ("Bonus", its coin "icon" and the amount) beside the clock, the place the boost icons fly to
// on the nitro button ("MeterTurbo/boost_image"), and the sprint and slow-down timers under
// the clock, each a chip with a draining bar, shown only while the player's effect runs.
// Wired to the track's Power_Ups and the player's Power_Player when the scene has them.
namespace engine {
class GameObject;
}

namespace scenes {

/// Builds the panel into the HUD `canvas` (an object named "Canvas"); returns it.
engine::GameObject& buildPowerUpHud(engine::GameObject& canvas);

}  // namespace scenes
