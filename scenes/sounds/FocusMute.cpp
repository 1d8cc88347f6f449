/*
 * Drives the device's master volume from window focus, from awake until destruction.
 */
#include "scenes/sounds/FocusMute.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace scenes {

void FocusMute::awake() {
    engine::Engine& e = engine::Engine::current();
    // Applies the present focus at once, without waiting for a change.
    e.audio().setMasterVolume(e.focused() ? 1.f : 0.f);
    focus_ = e.focusChanged().subscribe(
        [](bool focused) { engine::Engine::current().audio().setMasterVolume(focused ? 1.f : 0.f); });
}

void FocusMute::onDestroy() { focus_.reset(); }

}  // namespace scenes
