/*
 * Creates the profile object that outlives scene loads, and does nothing when the profile's static
 * pointer is already set.
 */
#include "scenes/BootScene.h"

#include "engine/GameObject.h"
#include "shell/PlayerPrefsScript.h"

namespace scenes {

void buildPersistentObjects() {
    if (shell::PlayerPrefsScript::myPlayerPrefsScript) return;
    auto& profile = engine::GameObject::create("PlayerPrefs");
    profile.addComponent<shell::PlayerPrefsScript>();
    engine::dontDestroyOnLoad(profile);
}

void buildBootScene() { buildPersistentObjects(); }

} // namespace scenes
