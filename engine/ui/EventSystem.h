#pragma once
// Routes pointers and typed text to the UI. The app feeds it from the input layer (touches,
// the mouse as finger 0, text input, backspace, return); automation can feed it too.
//
// A pointer event goes to the topmost raycast-target graphic under the pointer, that is the
// last one drawn: canvases by sort order, then parents before children and siblings in
// order. Inactive objects and disabled graphics are skipped; a graphic whose button is not
// interactable still catches the pointer. From that graphic the event climbs to the nearest
// object with an enabled handler for it (a Button behind its label). Down, up, click and drag
// go to the handlers found at pointer down; a click needs the up to land on the same click
// handler. Up to kMaxPointers fingers at once, each by its id (any int).
//
// Pressing anywhere but the focused InputField ends its edit; a click on a field focuses it.
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::ui {

class Button;
class Canvas;
class InputField;

class EventSystem {
public:
    static constexpr int kMaxPointers = 10;

    /// Sets the screen size (px) of every active canvas (the renderer does so each frame).
    void setScreenSize(int width, int height);

    /// A finger (or the mouse, as 0) went down at `px`; true when it landed on the UI.
    bool pointerDown(int fingerId, glm::vec2 px);
    /// The finger moved: drag events for what it pressed.
    void pointerMove(int fingerId, glm::vec2 px);
    /// The finger was lifted at `px`: up, end of drag, and a click when still on its target.
    void pointerUp(int fingerId, glm::vec2 px);
    /// The system took the touch away: up and end of drag, never a click.
    void pointerCancel(int fingerId);
    bool isPointerDown(int fingerId) const;

    /// Typed or pasted text for the focused field.
    void textInput(const std::string& utf8);
    void keyBackspace();
    /// Ends the focused field's edit.
    void keyReturn();
    /// The field being edited, or null (the app shows the on-screen keyboard while set).
    InputField* focusedField() const;
    /// Focuses `field` (null: none), ending the previous field's edit.
    void setFocus(InputField* field);

    /// The object of the topmost raycast-target graphic under `px`, or null.
    GameObject* raycast(glm::vec2 px);

    // Automation helpers.
    /// The first active, interactable button whose handler is `name`, in creation order.
    static Button* findButtonByHandler(const std::string& name);
    /// The centre of the object's rect on screen, px; (-1, -1) when it is not under a canvas.
    static glm::vec2 screenCenterOf(GameObject& obj);
    /// The text an object shows: its InputField's, its Text's, or the first active Text below it.
    static std::string textOf(GameObject& obj);

private:
    struct Pointer {
        int id = 0;
        bool down = false;
        bool dragging = false;
        glm::vec2 position{0.f}, pressPosition{0.f};
        Ref<GameObject> upTarget, clickTarget, dragTarget;
    };
    Pointer* find(int fingerId);
    Pointer* acquire(int fingerId);
    void release(Pointer& p, glm::vec2 px, bool allowClick);
    void endEditUnlessOn(GameObject* hit);

    std::array<Pointer, kMaxPointers> pointers_{};
    std::vector<Canvas*> canvases_;
    Ref<InputField> focused_;
};

}  // namespace engine::ui
