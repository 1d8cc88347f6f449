#include "scenes/BootScene.h"

#include "engine/GameObject.h"
#include "shell/PlayerPrefsScript.h"

namespace scenes {

void buildBootScene() {
    auto& profile = engine::GameObject::create("PlayerPrefs");
    profile.addComponent<shell::PlayerPrefsScript>();
    engine::dontDestroyOnLoad(profile);
}

} // namespace scenes
