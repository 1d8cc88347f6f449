#pragma once
// The player's controls: every frame they turn touches and keys into the control hub's
// throttle, brake, reverse and weight shift; every physics step they turn the phone's tilt
// (or, on the desktop, the "Horizontal" axis) into steering. The nitro, the swipe brake's
// motor cut and the reverse gear reach the bicycle through the hub too (nitro, cutMotor,
// reverse): the controls never touch the bicycle itself.
//
// Pedalling is tapping the two halves of the screen in turn: a tap that lands on the other
// half from the last one (or the very first tap) sets the throttle to the rider's
// userMaxSpeed plus a bonus for a quick rhythm; a tap on the same half, a tap after a pause
// of more than tapTimeThreshold, or a finger that moved does not pedal. Between taps the
// throttle falls by 1.2 a second. A downward swipe brakes; holding reverse brakes to a stop
// and then rides backwards at up to about 5 km/h.
//
// Input comes from the PlayerInput on "gameScenario" (the engine's input, or a rider
// plugged into it). Times are Time::time() (scaled s); positions are pixels from the
// bottom left.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

#include <array>

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace bike {

class bicycle_code;
class controlHub;
class PlayerInput;
struct InputSnapshot;

class keyboardControls : public engine::Behaviour {
public:
    static constexpr int fingerSlots = 10;  // finger ids 0..9; touches with other ids are ignored
    /// The profile key of the keyboard's steering sensitivity (float, units per second, 0.5..20;
    /// absent: the input layer's default, 3).
    static constexpr const char* steeringSensitivityKey = "SteeringSensitivity";

    engine::Ref<controlHub> outsideControls;
    std::array<float, fingerSlots> timeTouchBegan{};  // when each finger last touched down, s
    float timeTouchEnd = 0;                           // when the last touch ended, s
    std::array<bool, fingerSlots> touchDidMove{};     // this finger's touch does not pedal
    float tapTimeThreshold = 1;                       // longest pause between taps that pedals, s
    float tapTime = 0;                                // pause before the latest touch, s
    static bool ifswiped;                             // touching or swiping: holds the throttle
    engine::Ref<bicycle_code> cycleCode;
    static bool is_reverse;  // the reverse button is held
    static engine::Ref<keyboardControls> KBC;
    engine::Ref<engine::Rigidbody> playerRb;
    engine::Ref<engine::GameObject> leftImage, rightImage;  // pedal-here hints for the two halves (the HUD's)
    bool tapped = false;                                    // the player has tapped alternating halves at least once
    bool acc = true;                                        // a finger is down and moving: holds the throttle
    float lasttouchPos = 0;                                 // x of the last ended touch from the screen centre, pixels
    float currTouchPos = 0;  // x of the latest touch start from the screen centre, pixels
    float touch_factor = 0;  // tap rhythm bonus
    bool is_stop = false;    // reverse: the bicycle has come to rest
    float smooth = 0.4f;     // tilt smoothing time, s
    float sensitivity = 6;   // tilt gain
    glm::vec3 currentAcceleration{0.f};
    glm::vec3 initialAcceleration{0.f};  // the tilt at start-up: neutral
    /// Steer by tilt (the phone) rather than by the "Horizontal" axis (the desktop).
    bool tiltSteering = defaultTiltSteering();
    /// The most the down axis grows the throttle to (it multiplies it by 1.112 a frame).
    float downAxisThrottleCeiling = 1.2f;

    /// After the input (snapshot, swipes) and before the bicycle that reads the hub.
    keyboardControls() { setExecutionOrder(engine::ExecutionPhase::Controls); }

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    /// The alternating tap-here hints, every second until the player has tapped in turn.
    void ShowTutorialTapping();
    void Reverse_pressed();
    void Reverse_release();

    static bool defaultTiltSteering();

private:
    void nitro(const InputSnapshot& in);
    void touches(const InputSnapshot& in);
    void touchBegan(const InputSnapshot& in, int finger, glm::vec2 position);
    void touchEnded(const InputSnapshot& in, int finger, glm::vec2 position);
    void decayTapBonus();
    void throttleKeys(const InputSnapshot& in);
    void weightShiftKeys(const InputSnapshot& in);
    void swipeBrake();
    void reverseSequence();
    void leaveReverse();
    void setRiderReverse(bool on);
    int speedKmh() const;
    void labelHints();
    void showHints(bool left, bool right);
    /// The keyboard's steering sensitivity from the profile, into the input layer.
    void applySteeringSensitivity();
    engine::Routine TutorialTapping();

    engine::Ref<PlayerInput> input_;
    float userMaxSpeed_ = 0;  // the rider's throttle ceiling: what taps, the up key and the nitro set
};

}  // namespace bike
