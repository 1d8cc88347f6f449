#pragma once
// The pause panel's motion, shared by every mode controller. The panel rests out of sight, a
// speck at its resting place; it carries a dimmed backdrop "Panel" (an image) and the box
// "Panel/midPanel".
//
// Opening, 0.85 s: the panel shows and slides to the middle of the screen (snapped to whole
// units) while it grows to full size, in 0.4 s, linear; then the box punches its scale by 0.1
// for 0.2 s (vibrato 2, elasticity 1, elastic in); then the backdrop dims to alpha 0.6 in
// 0.25 s. The controller pauses the race only when the opening ends, so the race runs on under
// it for those 0.85 s.
//
// Closing (ResetUIForClose): back to the resting place while shrinking, in 0.4 s, linear;
// then the backdrop clears in 0.25 s; then the panel hides. The controller resumes the race
// at once, without waiting for it.
//
// The motion runs on scaled time: the opening at the race's speed, the closing after the
// race has been set going again.
#include <glm/glm.hpp>

#include <functional>

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace race {

class PausePanel {
public:
    static constexpr float kDimmedAlpha = 0.6f;
    /// Where a closed panel goes: scale and backdrop alpha.
    static constexpr float kClosedScale = 0.01f;
    static constexpr float kClosedAlpha = 0.f;

    /// Shows `panel` and plays the opening; `opened` runs when it ends. A panel that was
    /// hidden writes where it rested into `restPosition` (anchored, z 0); one caught while
    /// closing keeps the place it came from.
    static void open(engine::GameObject& panel, glm::vec3& restPosition, std::function<void()> opened);
    /// Stops any motion and sets the panel as the opening leaves it, shown; `restPosition` as
    /// for open.
    static void showOpened(engine::GameObject& panel, glm::vec3& restPosition);
    /// ResetUIForClose: the closing, back to `restPosition`, at `scale`, the backdrop to `alpha`.
    static void ResetUIForClose(engine::GameObject& panel, glm::vec3 restPosition, float scale, float alpha);
    /// Stops the panel's motion where it is, without its callbacks.
    static void stop(engine::GameObject& panel);

private:
    static void takeOut(engine::GameObject& panel, engine::ui::RectTransform& rt, glm::vec3& restPosition);
};

}  // namespace race
