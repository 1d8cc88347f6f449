/*
 * Turns race events into playback on two audio sources, one for one-shots and one for a loop.
 * Waking publishes the instance, finds or creates both sources and reads the setting before it
 * subscribes, so a handler finds everything ready. The handlers call virtual sound methods, whose
 * versions here end in playOnce, playImpact or loop_start, where the setting is checked. Update
 * counts down timed loops.
 */
#include "bike/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "racemodel/Car.h"
#include "racemodel/RaceEvents.h"

namespace bike {

engine::Ref<SoundManager> SoundManager::instance;

namespace {
const bool registered = engine::registerProcessReset([] { SoundManager::instance.reset(); });

engine::AudioSource& quietSource(engine::GameObject& owner) {
    auto& source = owner.addComponent<engine::AudioSource>();
    source.setPlayOnAwake(false);
    return source;
}
}  // namespace

void SoundManager::awake() {
    instance = this;
    engine::AudioSource* own = getComponent<engine::AudioSource>();
    if (!own) own = &quietSource(gameObject());
    own->setPlayOnAwake(false);
    oneShot_ = own;
    if (!Loop_Audio) Loop_Audio = &quietSource(gameObject());
    Loop_Audio->setLoop(true);
    Check_sound();
    listenToTheRace();
}

void SoundManager::listenToTheRace() {
    auto cheerThePlayer = [this](racemodel::Car& rider) {
        if (rider.isPlayer()) crowd_sound();
    };
    wholeLap_ = racemodel::RaceEvents::wholeLapPassed.subscribe(cheerThePlayer);
    lap_ = racemodel::RaceEvents::lapCompleted.subscribe(cheerThePlayer);
    countdown_ = racemodel::RaceEvents::countdownStep.subscribe([this](int step) { countdownCall(step); });
    impact_ = racemodel::RaceEvents::impact.subscribe([this](std::string_view tag) { impactSound(tag); });
    nitro_ = racemodel::RaceEvents::nitro.subscribe([this](bool on) {
        if (on) loop_start(boost);
        else loop_stop();
    });
}

void SoundManager::update() {
    if (loopLeft_ < 0) return;
    loopLeft_ -= engine::Time::deltaTime();
    if (loopLeft_ < 0) loop_stop();
}

void SoundManager::onDestroy() {
    // The handlers capture this, so they must be unsubscribed before the object goes, or a later
    // race event would call into a destroyed manager.
    wholeLap_.reset();
    lap_.reset();
    countdown_.reset();
    impact_.reset();
    nitro_.reset();
}

void SoundManager::Check_sound() { is_sound = engine::prefs().getInt("sound") == 0; }

void SoundManager::playOnce(const engine::AudioClip& clip) {
    if (is_sound && oneShot_) oneShot_->playOneShot(clip);
}

void SoundManager::playImpact(const engine::AudioClip& clip) {
    if (!is_sound) return;
    if (impactSource && impactSource->isActiveAndEnabled()) impactSource->playOneShot(clip);
    else playOnce(clip);
}

void SoundManager::loop_start(const engine::AudioClip& clip) {
    // Drops the countdown of an earlier timed loop, which would otherwise cut this one short.
    loopLeft_ = -1;
    if (!is_sound || !Loop_Audio) return;
    Loop_Audio->setClip(clip);
    Loop_Audio->setLoop(true);
    Loop_Audio->play();
}

void SoundManager::loop_start(const engine::AudioClip& clip, float duration) {
    loop_start(clip);
    // Must follow the untimed start, which resets loopLeft_ to -1. A negative duration is raised
    // to 0, since below 0 means untimed; the loop then stops at the first update in which time
    // passes.
    if (is_sound) loopLeft_ = duration > 0 ? duration : 0;
}

void SoundManager::loop_stop() {
    loopLeft_ = -1;
    // Not tied to is_sound, so a loop begun before the sound was switched off can still be ended.
    if (Loop_Audio) Loop_Audio->stop();
}

void SoundManager::PlaySound(const engine::AudioClip& tempClip) {
    if (!oneShot_) return;
    oneShot_->setClip(oneShotClip);
    oneShot_->playOneShot(tempClip);
}

// What the player's bicycle knocked into, by the other collider's tag; anything else is silent.
void SoundManager::impactSound(std::string_view tag) {
    if (tag == "Enemy") enemy_cycle_sound();
    else if (tag == "Wall") track_sound();
    else if (tag == "Barrier") barrier_sound();
    else if (tag == "Cone") cone_sound();
}

void SoundManager::countdownCall(int step) {
    switch (step) {
    case 0: three_sound(); break;
    case 1: two_sound(); break;
    case 2: one_sound(); break;
    case 3: now_sound(); break;
    default: break;
    }
}

}  // namespace bike
