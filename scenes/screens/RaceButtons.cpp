/*
 * Walks the buttons under a root, looks each one's handler name up in a fixed table of controller
 * methods, and adds a listener that calls the match. The name must equal a table entry exactly; a
 * button without a match is skipped and not counted. Each call adds listeners anew, so bind a
 * screen once, after its buttons exist.
 */
#include "scenes/screens/RaceButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "race/RaceFlow.h"

#include <array>
#include <string_view>
#include <utility>

namespace scenes {

namespace {
using Action = void (race::RaceFlow::*)();

constexpr std::array<std::pair<std::string_view, Action>, 6> kHandlers{{
    {"CallPause", &race::RaceFlow::CallPause},
    {"CallGamePlayResume", &race::RaceFlow::CallGamePlayResume},
    {"Restart", &race::RaceFlow::Restart},
    {"GotoHome", &race::RaceFlow::GotoHome},
    {"RestartBike", &race::RaceFlow::RestartBike},
    {"WV_Btn", &race::RaceFlow::WV_Btn},
}};

Action actionFor(std::string_view handler) {
    for (const auto& [name, action] : kHandlers)
        if (name == handler) return action;
    return nullptr;
}
}  // namespace

int bindRaceButtons(engine::GameObject& root, race::RaceFlow& manager) {
    int bound = 0;
    for (auto* button : root.getComponentsInChildren<engine::ui::Button>(true)) {
        const Action action = actionFor(button->handler());
        if (!action) continue;
        // The listener keeps a Ref and tests it at each press, so it does nothing once the Ref is
        // empty.
        button->addListener([target = engine::Ref<race::RaceFlow>(&manager), action] {
            if (target) (target.get()->*action)();
        });
        ++bound;
    }
    return bound;
}

}  // namespace scenes
