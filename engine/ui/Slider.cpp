/*
 * Funnels pointer input, nudges and direct sets through one clamped value, and updates the fill
 * and handle before listeners hear of a change.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

void Slider::addListener(std::function<void(float)> fn) {
    listeners_.push_back(onValueChanged.subscribe(std::move(fn)));
}

void Slider::setValue(float v) {
    const float before = value_;
    setValueWithoutNotify(v);
    if (value_ != before) onValueChanged(value_);
}

void Slider::setValueWithoutNotify(float v) {
    // NaN is unequal to itself, so it becomes 0 here; clamp would let it through.
    value_ = std::clamp(v == v ? v : 0.f, 0.f, 1.f);
    refresh();
}

void Slider::setFromScreen(glm::vec2 px) {
    auto* rt = gameObject().getComponent<RectTransform>();
    glm::vec2 local;
    if (!rt || !rt->screenToLocal(px, local)) return;
    const Rect r = rt->rect();
    if (r.size.x <= 0.f) return;
    // 50 units into a 200-unit rect gives 0.25; a drag past either end is clamped by setValue.
    setValue((local.x - r.min.x) / r.size.x);
}

void Slider::refresh() {
    if (fill) fill->setFillAmount(value_);
    auto* rt = gameObject().getComponent<RectTransform>();
    if (handle && rt) handle->setAnchoredPosition({rt->rect().size.x * value_, 0.f});
}

}  // namespace engine::ui
