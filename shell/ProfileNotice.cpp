/*
 * Compares the store's health with the one last shown and, on a change, has show() set text,
 * visibility and countdown together.
 */
#include "shell/ProfileNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace shell {

using Health = engine::Prefs::Health;

const char* ProfileNotice::textFor(Health health) {
    switch (health) {
    case Health::Saving: return "";
    case Health::Reset: return "Your saved profile was damaged: it was kept aside and a new one started.";
    case Health::InMemory: return "Progress is not being saved: the profile cannot be used right now.";
    case Health::NotSaving: return "Saving failed (is the disk full?): retrying, keep the game open.";
    }
    return "";
}

void ProfileNotice::start() {
    // show() is called outright because update() reacts to changes only: a strip left active in
    // the scene would otherwise stay up while health is Saving.
    shown_ = Health::Saving;
    show(engine::prefs().health());
}

void ProfileNotice::update() {
    const Health now = engine::prefs().health();
    if (now != shown_) show(now);
    if (shown_ != Health::Reset) return;
    resetLeft_ -= engine::Time::unscaledDeltaTime();
    // Only the strip is hidden; shown_ stays at Reset, so an unchanged health does not bring the
    // notice back.
    if (resetLeft_ <= 0 && strip) strip->setActive(false);
}

void ProfileNotice::show(Health health) {
    shown_ = health;
    resetLeft_ = resetShownSeconds;
    if (message) message->setText(textFor(health));
    if (strip) strip->setActive(health != Health::Saving);
}

}  // namespace shell
