/*
 * Runs the service screen from the stored end time. On opening, the duration and star price are
 * worked out first, then either a stored service is resumed through Service_Start or showOffer
 * picks between the buy button and the resting props. Service_Start launches two routines side by
 * side: Countdown drains remaining_time, while Animation_Start moves index_ from prop to prop and
 * lets a repeating call drive the current one. Running out of time and paying stars both end in
 * Service_done, which settles the stored state before it asks the menu to close the panel.
 */
#include "frontend/Service_Animation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/Notification_Handler.h"
#include "frontend/PanelMotion.h"
#include "frontend/ServiceTime.h"
#include "frontend/Service_Cost.h"
#include "frontend/WorkshopProp.h"
#include "frontend/startScript.h"

#include <algorithm>

namespace frontend {

float Service_Animation::service_time = 300;

namespace {
// The value is static and belongs to no single screen, so a process reset has to put 300 back
// explicitly.
const bool registered = engine::registerProcessReset([] { Service_Animation::service_time = 300; });

// With the 1 s lead-in of Animation_Start a turn lasts 1 + 12 + 2 = 15 s, so the four props come
// round once a minute.
constexpr float kWorkSeconds = 12, kRestSeconds = 2;

void setShown(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->setActive(on);
}

void stopReminder() {
    if (auto* handler = Notification_Handler::instance.get())
        handler->stop_notification(Notification_Handler::cycle_noti_ID);
}

// Where a prop (or the cloth) rests: its place on the screen, at full size, barely turned.
void putAtRest(engine::GameObject& obj, glm::vec2 place, bool fullSize) {
    if (auto* rt = obj.getComponent<engine::ui::RectTransform>()) rt->setAnchoredPosition(place);
    // The fourth prop passes false here and keeps whatever scale it has.
    if (fullSize) obj.transform().setLocalScale({1.f, 1.f, 1.f});
    obj.transform().setLocalEulerAngles({1.f, 1.f, 1.f});
}
}  // namespace

// An end that has already passed still counts as running, until Service_done deletes the key. That
// is how a service that ran out while the screen was shut still gets completed.
bool Service_Animation::running() { return ServiceTime::storedEnd().has_value(); }

void Service_Animation::recompute() {
    // Three upgrade levels in total give 900 s and 900 / 60 = 15 stars; a bicycle without upgrades
    // gives 0 for both.
    service_time = static_cast<float>(Service_Cost::upgradeLevels(Service_Cost::selectedCycle())) * kSecondsPerLevel;
    instant_service_cost = static_cast<int>(service_time) / 60;
}

void Service_Animation::onEnable() {
    recompute();
    if (instant_service_cost_text) instant_service_cost_text->setText(std::to_string(instant_service_cost));
    // Props start out disabled; Animation_Start enables each one when its turn comes.
    for (auto& prop : anim)
        if (prop) prop->setEnabled(false);
    if (running()) {
        Service_Start();
        // Going on to showOffer would hide the timer panel that Service_Start has just shown.
        return;
    }
    showOffer(engine::prefs().getInt(startScript::serviceKey()));
}

void Service_Animation::showOffer(int serviceValue) {
    // A value of 5 brings up the buy button; 6 hides it and puts the props at rest.
    const bool offered = serviceValue < kOfferedBelow;
    setShown(service_btn, offered);
    setShown(service_timer_panel, false);
    if (!offered) restProps();
}

void Service_Animation::restProps() {
    if (anim[0]) putAtRest(anim[0]->gameObject(), {490.f, 128.f}, true);
    if (anim[1]) putAtRest(anim[1]->gameObject(), {463.f, -160.3f}, true);
    if (anim[2]) {
        // The third prop is only turned; its child "cloth (1)" is the part that gets moved and
        // scaled, if it is found.
        anim[2]->transform().setLocalEulerAngles({1.f, 1.f, 1.f});
        if (engine::Transform* cloth = anim[2]->transform().find("cloth (1)"))
            putAtRest(cloth->gameObject(), {-522.f, 79.f}, true);
    }
    if (anim[3]) putAtRest(anim[3]->gameObject(), {-515.3f, -155.3f}, false);
}

void Service_Animation::Service_Start() {
    setShown(service_btn, false);
    setShown(service_timer_panel, true);
    remaining_time = ServiceTime::secondsLeft();
    // The end passed while nobody was counting. Clamping to 0 keeps a negative time out of the
    // text and makes Countdown skip its loop and go straight to Service_done after its first wait.
    if (remaining_time <= 0) {
        stopReminder();
        remaining_time = 0;
    }
    if (timer_text) timer_text->setText(ServiceTime::countdown(remaining_time));
    if (!gameObject().activeInHierarchy()) return;  // the screen starts them when it opens
    // Stopping both first keeps a repeated call from leaving two countdowns that each subtract
    // frame time from remaining_time. index_ is kept, so the same prop takes up its turn again.
    stopRoutine("Countdown");
    stopRoutine("Animation_Start");
    startRoutine(Countdown(), "Countdown");
    startRoutine(Animation_Start(), "Animation_Start");
}

engine::Routine Service_Animation::Countdown() {
    co_await engine::realtimeSeconds(1);
    int shownSecond = -1;  // the text changes once a second, not every frame
    while (remaining_time > 0) {
        remaining_time -= engine::Time::unscaledDeltaTime();
        // The last frame can take the time below zero, hence the clamp. At 59.4 s and 59.1 s the
        // whole second is 59 both times, so the text is written once; the starting -1 forces the
        // first write.
        const int second = static_cast<int>(std::max(remaining_time, 0.f));
        if (timer_text && second != shownSecond) timer_text->setText(ServiceTime::countdown(remaining_time));
        shownSecond = second;
        co_await engine::nextFrame();
    }
    Service_done();
}

// With the value at kFullService and the end deleted, running() turns false and the next opening
// goes through showOffer. Both are written even when there is no menu to close.
void Service_Animation::Service_done() {
    engine::prefs().setInt(startScript::serviceKey(), startScript::kFullService);
    engine::prefs().deleteKey(ServiceTime::kKey);
    stopReminder();
    if (auto* menu = startScript::startsCriptInstance.get()) {
        menu->valueDecreased = true;
        menu->CloseServicePanel();
    }
}

// Gives null for an index outside the array as well as for an empty slot, so callers need a single
// check.
WorkshopProp* Service_Animation::currentProp() const {
    return index_ >= 0 && index_ < static_cast<int>(anim.size()) ? anim[static_cast<std::size_t>(index_)].get()
                                                                 : nullptr;
}

engine::Routine Service_Animation::Animation_Start() {
    for (;;) {
        // Restarting at 0 makes the first oil or dust step of each turn show 1.
        count = 0;
        co_await engine::seconds(1);
        // index_ is a public field, and it is used below to index kSteps without another check.
        if (index_ < 0 || index_ >= static_cast<int>(anim.size())) index_ = 0;
        if (WorkshopProp* prop = currentProp()) {
            prop->SetBool("Exit", false);
            prop->setEnabled(true);
        }
        struct Step {
            const char* name;
            float every;
            void (Service_Animation::*fn)();
        };
        // Entry i drives anim[i], so the table and the prop array must keep the same length and
        // order. The first and last props share a step at different intervals.
        static constexpr std::array<Step, 4> kSteps{{{"LoopAnimation", 5.f, &Service_Animation::LoopAnimation},
                                                     {"OilLoopAnimation", 3.f, &Service_Animation::OilLoopAnimation},
                                                     {"DustLoopAnimation", 2.f, &Service_Animation::DustLoopAnimation},
                                                     {"LoopAnimation", 6.f, &Service_Animation::LoopAnimation}}};
        const Step& step = kSteps[static_cast<std::size_t>(index_)];
        last_invoke_method = step.name;
        // The first step comes after 1 s. An interval of 3 s therefore fires at 1, 4, 7 and 10 s,
        // which is four steps within the 12 s of work.
        invokeRepeating(last_invoke_method, 1.f, step.every, [this, fn = step.fn] { (this->*fn)(); });
        co_await engine::seconds(kWorkSeconds);
        // Cancelled before "Exit" is set, so no further step reaches a prop that is leaving. It
        // also frees the name "LoopAnimation", which two table entries use.
        cancelInvoke(last_invoke_method);
        if (WorkshopProp* prop = currentProp()) prop->SetBool("Exit", true);
        co_await engine::seconds(kRestSeconds);
        index_ = (index_ + 1) % static_cast<int>(anim.size());
    }
}

void Service_Animation::LoopAnimation() {
    // The flag is not reset between turns; each call flips whatever the previous one left.
    change = !change;
    if (WorkshopProp* prop = currentProp()) prop->SetBool("Change", change);
}

void Service_Animation::OilLoopAnimation() {
    // Cycles 1, 2, 3, 1: from 3, 3 % 3 + 1 gives 1 again.
    count = count % 3 + 1;
    if (WorkshopProp* prop = currentProp()) prop->SetInteger("Count", count);
}

void Service_Animation::DustLoopAnimation() {
    count = count % 4 + 1;
    if (WorkshopProp* prop = currentProp()) prop->SetInteger("Count_Cloth", count);
}

void Service_Animation::Instant_service(engine::GameObject* button) {
    if (!button) {
        payInstantService();
        return;
    }
    // Payment waits for the button feedback, and the screen may be gone by then, so the callback
    // checks its reference first.
    engine::Ref<Service_Animation> self = this;
    PanelMotion::buttonFeedback(*button, move_Ease, [self] {
        if (self) self->payInstantService();
    });
}

void Service_Animation::payInstantService() {
    engine::Prefs& prefs = engine::prefs();
    const int stars = prefs.getInt("TotalStar");
    // Exactly enough stars will do: 15 stars pay a price of 15 and leave 0. With fewer, the panel
    // closes and the stored service runs on unpaid.
    if (stars < instant_service_cost) {
        if (auto* menu = startScript::startsCriptInstance.get()) menu->CloseServicePanel();
        return;
    }
    startScript::isOnceUpdateValue = true;
    prefs.setInt("TotalStar", stars - instant_service_cost);
    Service_done();
}

}  // namespace frontend
