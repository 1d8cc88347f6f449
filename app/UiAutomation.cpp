/*
 * Lets automation work the UI by name and read it back. A tap command finds its target, takes the
 * target's centre on screen and injects a touch there, then lets frames pass so the input is
 * played out before the script goes on. The text reader and the panel list only look at the scenes
 * and change nothing.
 */
#include "app/UiAutomation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
// A tap: finger 0 goes down this frame and up the next, at `px`.
std::string tapAt(glm::vec2 px, const std::string& what) {
    // A negative coordinate ends the command with an error before any touch is injected; 0 still
    // counts as on screen.
    if (px.x < 0 || px.y < 0) return what + " is not on screen";
    auto& input = engine::Engine::current().input();
    input.injectTouch(0, engine::TouchPhase::Began, px);
    input.injectTouch(0, engine::TouchPhase::Ended, px);
    return {};
}

// What a finger at the button's centre would touch: the button itself (or a part of it), not
// a splash, loading screen or panel drawn over it.
std::string coverOf(engine::GameObject& button) {
    engine::GameObject* hit = engine::Engine::current().ui().raycast(engine::ui::EventSystem::screenCenterOf(button));
    // The ray may hit a child such as the button's label, so the walk climbs from the hit through
    // its parents. Meeting the button means it is free; running out of parents means something
    // else is on top.
    for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &button) return {};
    return hit ? hit->name() : "nothing";
}

bool isPanelName(const std::string& name) {
    // Matching is by case and anywhere in the name: "pausePanel" counts, "PANEL" does not.
    return name.find("Panel") != std::string::npos || name.find("panel") != std::string::npos ||
           name.find("prompt") != std::string::npos;
}

void collectPanels(const engine::Scene& scene, nlohmann::json& out) {
    for (const auto& o : scene.objects())
        if (o->activeInHierarchy() && isPanelName(o->name()) && o->getComponentInParent<engine::ui::Canvas>())
            out.push_back(o->name());
}
}  // namespace

void registerUiAutomation(Automation& a) {
    // The lambda keeps a reference to the Automation it is registered with, so that object must
    // stay in place while the command can run.
    a.addCommand("press", [&a](const Automation::Args& args) -> std::string {
        if (args.size() != 1) return "usage: press HANDLER";
        engine::ui::Button* b = engine::ui::EventSystem::findButtonByHandler(args[0]);
        if (!b) return "no active, interactable button for " + args[0];
        if (const std::string cover = coverOf(b->gameObject()); !cover.empty())
            return "the button for " + args[0] + " is covered by " + cover + " where it would be tapped";
        const std::string error = tapAt(engine::ui::EventSystem::screenCenterOf(b->gameObject()), args[0]);
        // Two frames cover the finger going down and coming up; a failed tap waits for none.
        if (error.empty()) a.letFramesPass(2);
        return error;
    });
    a.addCommand("click", [&a](const Automation::Args& args) -> std::string {
        if (args.size() != 1) return "usage: click NAME";
        engine::GameObject* obj = engine::GameObject::find(args[0]);
        if (!obj) return "no active object " + args[0];
        // Unlike press, nothing checks for a cover here: an empty result says the tap was sent,
        // not that this object took it.
        const std::string error = tapAt(engine::ui::EventSystem::screenCenterOf(*obj), args[0]);
        if (error.empty()) a.letFramesPass(2);
        return error;
    });
    a.setTextReader([](const std::string& name) -> std::optional<std::string> {
        engine::GameObject* obj = engine::GameObject::find(name);
        // No value means there is nothing to read, which differs from a text that is empty.
        if (!obj || (!obj->getComponent<engine::ui::Text>() && !obj->getComponent<engine::ui::InputField>()))
            return std::nullopt;
        return engine::ui::EventSystem::textOf(*obj);
    });
    a.addStateField("panels", [] {
        nlohmann::json panels = nlohmann::json::array();
        auto& e = engine::Engine::current();
        collectPanels(e.persistentScene(), panels);
        collectPanels(e.activeScene(), panels);
        return panels;
    });
}

}  // namespace app
