/*
 * Lays out the tutorial overlay afresh on enabling and on every late update. layout turns the
 * controls into cut-outs in the overlay's own coordinates, has coverAround tile the rest with
 * strips, and then places ring, card and button from the same rects. The card's place comes from
 * cardCentre and also decides where the button goes when the control is away. All rects share one
 * space with y pointing up, and place converts them to offsets from the area's centre.
 */
#include "frontend/TutorialSpotlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {
using engine::ui::Rect;
using engine::ui::RectTransform;

constexpr float kPulsePerSecond = 1.6f;
constexpr float kPulse = 0.04f;

// A rect wholly outside the area ends up with size zero on an axis instead of a negative one,
// which coverAround uses to drop it.
Rect clipped(const Rect& r, const Rect& area) {
    const glm::vec2 lo = glm::max(r.min, area.min), hi = glm::min(r.max(), area.max());
    return {lo, glm::max(hi - lo, glm::vec2(0.f))};
}

// The gap is needed on both sides: a card 100 units high wants 100 + 2 * 18 = 136 units of room.
bool fits(float room, float size) { return room >= size + 2.f * TutorialSpotlight::kGap; }

// A handful of values: an insertion sort, in place.
template <typename T, typename Less>
void sortFew(std::span<T> v, Less less) {
    for (std::size_t i = 1; i < v.size(); ++i)
        for (std::size_t j = i; j > 0 && less(v[j], v[j - 1]); --j) std::swap(v[j], v[j - 1]);
}
}  // namespace

// Slices the area into horizontal bands at the cut-outs' edges and sweeps each band from left to
// right. A 100 x 100 area with a 20 x 20 hole at (40, 40) has edges 0, 40, 60 and 100: one full
// strip below, one on each side of the hole and one above, four in all.
int TutorialSpotlight::coverAround(const Rect& area, std::span<const Rect> holes, std::span<Rect> out) {
    constexpr std::size_t kMaxHoles = 4;
    std::array<Rect, kMaxHoles> cut{};
    std::size_t n = 0;
    for (const Rect& h : holes) {
        const Rect c = clipped(h, area);
        if (c.size.x > 0.f && c.size.y > 0.f && n < cut.size()) cut[n++] = c;
    }
    // The sweep below relies on the cut-outs coming in order of their left edges.
    sortFew(std::span<Rect>(cut.data(), n), [](const Rect& a, const Rect& b) { return a.min.x < b.min.x; });
    // Bands between the cut-outs' top and bottom edges; in each, the spans no cut-out crosses.
    std::array<float, 2 + 2 * kMaxHoles> ys{};
    std::size_t edges = 0;
    ys[edges++] = area.min.y;
    ys[edges++] = area.max().y;
    for (std::size_t i = 0; i < n; ++i) {
        ys[edges++] = cut[i].min.y;
        ys[edges++] = cut[i].max().y;
    }
    sortFew(std::span<float>(ys.data(), edges), [](float a, float b) { return a < b; });
    int written = 0;
    auto emit = [&](float x0, float x1, float y0, float y1) {
        // Empty spans are skipped, and pieces beyond the room in `out` are dropped.
        if (x1 > x0 && written < static_cast<int>(out.size()))
            out[static_cast<std::size_t>(written++)] = {{x0, y0}, {x1 - x0, y1 - y0}};
    };
    for (std::size_t b = 0; b + 1 < edges; ++b) {
        const float y0 = ys[b], y1 = ys[b + 1];
        // Cut-outs that share an edge, or touch the area's border, produce bands of no height.
        if (y1 <= y0) continue;
        float x = area.min.x;
        for (std::size_t i = 0; i < n; ++i) {
            // Band limits include every cut-out's edges, so a cut-out either spans the whole band
            // or stays out of it.
            if (cut[i].min.y >= y1 || cut[i].max().y <= y0) continue;
            emit(x, cut[i].min.x, y0, y1);
            // The maximum handles overlaps: after a cut-out from 10 to 40, one from 20 to 30
            // leaves x at 40 and emits nothing.
            x = std::max(x, cut[i].max().x);
        }
        emit(x, area.max().x, y0, y1);
    }
    return written;
}

