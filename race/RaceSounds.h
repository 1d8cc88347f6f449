#pragma once
// The race's sounds held while the game is paused (sound runs on real time, so a time scale
// of 0 does not hold it). StopAllSound holds the bicycle's sound component (its loops and the
// music, CycleSound) and every other sound of the track scene that is playing, and remembers
// those; PlayAllSound lets them go on from where they were, and hands the bicycle's sounds
// back to CycleSound, which stops them when sound has been switched off meanwhile. Sounds of
// the persistent objects (button clicks) are left alone.
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace race {

class RaceSounds {
public:
    /// Holds every playing sound of the active scene.
    void StopAllSound();
    /// Lets the held sounds play on (those still there).
    void PlayAllSound();
    /// Sounds held now, besides the bicycle's.
    std::size_t held() const { return held_.size(); }

private:
    std::vector<engine::Ref<engine::AudioSource>> held_;
};

}  // namespace race
