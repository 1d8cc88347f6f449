/*
 * Gives the opponent its own looping 3D source in awake, then on each update starts or stops it
 * and derives pitch and volume from the body's speed.
 */
#include "scenes/sounds/OpponentRolling.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Prefs.h"
#include "shell/tarnwell_engine.h"

#include <algorithm>

namespace scenes {

namespace {
constexpr float kHeardFromKmh = 4.f;
constexpr float kVolume = 0.2f;
}  // namespace

void OpponentRolling::awake() {
    body_ = getComponent<engine::Rigidbody>();
    auto& source = gameObject().addComponent<engine::AudioSource>();
    source.setPlayOnAwake(false);
    source.setClip(rolling_);
    source.setLoop(true);
    source.setSpatialBlend(1);
    source.setDistances(4.f, 80.f);
    source_ = &source;
    // 0 means sound on; read once here, so a later change goes unnoticed.
    soundOn_ = engine::prefs().getInt("sound") == 0;
}

void OpponentRolling::update() {
    if (!source_) return;
    // Metres per second to km/h; without a body the speed counts as zero, hence silence.
    const float kmh = body_ ? glm::length(body_->velocity()) * 3.6f : 0.f;
    const bool wanted =
        soundOn_ && kmh >= kHeardFromKmh && shell::tarnwell_engine::gameStatus == shell::GameState::gamePlay;
    if (!wanted) {
        // Paused by the race's pause: left as it is, to go on with the race.
        if (source_->isPlaying()) source_->stop();
        return;
    }
    // A paused loop is not restarted here.
    if (!source_->isPlaying() && !source_->isPaused()) source_->play();
    // At 45 km/h the pitch is 1.6; it tops out at 63.
    source_->setPitch(std::clamp(0.6f + kmh / 45.f, 0.6f, 2.f));
    source_->setVolume(kVolume * std::clamp(kmh / 20.f, 0.25f, 1.f));
}

}  // namespace scenes
