#pragma once
// The settings page's own controls besides the music and effects switches: the music and
// effects volumes (0..1, kept as "MusicVolume" and "SfxVolume"; the switches still mute), the
// control scheme, the picture's quality preset ("Quality", see Quality.h), and on the desktop
// the full-screen switch ("Fullscreen", 1 = full screen).
#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace frontend {

class MenuSettings : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Slider> musicVolume, effectsVolume;
    engine::Ref<engine::ui::Text> controlSchemeText, fullscreenText, qualityText;
    engine::Ref<engine::GameObject> fullscreenRow;  // shown only where there is a window
    engine::Ref<engine::AudioSource> music;         // the menu music (its full volume is 0.8)

    static constexpr float kMusicFullVolume = 0.8f;

    static float storedMusicVolume();
    static float storedEffectsVolume();
    static bool storedFullscreen();

    void start() override;

    void ToggleControlScheme();
    void ToggleFullscreen();
    /// The next quality preset (low, medium, high, then low again), stored and drawn at at once.
    void ToggleQuality();
    void setMusicVolume(float v);
    void setEffectsVolume(float v);

private:
    void showChoices();
};

}  // namespace frontend
