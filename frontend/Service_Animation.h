#pragma once
// The service screen. Opening it works out how long a service of the ridden bicycle takes
// (300 s for each upgrade level) and what finishing it at once costs (a star a minute), and
// shows one of three states: a running service (the countdown and the instant-service button),
// a bicycle that needs one (the buy button, at service value 5 or below) or nothing to do
// (the props at rest). A running service counts down on unscaled frame time from its stored
// end on the wall clock, and the four workshop props take turns working: each works for 12 s
// with its own repeating step, then rests 2 s and hands over to the next. The service ends at
// zero (or at once for stars): the ridden bicycle is back at 10, the stored end and the
// reminder are gone and the screen closes. Countdown and props stop while the screen is shut;
// a service whose end passed meanwhile completes 1 s after the screen opens again.
#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"

#include <array>
#include <string>

namespace engine::ui {
class Text;
}

namespace frontend {

class WorkshopProp;

class Service_Animation : public engine::Behaviour {
public:
    /// The duration of a service, seconds; recomputed whenever the screen opens.
    static float service_time;
    static constexpr float kSecondsPerLevel = 300;
    /// A bicycle below this service value is offered a service.
    static constexpr int kOfferedBelow = 6;

    std::array<engine::Ref<WorkshopProp>, 4> anim;
    engine::Ref<engine::GameObject> service_btn, service_timer_panel;
    engine::Ref<engine::ui::Text> timer_text, instant_service_cost_text;
    float remaining_time = 0;
    int instant_service_cost = 5;
    engine::Ease move_Ease = engine::Ease::Linear;
    int index_ = 0;
    bool change = false;
    int count = 1;
    std::string last_invoke_method;

    void onEnable() override;

    /// Starts the countdown and the props for the stored end.
    void Service_Start();
    /// The service is over: the ridden bicycle back at 10, the end and reminder gone, screen shut.
    void Service_done();
    /// Finishes the running service for `instant_service_cost` stars (after the button's punch).
    void Instant_service(engine::GameObject* button);

    /// Works out `service_time` and `instant_service_cost` for the ridden bicycle.
    void recompute();
    /// Whether a service runs (a readable end is stored).
    static bool running();

    void LoopAnimation();
    void OilLoopAnimation();
    void DustLoopAnimation();

private:
    engine::Routine Countdown();
    engine::Routine Animation_Start();
    void showOffer(int serviceValue);
    void restProps();
    void payInstantService();
    WorkshopProp* currentProp() const;
};

}  // namespace frontend
