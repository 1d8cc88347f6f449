/*
 * Pauses the scene's playing audio sources and later resumes just those, with held_ as the memory
 * between the two calls.
 */
#include "race/RaceSounds.h"

#include "bike/CycleSound.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace race {

void RaceSounds::StopAllSound() {
    // Runs before the scan, so a source it silences no longer counts as playing and stays out of
    // held_.
    if (bike::CycleSound::cycleSound) bike::CycleSound::cycleSound->StopAllSound();
    for (const auto& obj : engine::Engine::current().activeScene().objects())
        for (auto* source : obj->getComponents<engine::AudioSource>())
            if (source->isPlaying()) {
                source->pause();
                held_.emplace_back(source);
            }
}

void RaceSounds::PlayAllSound() {
    // A held source may be gone or no longer paused by now; both are skipped.
    for (const auto& source : held_)
        if (source && source->isPaused()) source->unPause();
    held_.clear();
    if (bike::CycleSound::cycleSound) bike::CycleSound::cycleSound->PlayAllSound();
}

}  // namespace race
