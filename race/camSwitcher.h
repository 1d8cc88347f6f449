#pragma once
// The track's opening fly-around. When the loading screen reports the scene ready it takes
// over: it hides the loading screen, holds the race paused and circles the intro camera
// around the start at 66 degrees a second. At 5 s the orbit stops, the camera moves straight
// in to within 7 m of the centre and back out to where it stopped, then circles again; the
// crowd cheers at 3 s and 8 s. At 10.7 s the race camera takes over and the controller of
// the mode the game is in starts its countdown. The camera moves only while the loading screen's
// `callUpdate` is set (on scaled time: a paused game holds it).
//
// A player who has seen it skips it: a tap or click, Return or the pad's A during the fly-around
// hands over to the race camera and its countdown at once (never past the countdown).
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
}

namespace race {

class camSwitcher : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> backCamera;       // the race camera, enabled when the intro ends
    engine::Ref<engine::Camera> aroundCamera;     // the intro camera
    engine::Ref<engine::Transform> cameraTarget;  // the point the intro camera circles
    float speedMod = 3.3f;                        // the orbit turns 20 x speedMod degrees/s
    float speed = 2.5f;                           // m/s of the straight moves
    glm::vec3 point{0.f};                         // the orbit centre, taken at the take-over
    bool updateOn = true;                         // orbiting
    bool camPositionUpdated = false;              // the move in is done
    glm::vec3 tempVector{0.f};                    // where the first orbit stopped
    bool completeIstRot = false;                  // the moves are done; only the orbit goes on

    /// Seconds from the take-over to the hand-over.
    static constexpr float kIntroSeconds = 10.7f;
    /// The straight move in ends this close to the centre (m).
    static constexpr float kApproachDistance = 7.f;

    void awake() override;
    void onDestroy() override;
    void update() override;

    /// The take-over, on the loading screen's callStart.
    void Start1();
    /// Ends the fly-around now: the race camera and the countdown (nothing once handed over).
    void skipIntro();
    /// The fly-around is running: taken over and not yet handed over.
    bool introRunning() const { return introRunning_; }

private:
    engine::Routine updateOff();
    engine::Routine updateOffSecondTime();
    void orbit(engine::Transform& cam, float dt);
    void moveInAndBack(engine::Transform& cam, float dt);
    void handOver();

    bool skipAsked() const;

    engine::Subscription takeOver_;
    bool introRunning_ = false;
};

}  // namespace race
