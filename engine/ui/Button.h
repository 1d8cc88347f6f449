#pragma once
// A clickable control. A click (pointer down and up on it) raises onClick when the button
// is interactable and its object active. While pressed, and while not interactable, the
// target graphic (by default the Image on the same object) and, with tintChildren, every
// graphic below it take the pressed or disabled tint. A button that is not interactable
// still catches the pointer, so nothing under it is clicked.
// `handler` names the game handler the button calls ("QuickRaceClicked"); automation finds
// buttons by it.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

class Graphic;

class Button final : public Behaviour, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    Button() = default;
    /// A copy (instantiate) keeps the settings but starts with no listeners and no target
    /// of its own (it tints the copy's Image).
    Button(const Button& o);

    /// Raised on every accepted click. Subscribers hold the returned Subscription.
    Event<> onClick;
    /// Subscribes `fn` for the button's lifetime (scene builders that keep no token).
    void addListener(std::function<void()> fn);
    void removeAllListeners();

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool isPressed() const { return pressed_; }
    const std::string& handler() const { return handler_; }
    void setHandler(std::string name) { handler_ = std::move(name); }

    /// The graphic that shows the state; null: the Image on this object.
    void setTargetGraphic(Graphic* g);
    Graphic* targetGraphic() const;
    bool tintChildren() const { return tintChildren_; }
    void setTintChildren(bool on) {
        tintChildren_ = on;
        applyTint();
    }
    void setTints(const glm::vec4& normal, const glm::vec4& pressed, const glm::vec4& disabled);

    /// Raises onClick as a click would (when interactable and active); true if it did.
    bool click();

    void onEnable() override { applyTint(); }
    void onDisable() override;
    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onPointerClick(const PointerEventData& e) override;

private:
    void applyTint();
    glm::vec4 currentTint() const;

    std::string handler_;
    bool interactable_ = true;
    bool pressed_ = false;
    bool tintChildren_ = true;
    glm::vec4 normalTint_{1.f};
    glm::vec4 pressedTint_{0.78f, 0.78f, 0.78f, 1.f};
    glm::vec4 disabledTint_{0.55f, 0.55f, 0.6f, 0.75f};
    Ref<Graphic> target_;
    std::vector<Subscription> listeners_;
};

}  // namespace engine::ui
