#pragma once
// The retry offer after a fall, shared by every mode controller: a panel with the seconds
// left to take it. Opening it sets the count to its start (5) and counts at once and then
// once a second on scaled time (so a paused race holds it): the panel shows 4, 3, 2, 1, 0, and
// on the sixth count, five seconds after opening, the window has closed and the controller
// loses the race. Taking the retry closes the panel and stops the count.
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class Behaviour;
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace race {

class RetryCountdown {
public:
    /// The name of the repeating call, on the controller that owns it.
    static constexpr const char* kRepetition = "timer";

    /// Sets `count` to `start`, shows `panel` and (re)starts `owner`'s repetition of `tick`:
    /// once now, then every second.
    static void open(engine::Behaviour& owner, const engine::Ref<engine::GameObject>& panel, int& count, int start,
                     const std::function<void()>& tick);
    /// One count: false once the window has closed (`count` below 1); otherwise `count` drops
    /// by one. Either way `text` shows the count.
    static bool tick(int& count, const engine::Ref<engine::ui::Text>& text);
    /// Hides `panel` and stops the repetition.
    static void close(engine::Behaviour& owner, const engine::Ref<engine::GameObject>& panel);
    /// The panel is up and counting.
    static bool counting(const engine::Behaviour& owner);
};

}  // namespace race
