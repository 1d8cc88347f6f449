/*
 * Plays the intro on two tracks that share a few flags: update moves the camera each frame, while
 * two coroutines decide when its movement changes. Start1 launches both. updateOff ends the first
 * orbit and records where the camera stood; moveInAndBack uses that position as its return target
 * and then switches the orbit on again. updateOffSecondTime times the cheers and ends in handOver,
 * which a skip reaches early.
 */
#include "race/camSwitcher.h"

#include "bike/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "race/ModeControllers.h"
#include "race/RaceStatus.h"
#include "shell/LoadingScript.h"

namespace race {

namespace {
glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    // The tiny-length test keeps the division below away from zero; a step that would overshoot
    // lands exactly on the target.
    if (len <= maxStep || len < 1e-6f) return to;
    return from + d / len * maxStep;
}
}  // namespace

void camSwitcher::awake() {
    takeOver_ = shell::LoadingScript::callStart.subscribe([this] { Start1(); });
}

// The callback captures a bare `this`, so the subscription has to end with the object.
void camSwitcher::onDestroy() { takeOver_.reset(); }

void camSwitcher::Start1() {
    shell::LoadingScript::callUpdate = true;
    shell::LoadingScript::hide();
    RaceStatus::holdForIntro();
    if (cameraTarget) point = cameraTarget->position();
    // Aimed once here: the orbit turns position and view by the same angle and never aims again.
    if (aroundCamera) aroundCamera->transform().lookAt(point);
    introRunning_ = true;
    startRoutine(updateOff(), "updateOff");
    startRoutine(updateOffSecondTime(), "updateOffSecondTime");
}

void camSwitcher::skipIntro() {
    if (!introRunning_) return;
    // Left running, updateOffSecondTime would call handOver again at 10.7 s and start a second
    // countdown.
    stopRoutine("updateOff");
    stopRoutine("updateOffSecondTime");
    handOver();
}

bool camSwitcher::skipAsked() const {
    const engine::Input& in = engine::Engine::current().input();
    if (in.getButtonDown("Skip")) return true;
    for (const engine::PointerEvent& e : in.pointerEvents())
        if (e.type == engine::PointerEvent::Type::Down) return true;
    return false;
}

void camSwitcher::update() {
    if (introRunning_ && skipAsked()) skipIntro();
    if (!shell::LoadingScript::callUpdate || !aroundCamera) return;
    engine::Transform& cam = aroundCamera->transform();
    const float dt = engine::Time::deltaTime();
    if (updateOn) orbit(cam, dt);
    else if (!completeIstRot) moveInAndBack(cam, dt);
}

void camSwitcher::orbit(engine::Transform& cam, float dt) {
    // A turn about the vertical through the centre: position and view turn together, so
    // the camera keeps looking at the centre.
    const glm::quat turn = engine::mathf::fromEuler({0.f, 20.f * speedMod * dt, 0.f});
    cam.setPositionAndRotation(point + turn * (cam.position() - point), turn * cam.rotation());
}

void camSwitcher::moveInAndBack(engine::Transform& cam, float dt) {
    if (!camPositionUpdated) {
        if (glm::distance(cam.position(), point) > kApproachDistance)
            cam.setPosition(moveTowards(cam.position(), point, speed * dt));
        else camPositionUpdated = true;
    }
    // Not an else: the frame that ends the approach already starts the way back. From 12 m out,
    // the 5 m inward take 2 s at 2.5 m/s.
    if (camPositionUpdated) {
        cam.setPosition(moveTowards(cam.position(), tempVector, speed * dt));
        if (glm::distance(cam.position(), tempVector) < 0.5f) {
            updateOn = true;
            completeIstRot = true;
        }
    }
}

engine::Routine camSwitcher::updateOff() {
    co_await engine::seconds(5);
    if (aroundCamera) tempVector = aroundCamera->transform().position();
    updateOn = false;
}

engine::Routine camSwitcher::updateOffSecondTime() {
    co_await engine::seconds(3);
    bike::SoundManager::crowdCheer();
    co_await engine::seconds(5);
    bike::SoundManager::crowdCheer();
    // The 8 is the sum of the waits above (3 + 5), leaving 2.7 s; changing either wait means
    // changing it too.
    co_await engine::seconds(kIntroSeconds - 8.f);
    handOver();
}

void camSwitcher::handOver() {
    introRunning_ = false;
    updateOn = false;
    if (backCamera) backCamera->enabled = true;
    if (aroundCamera) {
        aroundCamera->enabled = false;
        aroundCamera->gameObject().setActive(false);
    }
    ModeControllers::startCountdown();
}

}  // namespace race
