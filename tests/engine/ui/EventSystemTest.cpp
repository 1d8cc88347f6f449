/*
 * Drives an EventSystem with pointer events given in screen pixels and checks which controls
 * answer them. The fixture builds one canvas of solid buttons whose listeners append their names
 * to a shared list, so a test compares both the targets and their order in one go. Controls that
 * follow a press or a drag are stood in for by a pad that logs its callbacks per finger. The later
 * tests cover objects that vanish or go inactive during a press, the limit on tracked fingers, and
 * the static lookups that find a button, its text and its place on screen.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using namespace engine::ui;

// A hold-to-use control with a drag trail, as the nitro button and the joystick are made.
class HoldPad : public engine::Behaviour, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    // Callbacks in the order they came, presses with their finger id ("down7"), so a press
    // delivered to the wrong pad or by the wrong finger shows in the comparison.
    std::vector<std::string> events;
    glm::vec2 dragged{0.f};
    void onPointerDown(const PointerEventData& e) override { events.push_back("down" + std::to_string(e.fingerId)); }
    void onPointerUp(const PointerEventData& e) override { events.push_back("up" + std::to_string(e.fingerId)); }
    void onBeginDrag(const PointerEventData&) override { events.push_back("begin"); }
    // Sums the deltas instead of logging each move, so the total must equal the way from the press
    // to the last move, however many moves it took.
    void onDrag(const PointerEventData& e) override { dragged += e.delta; }
    void onEndDrag(const PointerEventData&) override { events.push_back("end"); }
};

class UiEvents : public ::testing::Test {
protected:
    // Declared before the engine, so it is destroyed after it: the listeners hold `this` and write
    // here for as long as their buttons exist.
    std::vector<std::string> clicks;
    engine::Engine engine;
    EventSystem events;
    // Members are initialised in the order they are declared, so the engine already exists when
    // the canvas is made. Keep this below `engine`.
    GameObject& canvas = UiFactory::canvas();

    // A plain solid button that records its clicks, centred at `at` from its parent's
    // bottom-left corner (canvas units are pixels at 1280x720).
    Button& button(const std::string& handler, glm::vec2 at, glm::vec2 size, GameObject* parent = nullptr) {
        // Anchor and pivot both sit at the lower-left corner, so the position given is that corner
        // and half the size comes off the centre: {400, 300} with size {200, 200} starts at {300,
        // 200}.
        GameObject& obj = UiFactory::rect(handler, parent ? *parent : canvas, {0, 0}, at - size * 0.5f, size);
        obj.getComponent<RectTransform>()->setPivot({0, 0});
        obj.addComponent<Image>();
        auto& b = obj.addComponent<Button>();
        b.setHandler(handler);
        // The name is captured by value because the listener lives on long after this call's
        // argument is gone.
        b.addListener([this, handler] { clicks.push_back(handler); });
        return b;
    }
    // Down and up at the same spot with no move between them, the shortest sequence that counts as
    // a click.
    void tap(glm::vec2 at, int finger = 0) {
        events.pointerDown(finger, at);
        events.pointerUp(finger, at);
    }
};

TEST_F(UiEvents, AClickLandsOnTheTopmostButtonOnly) {
    button("Back", {400, 300}, {200, 200});
    button("Front", {400, 300}, {100, 100});  // a later sibling draws over
    Button& parent = button("Parent", {800, 300}, {200, 200});
    // Measured from the parent's corner at (700, 200), so the child is centred on (800, 300) like
    // its parent and spans 760 to 840 across.
    button("Child", {100, 100}, {80, 80}, &parent.gameObject());  // children draw over parents

    tap({400, 300});
    tap({480, 300});  // outside Front, inside Back
    tap({800, 300});
    // Past the child's right edge at 840 but inside the parent's at 900, so the parent gets this
    // one itself.
    tap({870, 300});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back", "Child", "Parent"}));
}

TEST_F(UiEvents, ALaterCanvasSortOrderIsOnTopWhateverTheCreationOrder) {
    GameObject& popup = UiFactory::canvas("Popup", 10);
    button("Under", {640, 360}, {300, 300});
    // Anchored to the middle of its own canvas, which puts it at (640, 360), right over the centre
    // of "Under".
    GameObject& ok = UiFactory::rect("Ok", popup, {0.5f, 0.5f}, {0, 0}, {100, 100});
    ok.addComponent<Image>();
    ok.addComponent<Button>().addListener([this] { clicks.push_back("Ok"); });
    // The popup was created last, so if creation order decided, it would still win this tap. At
    // -10 it must fall below the fixture's canvas, and raising it to 10 again must take effect on
    // the very next tap.
    popup.getComponent<Canvas>()->setSortOrder(-10);
    tap({640, 360});
    popup.getComponent<Canvas>()->setSortOrder(10);
    tap({640, 360});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under", "Ok"}));
}

TEST_F(UiEvents, ANonInteractableButtonIgnoresTheClickAndStillBlocksWhatIsUnder) {
    button("Under", {640, 360}, {300, 300});
    Button& locked = button("Locked", {640, 360}, {100, 100});
    locked.setInteractable(false);
    tap({640, 360});
    EXPECT_TRUE(clicks.empty());
    // Calling the button directly is refused as well, so code that skips the pointer cannot get
    // round the disabled state.
    EXPECT_FALSE(locked.click());
    EXPECT_LT(locked.targetGraphic()->drawColor().r, 1.f);  // shows the disabled tint

    locked.setInteractable(true);
    tap({640, 360});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Locked"}));
}

TEST_F(UiEvents, InactiveObjectsAndGraphicsThatAreNoTargetLetThePointerThrough) {
    button("Under", {640, 360}, {300, 300});
    Button& hidden = button("Hidden", {640, 360}, {100, 100});
    Button& glass = button("Glass", {640, 360}, {100, 100});
    // Two different ways to be passed over, stacked on the same spot: the whole object inactive,
    // and an active graphic that declines raycasts. One tap has to get through both.
    hidden.gameObject().setActive(false);
    glass.getComponent<Image>()->setRaycastTarget(false);
    tap({640, 360});
    // Made a target again first, so that the disabled Image is the only thing left that can let
    // the second tap through.
    glass.getComponent<Image>()->setRaycastTarget(true);
    glass.getComponent<Image>()->setEnabled(false);
    tap({640, 360});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under", "Under"}));
}

TEST_F(UiEvents, AClickNeedsDownAndUpOnTheSameButton) {
    Button& a = button("A", {300, 300}, {100, 100});
    button("B", {600, 300}, {100, 100});
    events.pointerDown(0, {300, 300});
    EXPECT_TRUE(a.isPressed());
    // B sees an up without a down and A a down without an up, so neither may click.
    events.pointerUp(0, {600, 300});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(a.isPressed());  // the press ends wherever the finger is lifted
    events.pointerDown(0, {300, 300});
    events.pointerMove(0, {320, 310});  // a small slide that stays on the button still clicks
    events.pointerUp(0, {320, 310});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(UiEvents, ALabelPassesItsClickToTheButtonBehindIt) {
    Button& b = button("Play", {640, 360}, {300, 90});
    Text& label = UiFactory::text("Label", b.gameObject(), "PLAY", 36);
    // Set explicitly so that the label, which draws over its button, is what the pointer meets
    // first.
    label.setRaycastTarget(true);
    // raycast() reports the topmost graphic that was hit, not the object that will handle the
    // click. The button is found from there by going up through the parents.
    EXPECT_EQ(events.raycast({640, 360}), &label.gameObject());
    tap({640, 360});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(UiEvents, HoldAndDragControlsFollowEachFingerOnItsOwn) {
    GameObject& nitroObj = UiFactory::rect("Nitro", canvas, {0, 0}, {1000, 100}, {150, 150});
    nitroObj.addComponent<Image>();
    auto& nitro = nitroObj.addComponent<HoldPad>();
    GameObject& stickObj = UiFactory::rect("Stick", canvas, {0, 0}, {100, 100}, {200, 200});
    stickObj.addComponent<Image>();
    auto& stick = stickObj.addComponent<HoldPad>();

    // The return value tells the caller that the finger landed on the UI. The last line of this
    // test checks the opposite answer on an empty spot.
    EXPECT_TRUE(events.pointerDown(3, {1075, 175}));
    EXPECT_TRUE(events.pointerDown(7, {200, 200}));
    events.pointerMove(7, {230, 190});
    events.pointerMove(7, {600, 500});  // far outside the pad: the drag stays with it
    events.pointerUp(7, {600, 500});
    EXPECT_TRUE(events.isPointerDown(3));
    // A single pixel of travel is enough for the pad to get its begin callback.
    events.pointerMove(3, {1076, 175});
    events.pointerUp(3, {1076, 175});

    // The up arrives before the end of the drag, so a control must not expect its drag to be over
    // when it is released.
    EXPECT_EQ(stick.events, (std::vector<std::string>{"down7", "begin", "up7", "end"}));
    // From (200, 200) by way of (230, 190) to (600, 500): (30, -10) + (370, 310) = (400, 300). The
    // part outside the pad counts in full.
    EXPECT_EQ(stick.dragged, glm::vec2(400, 300));
    EXPECT_EQ(nitro.events, (std::vector<std::string>{"down3", "begin", "up3", "end"}));
    EXPECT_FALSE(events.pointerDown(1, {640, 650}));  // nothing there: not over the UI
}

TEST_F(UiEvents, AHandlerThatRemovesItsOwnObjectEndsThePressSafely) {
    Button& b = button("Vanish", {640, 360}, {100, 100});
    GameObject* obj = &b.gameObject();
    // Added after the recording listener, so the click is noted before the object goes. Both `b`
    // and `obj` dangle once the tap returns and must not be used below it.
    b.addListener([obj] { engine::destroyImmediate(*obj); });
    GameObject& padObj = UiFactory::rect("Pad", canvas, {0, 0}, {0, 0}, {100, 100});
    padObj.addComponent<Image>();
    auto& pad = padObj.addComponent<HoldPad>();
    tap({640, 360});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Vanish"}));
    events.pointerDown(0, {50, 50});
    // Switched off between down and up: the press is already under way, yet neither the move nor
    // the release may reach the pad.
    padObj.setActive(false);
    events.pointerMove(0, {60, 60});
    events.pointerUp(0, {60, 60});
    EXPECT_EQ(pad.events, (std::vector<std::string>{"down0"}));  // inactive objects hear nothing
}

TEST_F(UiEvents, TenFingersAtOnceAndAnyFingerId) {
    std::vector<std::string> lines;
    engine::LogCapture capture([&](const std::string& l) { lines.push_back(l); });
    // Ids far from zero and seven apart, so they cannot serve as indices into the pointer slots.
    // Nothing is drawn at (1, 1), and a finger takes up a slot all the same.
    for (int i = 0; i < EventSystem::kMaxPointers; ++i) events.pointerDown(1000 + i * 7, {1, 1});
    // One finger more than there are slots: it is dropped and reported with a single log line.
    events.pointerDown(-5, {1, 1});
    EXPECT_FALSE(events.isPointerDown(-5));
    EXPECT_EQ(lines.size(), 1u);
    // Lifting a tracked finger frees its slot, and the id that was just turned away is then
    // accepted, negative or not.
    events.pointerUp(1000, {1, 1});
    events.pointerDown(-5, {1, 1});
    EXPECT_TRUE(events.isPointerDown(-5));
}

TEST_F(UiEvents, AutomationFindsButtonsByHandlerAndReadsTexts) {
    Button& quick = button("QuickRaceClicked", {300, 200}, {300, 90});
    UiFactory::text("Label", quick.gameObject(), "QUICK RACE", 36);
    Button& locked = button("OnlineClicked", {300, 400}, {300, 90});
    locked.setInteractable(false);
    Button& gone = button("GarageClicked", {300, 600}, {300, 90});
    gone.gameObject().setActive(false);

    EXPECT_EQ(EventSystem::findButtonByHandler("QuickRaceClicked"), &quick);
    // A button that exists but could not be tapped is reported like one that does not exist, so a
    // script cannot press what a player could not.
    EXPECT_EQ(EventSystem::findButtonByHandler("OnlineClicked"), nullptr);
    EXPECT_EQ(EventSystem::findButtonByHandler("GarageClicked"), nullptr);
    EXPECT_EQ(EventSystem::findButtonByHandler("NoSuchHandler"), nullptr);
    EXPECT_EQ(EventSystem::textOf(quick.gameObject()), "QUICK RACE");

    // Twice the 1280x720 reference in both directions, so the canvas scale is 2 and the centre
    // (300, 200) lands on pixel (600, 400).
    canvas.getComponent<Canvas>()->setScreenSize(2560, 1440);
    const glm::vec2 at = EventSystem::screenCenterOf(quick.gameObject());
    EXPECT_EQ(at, glm::vec2(600, 400));
    tap(at);
    EXPECT_EQ(clicks, (std::vector<std::string>{"QuickRaceClicked"}));
    GameObject& loose = GameObject::create("Loose");
    // With no canvas above it an object has no place on screen, and (-1, -1) is the answer that
    // says so.
    EXPECT_EQ(EventSystem::screenCenterOf(loose), glm::vec2(-1, -1));
}

}  // namespace