glm::vec2 TutorialSpotlight::cardCentre(const Rect& area, const Rect& hole, glm::vec2 size, Side first) {
    const glm::vec2 c = hole.center();
    // Writes the centre for a side even when the card does not fit there, so the result counts
    // only if it returns true.
    auto at = [&](Side s, glm::vec2& centre) {
        switch (s) {
        case Side::below:
            centre = {c.x, hole.min.y - kGap - size.y / 2.f};
            return fits(hole.min.y - area.min.y, size.y);
        case Side::above:
            centre = {c.x, hole.max().y + kGap + size.y / 2.f};
            return fits(area.max().y - hole.max().y, size.y);
        case Side::right:
            centre = {hole.max().x + kGap + size.x / 2.f, c.y};
            return fits(area.max().x - hole.max().x, size.x);
        case Side::left: centre = {hole.min.x - kGap - size.x / 2.f, c.y}; return fits(hole.min.x - area.min.x, size.x);
        }
        return false;
    };
    glm::vec2 centre = area.center();
    // A hole of zero width means no control, and the card stays in the middle.
    if (hole.size.x > 0.f && !at(first, centre)) {
        bool placed = false;
        for (Side s : {Side::below, Side::above, Side::right, Side::left})
            if (!placed && at(s, centre)) placed = true;
        // The failed tries have overwritten the centre, so it is set back.
        if (!placed) centre = area.center();
    }
    const glm::vec2 half = size / 2.f + glm::vec2(kGap);
    const glm::vec2 lo = area.min + half, hi = area.max() - half;
    // The clamp pulls a card beside a control near the edge back inside. std::clamp needs lo <=
    // hi, which fails for a card too large for the area; that axis is centred instead.
    return {lo.x <= hi.x ? std::clamp(centre.x, lo.x, hi.x) : area.center().x,
            lo.y <= hi.y ? std::clamp(centre.y, lo.y, hi.y) : area.center().y};
}

bool TutorialSpotlight::holeOf(const engine::Ref<RectTransform>& control, float padding, Rect& hole) const {
    auto* self = gameObject().getComponent<RectTransform>();
    // A control whose panel is shut is not on screen, wherever its rect would be.
    const engine::Transform* holder = control ? control->transform().parent() : nullptr;
    if (!holder || !holder->gameObject().activeInHierarchy() || !self) return false;
    const Rect onScreen = control->screenRect();
    glm::vec2 lo, hi;
    // Goes through screen coordinates because the control may sit under a different parent than
    // the overlay.
    if (!self->screenToLocal(onScreen.min, lo) || !self->screenToLocal(onScreen.max(), hi)) return false;
    const glm::vec2 pad(padding);
    hole = {glm::min(lo, hi) - pad, glm::abs(hi - lo) + 2.f * pad};
    return true;
}

void TutorialSpotlight::place(RectTransform& rt, const Rect& r, const Rect& area) const {
    // With the anchors in the middle, the position is an offset from the parent's centre: a rect
    // centred at x = 500 in an area from 0 to 800 goes to 100.
    rt.setAnchorsAndPivot({0.5f, 0.5f});
    rt.setAnchoredPosition(r.center() - area.center());
    rt.setSizeDelta(r.size);
}

void TutorialSpotlight::onEnable() { layout(); }

void TutorialSpotlight::lateUpdate() { layout(); }

void TutorialSpotlight::layout() {
    auto* self = gameObject().getComponent<RectTransform>();
    if (!self) return;
    const Rect area = self->rect();
    std::array<Rect, 2> holes{};
    std::size_t n = 0;
    Rect hole, control;
    const bool targeted = holeOf(target, 0.f, control);
    // Both rects are kept: the button covers the bare control, while ring and dim use the padded
    // one. A 100 x 40 control gets a 120 x 60 hole.
    if (targeted) hole = {control.min - glm::vec2(kPadding), control.size + glm::vec2(2.f * kPadding)};
    if (targeted) holes[n++] = hole;
    if (Rect other; holeOf(alsoOpen, 0.f, other)) holes[n++] = other;
    std::array<Rect, kMaxStrips> pieces{};
    // Two cut-outs give at most six edges and so five bands of up to three spans, 15 pieces
    // against 16 strips.
    const int count = coverAround(area, std::span<const Rect>(holes.data(), n), pieces);
    for (int i = 0; i < kMaxStrips; ++i) {
        RectTransform* strip = strips[static_cast<std::size_t>(i)].get();
        if (!strip) continue;
        // Strips not needed this time are switched off, or they would go on covering their old
        // places.
        strip->gameObject().setActive(i < count);
        if (i < count) place(*strip, pieces[static_cast<std::size_t>(i)], area);
    }
    if (ring) {
        ring->gameObject().setActive(targeted);
        if (targeted) {
            place(*ring, hole, area);
            // Swells 1.6 times a second between 0.96 and 1.04 of full size, on unscaled time so
            // that it goes on while game time stands still.
            const float pulse = 1.f + kPulse * std::sin(engine::Time::unscaledTime() * kPulsePerSecond * 6.2831853f);
            ring->transform().setLocalScale({pulse, pulse, 1.f});
        }
    }
    glm::vec2 cardAt = area.center();
    if (card) {
        const Rect none{};
        cardAt = cardCentre(area, targeted ? hole : none, card->sizeDelta(), side);
        card->setAnchorsAndPivot({0.5f, 0.5f});
        card->setAnchoredPosition(cardAt - area.center());
    }
    if (!button) return;
    if (targeted) {
        place(*button, control, area);
    } else {
        // The control is not on screen (its panel is shut): the button waits under the card.
        const float below = (card ? card->sizeDelta().y / 2.f : 0.f) + kGap + buttonSize.y / 2.f;
        // For a card 200 high and a button 84 high, the button's centre lies 100 + 18 + 42 = 160
        // below the card's; half its size is then taken off to get the rect's lower corner.
        place(*button, {cardAt - glm::vec2(0.f, below) - buttonSize / 2.f, buttonSize}, area);
    }
}

}  // namespace frontend
