/*
 * Ties a button's click to a one-shot sound: awake() subscribes, start() looks up the shared
 * source, and clicked() does nothing while there is no source.
 */
#include "shell/MYButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"

namespace shell {

void MYButton::awake() {
    if (auto* button = getComponent<engine::ui::Button>()) click_ = button->onClick.subscribe([this] { clicked(); });
}

void MYButton::start() {
    if (engine::GameObject* engineObject = engine::GameObject::find("Engine"))
        source_ = engineObject->getComponent<engine::AudioSource>();
}

// The callback captures this, so the subscription has to end with the component.
void MYButton::onDestroy() { click_.reset(); }

void MYButton::clicked() {
    if (!source_) return;
    if (engine::prefs().getInt("Sfx") != 0) {
        source_->setClip({});
        source_->stop();
        return;
    }
    source_->setClip(oneShotClip);
    source_->playOneShot(oneShotClip);
}

int MYButton::addToEveryButton(engine::GameObject& root, const engine::AudioClip& click) {
    int added = 0;
    for (auto* button : root.getComponentsInChildren<engine::ui::Button>(true)) {
        engine::GameObject& owner = button->gameObject();
        // Skipping buttons that already carry the component keeps a second pass from doubling the
        // sound; the returned count covers new ones only.
        if (owner.getComponent<MYButton>()) continue;
        owner.addComponent<MYButton>(click);
        ++added;
    }
    return added;
}

}  // namespace shell
