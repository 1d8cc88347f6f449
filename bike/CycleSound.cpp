/*
 * Builds the looping sources in awake, steers the bicycle's two from its speed on each update in
 * play, and removes them when the component is destroyed or replaced. The stored "sound" value is
 * read afresh at each decision, so a changed setting needs no message to this component. Pausing
 * and resuming go through StopAllSound and PlayAllSound, and the per-frame steering is written so
 * that it does not undo a pause.
 */
#include "bike/CycleSound.h"

#include "bike/SoundManager.h"
#include "bike/bicycle_code.h"
#include "bike/controlHub.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/Prefs.h"
#include "shell/tarnwell_engine.h"

#include <algorithm>
#include <utility>

namespace bike {

engine::Ref<CycleSound> CycleSound::cycleSound;

namespace {
// The static reference outlives a race, so it is cleared whenever the process state is reset.
const bool registered = engine::registerProcessReset([] { CycleSound::cycleSound.reset(); });

bool soundOn() { return engine::prefs().getInt("sound") == 0; }

// Below these speeds (km/h) the tyres are not heard, and the chain does not tick.
constexpr float kRollingFrom = 3.f, kTickingFrom = 1.5f;
// The bicycle's loops are heard at full volume within this distance (the race camera rides
// a few metres behind), then fade; an opponent's as it passes.
constexpr float kNearM = 6.f, kFarM = 120.f;

// A paused source is not started even when wanted, so a held loop waits for PlayAllSound. One that
// already plays is left alone, because playing it anew on each update would keep it at its
// beginning.
void playOrStop(engine::AudioSource& source, bool wanted) {
    if (wanted && !source.isPlaying() && !source.isPaused()) source.play();
    else if (!wanted && (source.isPlaying() || source.isPaused())) source.stop();
}
}  // namespace

CycleSound::CycleSound(engine::AudioClip speed, engine::AudioClip chain, engine::AudioClip music)
    : speedAudioClip(std::move(speed)), chainAudioClip(std::move(chain)), gamePlayBGSoundClip(std::move(music)) {}

engine::AudioSource& CycleSound::loopSource(engine::GameObject& on, const engine::AudioClip& clip, float volume) {
    auto& source = on.addComponent<engine::AudioSource>();
    source.setPlayOnAwake(false);
    source.setClip(clip);
    source.setLoop(true);
    source.setPitch(1);
    source.setVolume(volume);
    return source;
}

void CycleSound::awake() {
    engine::GameObject* scenario = engine::GameObject::find("gameScenario");
    // The earlier component's sources are removed before it is destroyed, so two sets of loops do
    // not overlap. Its onDestroy can call removeSources again without effect, since the references
    // are already empty.
    if (cycleSound && cycleSound.get() != this) {
        cycleSound->removeSources();
        engine::destroy(*cycleSound);
    }
    cycleSound = this;
    linkToBike = getComponent<bicycle_code>();
    if (scenario) hub_ = scenario->getComponent<controlHub>();
    speedSound = &loopSource(gameObject(), speedAudioClip, kSpeedVolume);
    chainSound = &loopSource(gameObject(), chainAudioClip, kChainVolume);
    for (engine::AudioSource* bicycle : {speedSound.get(), chainSound.get()}) {
        bicycle->setSpatialBlend(1);
        bicycle->setDistances(kNearM, kFarM);
    }
    // Without "gameScenario" there is no music source and no hub_. The other methods test for
    // both, and the chain then keeps its coasting volume.
    if (scenario) gamePlayBGSound = &loopSource(*scenario, gamePlayBGSoundClip, kMusicVolume);
}

void CycleSound::start() {
    if (gamePlayBGSound && soundOn()) gamePlayBGSound->play();
    if (SoundManager::instance) SoundManager::instance->Check_sound();
}

void CycleSound::update() {
    if (shell::tarnwell_engine::gameStatus == shell::GameState::gameOver) {
        if (speedSound) speedSound->stop();
        if (chainSound) chainSound->stop();
        return;
    }
    if (shell::tarnwell_engine::gameStatus == shell::GameState::gamePlay) followTheRide();
}

// The tyres roll louder and higher with speed; the chain ticks with the wheel, brighter while
// the rider pedals. Neither starts with sound off.
void CycleSound::followTheRide() {
    if (!speedSound || !chainSound || !soundOn()) return;
    const float kmh = bicycle_code::bikeSpeed;
    const bool pedalling = hub_ && hub_->Vertical > 0;
    if (pedalsDriveLoops) {
        // At 10 km/h the factor is 10 / 20 = 0.5, giving a volume of 0.3; from 20 km/h on it stays
        // at 0.6.
        speedSound->setVolume(kSpeedVolume * std::clamp(kmh / 20.f, 0.25f, 1.f));
        chainSound->setVolume(kChainVolume * (pedalling ? 1.f : 0.6f));
        return;
    }
    playOrStop(*speedSound, kmh >= kRollingFrom);
    // Pitch rises from 0.6 at standstill to 1.6 at 45 km/h and is held at 2 from 63 km/h.
    speedSound->setPitch(std::clamp(0.6f + kmh / 45.f, 0.6f, 2.f));
    speedSound->setVolume(kSpeedVolume * std::clamp(kmh / 20.f, 0.25f, 1.f));
    playOrStop(*chainSound, kmh >= kTickingFrom);
    // The chain plays at its recorded pitch at 22 km/h, is held at 0.4 below 8.8 km/h and at 2.5
    // from 55 km/h.
    chainSound->setPitch(std::clamp(kmh / 22.f, 0.4f, 2.5f));
    chainSound->setVolume(kChainVolume * (pedalling ? 1.f : 0.6f));
}

void CycleSound::StopAllSound() {
    for (engine::AudioSource* source : {speedSound.get(), chainSound.get(), gamePlayBGSound.get()})
        if (source && source->isPlaying()) source->pause();
}

void CycleSound::PlayAllSound() {
    const bool on = soundOn();
    for (engine::AudioSource* source : {speedSound.get(), chainSound.get(), gamePlayBGSound.get()}) {
        if (!source) continue;
        // A stopped source starts over when sound is next on, while a paused one continues from
        // where it was held. A loop started here at standstill is stopped by the next
        // followTheRide in play, unless the pedals drive the loops.
        if (!on) source->stop();
        else if (source->isPaused()) source->unPause();
        else if (!source->isPlaying()) source->play();
    }
}

void CycleSound::onDestroy() {
    removeSources();
    // Cleared only if it still points here, so a replaced component does not wipe out its
    // successor.
    if (cycleSound.get() == this) cycleSound.reset();
}

void CycleSound::removeSources() {
    for (engine::Ref<engine::AudioSource>* source : {&speedSound, &chainSound, &gamePlayBGSound}) {
        if (*source) {
            (*source)->stop();
            engine::destroy(**source);
        }
        source->reset();
    }
}

}  // namespace bike
