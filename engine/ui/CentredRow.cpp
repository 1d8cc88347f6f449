/*
 * Places the active children that have a RectTransform end to end around the row's centre. start()
 * does it once, and lateUpdate() repeats it when the number of active children changes.
 */
#include "engine/ui/CentredRow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
int activeChildren(const engine::Transform& t) {
    int n = 0;
    for (const engine::Transform* c : t.children()) n += c->gameObject().activeSelf() ? 1 : 0;
    return n;
}
}  // namespace

void CentredRow::lateUpdate() {
    if (activeChildren(transform()) != arrangedCount_) arrange();
}

void CentredRow::arrange() {
    float total = 0;
    int n = 0;
    for (const engine::Transform* c : transform().children()) {
        const auto* rt = c->gameObject().getComponent<engine::ui::RectTransform>();
        if (!rt || !c->gameObject().activeSelf()) continue;
        // Spacing goes before each child but the first.
        total += rt->sizeDelta().x + (n++ > 0 ? spacing : 0.f);
    }
    // Widths 200 and 100 with spacing 20 total 320: x starts at -160, and the centres land at -60
    // and 110.
    float x = -total / 2;
    for (engine::Transform* c : transform().children()) {
        auto* rt = c->gameObject().getComponent<engine::ui::RectTransform>();
        if (!rt || !c->gameObject().activeSelf()) continue;
        rt->setAnchorsAndPivot({0.5f, 0.5f});
        rt->setAnchoredPosition({x + rt->sizeDelta().x / 2, 0.f});
        x += rt->sizeDelta().x + spacing;
    }
    arrangedCount_ = n;
}

}  // namespace engine::ui
