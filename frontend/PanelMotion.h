#pragma once
// The menu's motions. A panel pops in by sliding its anchored position to its place (snapped
// to whole units) while growing to its scale over 0.4 s, then its box "Panel/midPanel" gives a
// small punch (0.2 s) and its dimmed backdrop "Panel" fades to the given alpha (0.25 s). It
// pops out by sliding back while shrinking, fading the backdrop away and switching itself off.
// A pressed button punches (0.2 s) and only then does its work, so the press is seen first.
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"

#include <glm/glm.hpp>

#include <functional>

namespace engine {
class Sequence;
class Tween;
}  // namespace engine

namespace frontend {

class PanelMotion {
public:
    static constexpr float kMoveSeconds = 0.4f;
    static constexpr float kPunchSeconds = 0.2f;
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kPunch = 0.1f;  // on each axis
    static constexpr float kClosedScale = 0.01f;

    /// Activates `panel` and pops it in to `position` at `scale`, the backdrop to `alpha`.
    static engine::Sequence& popIn(engine::GameObject& panel, glm::vec2 position, glm::vec3 scale, float alpha);
    /// Pops `panel` out towards `position` at `scale`; it is switched off when done.
    static engine::Sequence& popOut(engine::GameObject& panel, glm::vec2 position, glm::vec3 scale, float alpha);
    /// Punches `button` and calls `action` when the punch completes.
    static engine::Tween& buttonFeedback(engine::GameObject& button, engine::Ease ease, std::function<void()> action);
    /// True while `button` is still punching.
    static bool punching(const engine::GameObject& button);
};

}  // namespace frontend
