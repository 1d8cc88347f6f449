/*
 * Takes the device's single listener slot on enabling and sends the pose at once, then again in
 * each late update while it holds the slot.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void AudioListener::setVolume(float volume) { Engine::current().audio().setMasterVolume(volume); }
float AudioListener::volume() { return Engine::current().audio().masterVolume(); }

bool AudioListener::isHeard() const { return Engine::current().audio().listenerOwner() == this; }

void AudioListener::onEnable() {
    AudioDevice& device = Engine::current().audio();
    if (Object* other = device.listenerOwner(); other && other != this)
        logf("AudioListener on \"{}\": another listener is enabled; this newer one is heard", name());
    device.setListenerOwner(this);
    sendPose();
}

void AudioListener::onDisable() {
    AudioDevice& device = Engine::current().audio();
    // A listener that has already lost the slot must leave it alone, or disabling it would unseat
    // the newer one.
    if (device.listenerOwner() == this) device.setListenerOwner(nullptr);
}

void AudioListener::lateUpdate() {
    AudioDevice& device = Engine::current().audio();
    if (!device.listenerOwner()) device.setListenerOwner(this);  // a new device, or the other one left
    // Just the owner sends; otherwise several enabled listeners would overwrite each other's pose
    // every frame.
    if (device.listenerOwner() == this) sendPose();
}

void AudioListener::sendPose() {
    const Transform& t = transform();
    Engine::current().audio().setListener(t.position(), t.forward(), t.up());
}

}  // namespace engine
