#include "bike/Power_Ups.h"

#include "bike/Item.h"
#include "bike/ItemBurst.h"
#include "bike/Power_Player.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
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
    lap_ = racemodel::RaceEvents::lapCompleted.subscribe([this](racemodel::Car& rider) {
        if (rider.isPlayer()) init_power();
    });
}

void Power_Ups::start() {
    invoke("init_power", firstDealDelay, [this] { init_power(); });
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

void Power_Ups::landOldestIcon() {
    if (gg.empty()) return;
    if (gg.front()) engine::destroy(*gg.front());
    gg.erase(gg.begin());
}

}  // namespace bike
