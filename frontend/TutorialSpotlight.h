#pragma once
// A tutorial step's overlay: the screen dimmed all round the control the step is about (the
// cut-out), a pulsing ring round it, and the step's card beside it. The dim is a set of strips
// laid round the cut-out, so a finger in the cut-out reaches what lies there (the step's own
// button, sitting over the control) while the rest of the screen is held off. A second control
// may be left in reach as well (the home's SETTINGS, where the tutorial can be skipped). The
// overlay follows its control every frame, so a panel still popping in or a resized window
// keeps the cut-out on it. With no control, or one whose panel is shut, the whole screen is
// dimmed, the card is centred and the step's button (if it is the one over the control) waits
// under the card.
#include "engine/core/Behaviour.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <array>
#include <span>

namespace engine::ui {
class RectTransform;
}

namespace frontend {

class TutorialSpotlight : public engine::Behaviour {
public:
    /// Where the card goes first, when there is room for it there.
    enum class Side { below, above, right, left };

    static constexpr int kMaxStrips = 16;  // enough for two cut-outs
    static constexpr float kGap = 18.f;    // canvas units between the cut-out and the card
    static constexpr float kPadding = 10.f;

    engine::Ref<engine::ui::RectTransform> target;    // the control the step is about; none: centred card
    engine::Ref<engine::ui::RectTransform> alsoOpen;  // a second control left in reach, without the ring
    std::array<engine::Ref<engine::ui::RectTransform>, kMaxStrips> strips;  // the dim's pieces
    engine::Ref<engine::ui::RectTransform> ring;                            // round the cut-out; pulses
    engine::Ref<engine::ui::RectTransform> card;    // the step's text (and its button, when it has one there)
    engine::Ref<engine::ui::RectTransform> button;  // laid over the control (or under the card while it is away)
    glm::vec2 buttonSize{300.f, 84.f};              // the button's size under the card
    Side side = Side::below;

    void onEnable() override;
    void lateUpdate() override;

    /// Rects that cover `area` except `holes` (each clipped to it), in `out`; returns how many
    /// were written (at most out.size()).
    static int coverAround(const engine::ui::Rect& area, std::span<const engine::ui::Rect> holes,
                           std::span<engine::ui::Rect> out);
    /// The centre of a card of `size` beside `hole` inside `area`: on `first` side if it fits
    /// there, else below, above, right or left, else over the middle; always inside `area`.
    static glm::vec2 cardCentre(const engine::ui::Rect& area, const engine::ui::Rect& hole, glm::vec2 size, Side first);

private:
    void layout();
    bool holeOf(const engine::Ref<engine::ui::RectTransform>& control, float padding, engine::ui::Rect& hole) const;
    void place(engine::ui::RectTransform& rt, const engine::ui::Rect& r, const engine::ui::Rect& area) const;
};

}  // namespace frontend
