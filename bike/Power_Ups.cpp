#include "bike/Power_Ups.h"

#include "bike/CrossFade.h"
#include "bike/Item.h"
#include "bike/ItemBurst.h"
#include "bike/PowerParticleHandler.h"
#include "bike/Power_Player.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenFactories.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "racemodel/Car.h"
#include "racemodel/RaceEvents.h"

#include <algorithm>

namespace bike {

engine::Ref<Power_Ups> Power_Ups::instance;

namespace {
const bool registered = engine::registerProcessReset([] { Power_Ups::instance.reset(); });

// Where the icons fly, shown or not yet.
engine::Transform* hudParent() {
    const std::string_view path = Item::hudParentPath;
    const std::size_t slash = path.find('/');
    engine::GameObject* canvas = engine::GameObject::find(path.substr(0, slash));
    return canvas ? canvas->transform().find(path.substr(slash + 1)) : nullptr;
}

// Where `target` sits in the frame of `parent`'s rect, in canvas units from its pivot.
bool placeIn(const engine::GameObject& parent, const engine::GameObject& target, glm::vec2& out) {
    const auto* from = parent.getComponent<engine::ui::RectTransform>();
    const auto* to = target.getComponent<engine::ui::RectTransform>();
    return from && to && from->screenToLocal(to->screenCenter(), out);
}
}  // namespace

// A copy (instantiate) is a track of its own: it shares no items or icons with the original.
Power_Ups::Power_Ups(const Power_Ups& o)
    : engine::Behaviour(o),
      set(o.set),
      Powers(o.Powers),
      Sprint_timer(o.Sprint_timer),
      Slow_timer(o.Slow_timer),
      Sprint_bar(o.Sprint_bar),
      Slow_bar(o.Slow_bar) {}

void Power_Ups::awake() {
    instance = this;
    pos_list.reserve(set.size());
    power_list.reserve(set.size());
    gg.reserve(8);
    landed_.reserve(8);
    lap_ = racemodel::RaceEvents::lapCompleted.subscribe([this](racemodel::Car& rider) {
        if (rider.isPlayer()) init_power();
    });
}

void Power_Ups::start() {
    makeCopiesReady();
    invoke("init_power", firstDealDelay, [this] { init_power(); });
}

// A deal puts one item on each spot group, so the course holds at most that many of a kind
// at once (and as many bursts); the player's icons are only ever the bonus's and the boost's.
void Power_Ups::makeCopiesReady() {
    const int most = static_cast<int>(set.size());
    engine::Transform* hud = hudParent();
    for (const auto& power : Powers) {
        if (!power) continue;
        copies_.keepSpare(*power, most, nullptr, [](engine::GameObject& copy) {
            for (auto* book : copy.getComponentsInChildren<PowerParticleHandler>(true)) book->ownMaterial();
        });
        const Item* item = power->getComponent<Item>();
        if (!item) continue;
        if (item->effectHit) copies_.keepSpare(*item->effectHit, most);
        const bool flies = item->typeItem == shell::TypeItem::Bonus || item->typeItem == shell::TypeItem::ItemBoost;
        if (flies && item->Particle_count && hud) copies_.keepSpare(*item->Particle_count, most, hud);
    }
    makeRoomAhead(most);
}

// Room for what `most` items lying on the course start, made ahead as the copies are.
void Power_Ups::makeRoomAhead(int most) {
    // The items lying on the course and, at a deal, the last deal's leaving it.
    gameObject().scene()->physics().reserveColliders(static_cast<std::size_t>(2 * most));
    // An icon's flight is three tweens: the fade, the move and the landing.
    engine::Engine::current().tweens().reserve(static_cast<std::size_t>(3 * most));
    // Each pick-up starts up to two effect routines; an item's shimmer turns while it lies,
    // and a deal's new items may start turning before the old ones' routines are gone.
    std::vector<engine::Routine> held;
    Power_Player::holdEffectFrames(held, 2 * most);
    PowerParticleHandler::holdFlipFrames(held, 2 * most);
}

void Power_Ups::update() {
    for (const auto& icon : landed_)
        if (icon) putAway(*icon);
    landed_.clear();
}

void Power_Ups::onDestroy() {
    lap_.reset();
    if (instance == this) instance.reset();
}

void Power_Ups::init_power() {
    for (const auto& item : power_list)
        if (item) putAway(*item);
    power_list.clear();
    pos_list.clear();
    if (Powers.empty()) return;
    engine::Random& random = engine::Engine::current().random();
    for (const Set& group : set) {
        if (group.pos.empty()) continue;
        const auto& spot = group.pos[static_cast<std::size_t>(random.range(0, static_cast<int>(group.pos.size())))];
        pos_list.push_back(spot);
        const auto& power = Powers[static_cast<std::size_t>(random.range(0, static_cast<int>(Powers.size())))];
        if (spot && power) {
            const glm::vec3 at = spot->position() + glm::vec3(0.f, itemLift, 0.f);
            power_list.emplace_back(&copyOf(*power, at, spot->rotation()));
        }
        for (const auto& p : group.pos)
            if (p) p->gameObject().setActive(false);
    }
}

Power_Player* Power_Ups::riderOf(engine::Collider& collision) {
    if (engine::Rigidbody* body = collision.attachedRigidbody())
        if (auto* rider = body->getComponent<Power_Player>()) return rider;
    return collision.getComponent<Power_Player>();
}

void Power_Ups::Power_Get(shell::TypeItem typeItem, engine::Collider& collision, float duration) {
    Power_Player* rider = riderOf(collision);
    if (!rider) return;
    ++rider->collected;
    startEffect(*rider, typeItem, duration);
}

void Power_Ups::startEffect(Power_Player& rider, shell::TypeItem typeItem, float duration) {
    using shell::TypeItem;
    switch (typeItem) {
    case TypeItem::Bonus: startRoutine(rider.Bonus_power_time(), "bonus"); break;
    case TypeItem::ItemSprint: startRoutine(rider.sprint_power_time(duration), "sprint"); break;
    case TypeItem::ItemBoost: startRoutine(rider.Boost_power_time(duration), "boost"); break;
    case TypeItem::ItemSlow: startRoutine(rider.slow_power_time(duration), "slow"); break;
    default: break;  // collected, to no effect
    }
}

void Power_Ups::forget(const engine::GameObject& item) {
    std::erase_if(power_list, [&](const engine::Ref<engine::GameObject>& p) { return p.get() == &item; });
}

engine::GameObject& Power_Ups::copyOf(const engine::GameObject& original, const glm::vec3& position,
                                      const glm::quat& rotation) {
    bool woken = false;
    engine::GameObject& copy = copies_.take(original, position, rotation, woken);
    if (!woken) return copy;
    if (auto* item = copy.getComponent<Item>()) item->lieAgain();
    if (auto* burst = copy.getComponent<ItemBurst>()) burst->start();
    return copy;
}

void Power_Ups::Power_Animation(engine::GameObject& g, engine::GameObject& target) {
    gg.emplace_back(&g);
    glm::vec2 end{0.f};
    if (auto* rt = g.getComponent<engine::ui::RectTransform>();
        rt && g.transform().parent() && placeIn(g.transform().parent()->gameObject(), target, end))
        engine::ui::doAnchorPos(*rt, end, iconFlight).setDelay(iconDelay).setEase(engine::Ease::InOutCubic);
    // The landing runs on this component's clock, so the oldest icon goes first.
    engine::doFloat([] { return 0.f; }, [](float) {}, 1.f, iconFlight, this)
        .setDelay(iconDelay)
        .setEase(engine::Ease::InOutCubic)
        .onComplete([this] { landOldestIcon(); });
}

engine::GameObject& Power_Ups::iconOf(const engine::GameObject& original, engine::Transform& parent) {
    bool woken = false;
    engine::GameObject& icon = copies_.take(original, &parent, woken);
    if (woken)
        if (auto* fade = icon.getComponentInChildren<CrossFade>()) fade->start();
    return icon;
}

// The icon shows on its mark this frame, as a destroyed one would, and is put away at the next.
void Power_Ups::landOldestIcon() {
    if (gg.empty()) return;
    if (gg.front()) landed_.push_back(gg.front());
    gg.erase(gg.begin());
}

}  // namespace bike
