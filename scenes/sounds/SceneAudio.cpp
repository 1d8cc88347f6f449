#include "scenes/sounds/SceneAudio.h"

#include "bike/CycleSound.h"
#include "bike/SoundManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/Prefs.h"
#include "frontend/startScript.h"
#include "race/RaceFlow.h"
#include "scenes/sounds/FocusMute.h"
#include "scenes/sounds/OpponentRolling.h"
#include "scenes/sounds/SoundBank.h"
#include "shell/MYButton.h"

namespace scenes {

namespace {
using engine::AudioClip;
using engine::GameObject;

// A scene that is heard has its clips synthesised and handed to the device while it is built,
// rather than on their first play; the null device takes none, so a silent run makes no sample.
void preload(std::initializer_list<const AudioClip*> clips) {
    engine::AudioDevice& device = engine::Engine::current().audio();
    for (const AudioClip* clip : clips) device.preload(*clip);
}

// What the sound player can play anywhere.
void preloadSoundPlayer(const SoundBank& b) { preload({&b.buttonClick, &b.cashCount, &b.winJingle, &b.lossJingle}); }

void preloadRace(const SoundBank& b) {
    preloadSoundPlayer(b);
    preload({&b.countdown3, &b.countdown2, &b.countdown1, &b.countdownGo, &b.crowdCheer, &b.chainLoop, &b.rollingLoop,
             &b.impactRider, &b.impactWall, &b.impactBarrier, &b.impactCone, &b.nitroLoop, &b.pickupBonus,
             &b.pickupBoost, &b.pickupSlow, &b.raceMusic});
}

bike::SoundManager& addSoundManager(const SoundBank& b) {
    GameObject& obj = GameObject::create("SoundManager");
    obj.addComponent<engine::AudioSource>().setPlayOnAwake(false);
    obj.addComponent<FocusMute>();
    auto& m = obj.addComponent<bike::SoundManager>();
    m.oneShotClip = b.buttonClick;
    m.three = b.countdown3;
    m.two = b.countdown2;
    m.one = b.countdown1;
    m.now = b.countdownGo;
    m.crowd = b.crowdCheer;
    m.enemy_cycle = b.impactRider;
    m.track = b.impactWall;
    m.barrier = b.impactBarrier;
    m.cone = b.impactCone;
    m.power_pick = b.pickupBonus;
    m.sprint = b.pickupBoost;
    m.Power_Add_Animation = b.pickupBoost;
    m.Power_Add = b.cashCount;
    m.cash_cut = b.cashCount;
    m.boost = b.nitroLoop;
    m.mission_win = b.winJingle;
    m.mission_failed = b.lossJingle;
    m.service_done = b.winJingle;
    return m;
}

// Every button of the active scene clicks.
void clickEveryButton(const SoundBank& b) {
    for (const auto& obj : engine::Engine::current().activeScene().objects())
        if (!obj->transform().parent()) shell::MYButton::addToEveryButton(*obj, b.buttonClick);
}

// The player's bicycle: its loops and the race music, and the knocks heard from it.
void addPlayerSounds(const SoundBank& b, bike::SoundManager& manager) {
    GameObject* player = GameObject::findWithTag("Player");
    if (!player) return;
    player->addComponent<bike::CycleSound>(b.rollingLoop, b.chainLoop, b.raceMusic);
    auto& knocks = player->addComponent<engine::AudioSource>();
    knocks.setPlayOnAwake(false);
    knocks.setSpatialBlend(1);
    knocks.setDistances(6.f, 120.f);
    manager.impactSource = &knocks;
}
}  // namespace

void addTrackAudio() {
    const SoundBank& b = SoundBank::shared();
    preloadRace(b);
    bike::SoundManager& manager = addSoundManager(b);
    addPlayerSounds(b, manager);
    for (GameObject* opponent : GameObject::findGameObjectsWithTag("Enemy"))
        opponent->addComponent<OpponentRolling>(b.rollingLoop);
    // The scene is still being built: the controller is found on its object, not yet published.
    for (const auto& obj : engine::Engine::current().activeScene().objects())
        if (auto* controller = obj->getComponent<race::RaceFlow>()) {
            controller->winAudioClip = b.winJingle;
            controller->looseAudioClip = b.lossJingle;
        }
    clickEveryButton(b);
}

void addMenuAudio() {
    const SoundBank& b = SoundBank::shared();
    preloadSoundPlayer(b);
    preload({&b.menuMusic, &b.upgradeFill});
    addSoundManager(b);
    GameObject& music = GameObject::create("MenuMusic");
    auto& source = music.addComponent<engine::AudioSource>();
    source.setPlayOnAwake(false);
    source.setClip(b.menuMusic);
    source.setLoop(true);
    source.setVolume(0.8f);
    if (engine::prefs().getInt("sound") == 0) source.play();
    // The garage's bars fill with their own sound (the menu's controller holds the clip).
    for (const auto& obj : engine::Engine::current().activeScene().objects())
        if (auto* menu = obj->getComponent<frontend::startScript>()) menu->fillSoundClip = b.upgradeFill;
    clickEveryButton(b);
}

}  // namespace scenes
