#pragma once
// The controls page of the settings (desktop): each action's key and pad button, rebound by
// pressing its button and then the key or pad button wanted. While it listens, Backspace
// unbinds and Escape keeps what was there; a key that always keeps its own meaning (the arrows,
// X, B, R, F/V, E/Q, Escape, Return, F3, F11) is refused with a word and it listens on. RESET puts
// every action back to its default. Bindings live in the profile (shell/ControlBindings).
#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
}

namespace engine::ui {
class Text;
}

namespace frontend {

class MenuControls : public engine::Behaviour {
public:
    static constexpr auto kActions = static_cast<std::size_t>(engine::Action::Count);
    static constexpr const char* kAlwaysNote = "The arrows, X, B, R, F/V and E/Q always work too.";

    std::array<engine::Ref<engine::ui::Text>, kActions> keyTexts, padTexts;
    engine::Ref<engine::GameObject> listening;    // covers the page while it waits for a press
    engine::Ref<engine::ui::Text> listeningText;  // what it waits for, or why a key was refused
    engine::Ref<engine::ui::Text> noticeText;     // under the rows: the keys that always work

    /// "PEDAL LEFT", "LEAN FORWARD", ...
    static std::string actionLabel(engine::Action action);

    void start() override;
    void update() override;

    void ListenKey(engine::Action action);
    void ListenPad(engine::Action action);
    void ResetControls();
    /// The action being rebound, or Action::Count when none is.
    engine::Action listeningFor() const { return action_; }

private:
    void listen(engine::Action action, bool pad);
    void stopListening();
    void takeKey(const engine::Input& in);
    void takePad(const engine::Input& in);
    void bind(engine::Binding binding);
    void showBindings();

    engine::Action action_ = engine::Action::Count;
    bool pad_ = false;
};

}  // namespace frontend
