/*
 * A trigger contact leads to collect, which reports the pick-up to Power_Ups and RaceEvents and
 * then has showEffect place the burst, send the icon and take the item away. With a Power_Ups
 * instance, bursts, icons and the item itself go through it for reuse; without one, the burst is
 * instantiated, the item is destroyed and no icon flies. A reused item returns through lieAgain,
 * which keeps the HUD objects found by start.
 */
#include "bike/Item.h"

#include "bike/CrossFade.h"
#include "bike/Power_Player.h"
#include "bike/Power_Ups.h"
#include "bike/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "racemodel/Car.h"
#include "racemodel/RaceEvents.h"

namespace bike {

namespace {
engine::GameObject* hudObject(const char* path) { return engine::GameObject::find(path); }

// The object a collider stands for: its rigid body's (a bicycle's colliders are its body's).
engine::GameObject& riderObject(engine::Collider& other) {
    if (engine::Rigidbody* body = other.attachedRigidbody()) return body->gameObject();
    return other.gameObject();
}
}  // namespace

void Item::start() {
    startHum();
    hudParent = hudObject(hudParentPath);
    bonusTarget = hudObject(bonusTargetPath);
    boostTarget = hudObject(boostTargetPath);
}

void Item::startHum() {
    if (auto* hum = getComponent<engine::AudioSource>()) {
        // A stored value of 0 means sound is on, which is also what an unset preference gives if
        // it reads as 0.
        if (engine::prefs().getInt("sound") == 0) hum->play();
        else hum->stop();
    }
}

void Item::lieAgain() {
    is_collected = false;
    startHum();
}

void Item::onTriggerEnter(engine::Collider& other) { collect(other); }

void Item::collect(engine::Collider& other) {
    if (is_collected) return;
    // Set before the calls below, so a further contact arriving while they run already returns
    // above.
    is_collected = true;
    if (Power_Ups* track = Power_Ups::instance.get()) {
        track->Power_Get(typeItem, other, duration);
        track->forget(gameObject());
    }
    engine::GameObject& collector = riderObject(other);
    // Raised for opponents as well as the player; a collector without a Car gets no event.
    if (auto* car = collector.getComponent<racemodel::Car>()) racemodel::RaceEvents::pickUp.raise(*car, typeItem);
    showEffect(collector.tag());
    // From here on the code relies on the collector, because showEffect has already put this item
    // away or destroyed it.
    if (collector.compareTag("Player"))
        if (SoundManager* s = SoundManager::instance.get()) s->power_pick_sound();
}

void Item::showEffect(std::string_view collectorTag) {
    Power_Ups* track = Power_Ups::instance.get();
    if (effectHit) {
        const glm::vec3 at = transform().position();
        // The burst takes the item's position but keeps its template's own rotation.
        if (track) track->copyOf(*effectHit, at, effectHit->transform().rotation());
        else engine::instantiate(*effectHit, at, effectHit->transform().rotation());
    }
    const bool player = collectorTag == "Player";
    // The bonus icon keeps the size set in its template, while the boost icon is resized to its
    // sprite.
    if (player && typeItem == shell::TypeItem::Bonus) flyIcon(bonus_icon, bonusTarget, false);
    if (player && typeItem == shell::TypeItem::ItemBoost) flyIcon(boost_icon, boostTarget, true);
    // Comes last, since flyIcon still reads this item's sprites, template and targets.
    if (track) track->putAway(gameObject());
    else engine::destroy(gameObject());
}

void Item::flyIcon(const engine::ui::Sprite& icon, const engine::Ref<engine::GameObject>& target, bool nativeSize) {
    Power_Ups* track = Power_Ups::instance.get();
    // The icon is optional: if anything it needs is absent, the pick-up still counts and the item
    // still goes.
    if (!track || !Particle_count || !hudParent || !target) return;
    engine::GameObject& g = track->iconOf(*Particle_count, hudParent->transform());
    g.setActive(true);
    // Position, scale and anchor are set on every flight, so an icon used before does not start
    // from where its last one left it.
    g.transform().setLocalPosition(glm::vec3(0.f));
    g.transform().setLocalScale(glm::vec3(1.f));
    if (auto* rt = g.getComponent<engine::ui::RectTransform>()) rt->setAnchoredPosition({0.f, 0.f});
    if (engine::Transform* t = g.transform().find("Icon"))
        if (auto* image = t->gameObject().getComponent<engine::ui::Image>()) {
            image->setSprite(icon);
            auto* rt = t->gameObject().getComponent<engine::ui::RectTransform>();
            if (nativeSize && rt) rt->setSizeDelta(icon.size);
            // It shows itself while it waits to fly.
            if (auto* fade = t->gameObject().getComponent<CrossFade>())
                fade->ChangeMyAlpha(1.f, Power_Ups::iconDelay, false);
        }
    // The whole icon object flies, even when it has no "Icon" child to carry the sprite.
    track->Power_Animation(g, *target);
}

}  // namespace bike
