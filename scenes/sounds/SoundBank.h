#pragma once
// Every sound of the game, synthesised at start: no audio files. Mono clips at one rate.
// Loops (chain, rolling, music) join seamlessly end to start. The two songs are deferred
// clips: their samples are made when first read, which a silent run never does.
#include "engine/audio/AudioClip.h"

namespace scenes {

struct SoundBank {
    engine::AudioClip countdown3, countdown2, countdown1, countdownGo;
    engine::AudioClip crowdCheer;
    engine::AudioClip chainLoop, rollingLoop;
    engine::AudioClip impactRider, impactWall, impactBarrier, impactCone;
    engine::AudioClip nitroLoop;
    engine::AudioClip pickupBonus, pickupBoost, pickupSlow;
    engine::AudioClip cashCount;
    engine::AudioClip upgradeFill;  // a garage bar filling after a purchase
    engine::AudioClip winJingle, lossJingle;
    engine::AudioClip menuMusic, raceMusic;  // music loops of the menu and of races
    engine::AudioClip buttonClick;

    /// Synthesises the whole bank at `sampleRate` Hz (a few milliseconds of work).
    static SoundBank make(int sampleRate = 22050);
    /// The bank at 22050 Hz, made on first use and shared by every scene after (clips are
    /// values that share their samples); a run that is heard makes the songs' samples here.
    static const SoundBank& shared();
};

}  // namespace scenes
