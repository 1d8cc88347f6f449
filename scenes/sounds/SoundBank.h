#pragma once
// Every sound of the game, synthesised: no audio files. Mono clips at one rate. Loops (chain,
// rolling, music) join seamlessly end to start. Every clip is deferred: it knows its length at
// once and is synthesised when its samples are first read, which a silent run never does (a
// scene that is heard has its clips made and handed to the device as it is built).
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

    /// The whole bank at `sampleRate` Hz: lengths now, samples when each clip is first read
    /// (a few milliseconds of work for all but the songs).
    static SoundBank make(int sampleRate = 22050);
    /// The bank at 22050 Hz, made on first use and shared by every scene after (clips are
    /// values that share their samples).
    static const SoundBank& shared();
};

}  // namespace scenes
