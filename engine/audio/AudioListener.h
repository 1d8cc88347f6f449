#pragma once
// Where the game is heard from: put one on the active camera. It hands its Transform's pose
// to the audio device every frame. With more than one enabled, the newest one is heard (and
// one log line says so).
#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    /// Overall volume of the game's sound, 0..1 (the running engine's device).
    static void setVolume(float volume);
    static float volume();

    /// This listener is the one heard.
    bool isHeard() const;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    void sendPose();
};

}  // namespace engine
