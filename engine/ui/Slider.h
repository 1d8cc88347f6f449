#pragma once
// A horizontal slider over 0..1: pressing or dragging along its rect sets the value from the
// pointer's place; `nudge` moves it by `step` (arrow keys on a focused slider). It shows the
// value by filling its `fill` image and placing `handle` along its width.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerDownHandler.h"

#include <functional>
#include <vector>

namespace engine::ui {

class Image;
class RectTransform;

class Slider final : public Behaviour, public PointerDownHandler, public DragHandler {
public:
    Ref<Image> fill;            // filled horizontally to the value
    Ref<RectTransform> handle;  // anchored at the left middle of the slider, moved along it
    float step = 0.1f;          // what one nudge moves

    Slider() = default;
    /// A copy keeps the value and step, with no listeners and no parts of its own.
    Slider(const Slider& o) : Behaviour(o), PointerDownHandler(), DragHandler(), step(o.step), value_(o.value_) {}

    /// Raised with the new value whenever it changes.
    Event<float> onValueChanged;
    /// Subscribes `fn` for the slider's lifetime.
    void addListener(std::function<void(float)> fn);

    float value() const { return value_; }
    /// Clamps to 0..1; raises onValueChanged when the value changes.
    void setValue(float v);
    /// Sets the value without raising the event (loading a stored setting).
    void setValueWithoutNotify(float v);
    /// Moves the value by `steps` × step.
    void nudge(int steps) { setValue(value_ + static_cast<float>(steps) * step); }

    void onEnable() override { refresh(); }
    void onPointerDown(const PointerEventData& e) override { setFromScreen(e.position); }
    void onDrag(const PointerEventData& e) override { setFromScreen(e.position); }

private:
    void setFromScreen(glm::vec2 px);
    void refresh();

    float value_ = 1.f;
    std::vector<Subscription> listeners_;
};

}  // namespace engine::ui
