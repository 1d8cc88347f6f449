/*
 * Connects the settings page's sliders and toggles to the stored preferences and to the things
 * they control. A volume setter writes the clamped value, then reads it back through the stored
 * getter to apply it; a toggle stores its new choice and ends in showChoices, which redraws the
 * texts. start applies the stored volumes and full-screen choice, so they take effect before a
 * control is touched.
 */
#include "frontend/MenuSettings.h"

#include "bike/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/Quality.h"
#include "platform/DeviceFacts.h"
#include "shell/ControlScheme.h"

#include <algorithm>

namespace frontend {

namespace {
// A volume that was never stored reads as 1, and the clamp holds stored values to 0..1.
float storedVolume(const char* key) { return std::clamp(engine::prefs().getFloat(key, 1.f), 0.f, 1.f); }
}  // namespace

float MenuSettings::storedMusicVolume() { return storedVolume("MusicVolume"); }
float MenuSettings::storedEffectsVolume() { return storedVolume("SfxVolume"); }
bool MenuSettings::storedFullscreen() { return engine::prefs().getInt("Fullscreen") == 1; }

void MenuSettings::start() {
    if (musicVolume) {
        // The slider is set silently and before its listener is added, so showing the stored value
        // does not write it back.
        musicVolume->setValueWithoutNotify(storedMusicVolume());
        musicVolume->addListener([this](float v) { setMusicVolume(v); });
    }
    if (effectsVolume) {
        effectsVolume->setValueWithoutNotify(storedEffectsVolume());
        effectsVolume->addListener([this](float v) { setEffectsVolume(v); });
    }
    // The slider is a share of kMusicFullVolume: at 0.5 the source plays at 0.8 * 0.5 = 0.4.
    if (music) music->setVolume(kMusicFullVolume * storedMusicVolume());
    setEffectsVolume(storedEffectsVolume());
    if (fullscreenRow) fullscreenRow->setActive(!platform::deviceFacts().touchScreen);
    // Only a stored "on" is applied; otherwise the window is left as it is.
    if (storedFullscreen()) engine::Application::setFullscreen(true);
    showChoices();
}

void MenuSettings::setMusicVolume(float v) {
    engine::prefs().setFloat("MusicVolume", std::clamp(v, 0.f, 1.f));
    if (music) music->setVolume(kMusicFullVolume * storedMusicVolume());
}

void MenuSettings::setEffectsVolume(float v) {
    engine::prefs().setFloat("SfxVolume", std::clamp(v, 0.f, 1.f));
    const float volume = storedEffectsVolume();
    // The volume goes to two sources, one on the object named "Engine" and one on the
    // SoundManager's object. Either may be absent; the stored value is kept regardless.
    if (engine::GameObject* engineObject = engine::GameObject::find("Engine"))
        if (auto* clicks = engineObject->getComponent<engine::AudioSource>()) clicks->setVolume(volume);
    if (bike::SoundManager::instance)
        if (auto* effects = bike::SoundManager::instance->gameObject().getComponent<engine::AudioSource>())
            effects->setVolume(volume);
}

void MenuSettings::ToggleControlScheme() {
    shell::storeControlScheme(shell::otherControlScheme(shell::storedControlScheme()));
    showChoices();
}

void MenuSettings::ToggleFullscreen() {
    const bool on = !storedFullscreen();
    engine::prefs().setInt("Fullscreen", on ? 1 : 0);
    engine::Application::setFullscreen(on);
    showChoices();
}

void MenuSettings::ToggleQuality() {
    const Quality next = activeQuality() == Quality::low      ? Quality::medium
                         : activeQuality() == Quality::medium ? Quality::high
                                                              : Quality::low;
    storeQuality(next);
    applyQuality(next);
    showChoices();
}

void MenuSettings::showChoices() {
    if (controlSchemeText) controlSchemeText->setText(shell::controlSchemeLabel(shell::storedControlScheme()));
    if (fullscreenText) fullscreenText->setText(storedFullscreen() ? "ON" : "OFF");
    // This label reads activeQuality, which is why ToggleQuality stores and applies the preset
    // before calling here.
    if (qualityText) qualityText->setText(qualityLabel(activeQuality()));
}

}  // namespace frontend
