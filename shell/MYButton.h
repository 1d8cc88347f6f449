#pragma once
// A button's click sound. It sits on an object with a Button and, on every click, plays its
// clip once on the sound source of the persistent object "Engine" while the stored "Sfx" is
// 0; with any other value the click is silent (the source's clip is cleared and stopped).
// A scene without "Engine" clicks silently.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace shell {

class MYButton : public engine::Behaviour {
public:
    MYButton() = default;
    explicit MYButton(engine::AudioClip click) : oneShotClip(std::move(click)) {}

    engine::AudioClip oneShotClip;

    /// Listens to the Button on this object.
    void awake() override;
    /// Takes the sound source of "Engine", if that object exists.
    void start() override;
    void onDestroy() override;

    /// What a click does: the click sound, governed by "Sfx".
    void clicked();

    /// Gives every Button under `root` (inactive ones too) that has none a click sound of `click`.
    static int addToEveryButton(engine::GameObject& root, const engine::AudioClip& click);

private:
    engine::Ref<engine::AudioSource> source_;
    engine::Subscription click_;
};

}  // namespace shell
