/*
 * Fills the garage panel with its controls and builds a separate 3D stage for the bicycle, all
 * tied together by one SelectionManager on the panel. The builders store their widgets in the
 * manager's fields, and the buttons call its methods. The service bar is the exception, going to
 * the menu script. The panel's service and race buttons and the canvas's backdrop objects are
 * looked up by name at the end, so they must exist before buildGaragePanel() is called.
 */
#include "scenes/screens/GaragePanel.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/CycleList.h"
#include "frontend/SelectionManager.h"
#include "frontend/startScript.h"
#include "scenes/prefabs/BicycleModels.h"
#include "scenes/screens/MenuWidgets.h"

#include <array>
#include <cmath>

namespace scenes {

namespace {
using engine::GameObject;
using frontend::SelectionManager;
using namespace engine::ui;
namespace st = engine::ui::style;

const glm::vec2 kCentre{0.5f, 0.5f};
constexpr float kStandX = -250.f;       // where the bicycle on show stands on the canvas
constexpr float kStageFov = 40.f;       // the stage camera's vertical field of view, degrees
constexpr float kStageDistance = 4.4f;  // from the stage camera to the turntable's axis, m

// For handlers that take no argument. `handler` names the button object, while `fn` is the method
// a click calls.
Button& garageButton(GameObject& parent, SelectionManager& garage, const char* handler, void (SelectionManager::*fn)(),
                     const char* label, glm::vec2 at, glm::vec2 size, ButtonLook look = ButtonLook::Primary) {
    Button& b = UiFactory::button(parent, handler, label, kCentre, at, size, look);
    engine::Ref<SelectionManager> owner = &garage;
    b.addListener([owner, fn] {
        if (owner) ((*owner).*fn)();
    });
    return b;
}

// Like garageButton(), but for handlers that are told which button was pressed: the listener
// passes the button's own object. It therefore holds two Refs and does nothing unless both are
// still set.
Button& upgradeButton(GameObject& parent, SelectionManager& garage, const char* handler,
                      void (SelectionManager::*fn)(GameObject*), glm::vec2 at) {
    Button& b = UiFactory::button(parent, handler, "0", kCentre, at, {170.f, 56.f});
    engine::Ref<SelectionManager> owner = &garage;
    engine::Ref<GameObject> self = &b.gameObject();
    b.addListener([owner, self, fn] {
        if (owner && self) ((*owner).*fn)(self.get());
    });
    // A gold disc with a dollar sign at the button's left end. The offset of -6 makes it stick out
    // 6 units past the edge, and it covers the first 28 units of the button. The disc takes no
    // touches, so it does not block the button beneath it.
    GameObject& cash = UiFactory::rect("cash", b.gameObject(), {0.f, 0.5f}, {-6.f, 0.f}, {34.f, 34.f});
    UiFactory::image(cash, st::kGold, BuiltinSprite::Circle).setRaycastTarget(false);
    Text& sign = UiFactory::text("Sign", cash, "$", 18.f, FontStyle::Bold, TextAnchor::MiddleCenter);
    sign.setColor(st::rgb(0x16215E));
    return b;
}

// Relies on the button having a child named "Label" with a Text on it. Neither lookup is checked,
// so use it only on buttons whose factory creates that child.
Text& labelOf(Button& b) { return *b.transform().find("Label")->gameObject().getComponent<Text>(); }

// One upgrade track as data. The last three members are pointers to members of SelectionManager:
// the method its button calls, and the fields in which its bar and its price text are to be
// stored. A new track needs a row here and matching members there.
struct TrackRow {
    const char* title;
    const char* handler;
    void (SelectionManager::*fn)(GameObject*);
    engine::Ref<Image> SelectionManager::*bar;
    engine::Ref<Text> SelectionManager::*text;
};

void buildUpgrades(GameObject& garage, SelectionManager& s) {
    GameObject& box = UiFactory::panel("UpgradeBox", garage, kCentre, {370.f, 10.f}, {470.f, 400.f});
    UiFactory::panelHeader(box, "UPGRADES");
    const std::array<TrackRow, 4> rows{{
        {"ACCELERATION", "UpgrdeAcc", &SelectionManager::UpgrdeAcc, &SelectionManager::accImage,
         &SelectionManager::accText},
        {"BRAKE", "UpgradeBrake", &SelectionManager::UpgradeBrake, &SelectionManager::brakeImage,
         &SelectionManager::brakeText},
        {"CHAIN", "UpgradeChain", &SelectionManager::UpgradeChain, &SelectionManager::chainImage,
         &SelectionManager::chainText},
        {"TIRE", "UpgradeTire", &SelectionManager::UpgradeTire, &SelectionManager::tireImage,
         &SelectionManager::tireText},
    }};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows are 78 units apart, counted down from 95: 95, 17, -61 and -139. The lowest bar ends
        // at -161, inside the box, whose bottom edge is at -200. A fifth row would be centred at
        // -217 and fall outside.
        const float y = 95.f - 78.f * static_cast<float>(i);
        const TrackRow& r = rows[i];
        menu::line(std::string(r.handler) + "Title", box, r.title, 22.f, kCentre, {-95.f, y + 14.f}, {240.f, 30.f},
                   TextAnchor::MiddleLeft);
        // Reads as s.*(r.bar), since the plain dot binds tighter than `.*`: the row says which
        // field, and `s` is the object that holds it.
        s.*r.bar = &UiFactory::bar(std::string(r.handler) + "Bar", box, kCentre, {-95.f, y - 14.f}, {240.f, 16.f},
                                   st::kGood, FillMethod::Horizontal, 0.f);
        Button& b = upgradeButton(box, s, r.handler, r.fn, {125.f, y});
        // The button's own label doubles as the track's text field, so writing to that field
        // replaces the "0" on the button.
        s.*r.text = &labelOf(b);
    }
}

void buildBrowsing(GameObject& garage, SelectionManager& s) {
    // The arrows stand 300 units to either side of the stand, at -550 and 50. The right one ends
    // at 90, clear of the upgrade box, which begins at 135. The label is empty because the arrow
    // is a separate, larger text.
    Button& left = garageButton(garage, s, "LeftBtn", &SelectionManager::LeftBtn, "", {kStandX - 300.f, 20.f},
                                {80.f, 80.f}, ButtonLook::Secondary);
    UiFactory::text("Image (1)", left.gameObject(), "<", 44.f, FontStyle::Bold, TextAnchor::MiddleCenter);
    s.leftButtonImage = &left.gameObject();
    Button& right = garageButton(garage, s, "RightBtn", &SelectionManager::RightBtn, "", {kStandX + 300.f, 20.f},
                                 {80.f, 80.f}, ButtonLook::Secondary);
    UiFactory::text("Image", right.gameObject(), ">", 44.f, FontStyle::Bold, TextAnchor::MiddleCenter);
    s.rightButtonImage = &right.gameObject();

    // Centred on the stand, so it lies over the bicycle; moving kStandX moves the lock, the unlock
    // button, the arrows, the service bar and the stage camera together.
    GameObject& lock = UiFactory::rect("lockImage", garage, kCentre, {kStandX, 40.f}, {120.f, 120.f});
    UiFactory::image(lock, st::rgb(0x0A1240, 0.8f), BuiltinSprite::Circle).setRaycastTarget(false);
    UiFactory::text("Caption", lock, "LOCKED", 22.f, FontStyle::Bold, TextAnchor::MiddleCenter);
    s.lockImage = &lock;
    Button& unlock = garageButton(garage, s, "UnlockCycleModel", &SelectionManager::UnlockCycleModel, "0",
                                  {kStandX, -140.f}, {260.f, 70.f});
    s.unlockBtn = &unlock;
}

// The stage the bicycle turns on, seen by its own camera; hidden until the garage shows.
void buildStage(SelectionManager& s) {
    GameObject& stage = GameObject::create("GarageStage");
    auto& cam = GameObject::create("GarageCamera", &stage.transform());
    auto& camera = cam.addComponent<engine::Camera>();
    camera.clearMode = engine::Camera::ClearMode::SolidColor;
    camera.backgroundColor = st::rgb(0x0B1238);
    camera.fieldOfView = kStageFov;
    // The camera looks straight down its own axis, beside the turntable, so that the bicycle
    // lands under the stand's place on the canvas (720 canvas units high on a wide screen).
    const float across = kStandX * 2.f / 720.f * kStageDistance * std::tan(glm::radians(kStageFov * 0.5f));
    // Half the view's height at 4.4 m is 4.4 * tan(20°), about 1.60 m, and matches 360 canvas
    // units. The stand's 250 units therefore become about 1.11 m, so `across` is about -1.11.
    // Camera and target share this x, which keeps the view from turning towards the table and
    // undoing the shift.
    cam.transform().setPosition({across, 1.35f, kStageDistance});
    cam.transform().lookAt({across, 0.55f, 0.f});
    auto& light = GameObject::create("GarageLight", &stage.transform());
    light.addComponent<engine::Light>().intensity = 1.1f;
    light.transform().setEulerAngles({45.f, -30.f, 0.f});
    auto& table = GameObject::create("Turntable", &stage.transform());
    table.addComponent<engine::MeshRenderer>(engine::MeshFactory::cylinder(1.35f, 0.08f, 40),
                                             lookMaterial(st::rgb(0x2A3470), "Turntable"));
    // Half of the 0.08 given to the cylinder, which brings the top of a centred cylinder level
    // with spawnPoint at the stage's origin.
    table.transform().setLocalPosition({0.f, -0.04f, 0.f});
    auto& spawn = GameObject::create("spawnPoint", &stage.transform());
    // Turned 60 degrees about the vertical, so that what takes its rotation from here is seen at
    // an angle.
    spawn.transform().setEulerAngles({0.f, 60.f, 0.f});
    s.toParent = &stage;
    s.spawnPoint = &spawn;
    s.stage = &stage;
    // Comes last, once the camera, light, table and spawn point are in place; as children of the
    // stage they are switched off with it.
    stage.setActive(false);
}
}  // namespace

void buildGaragePanel(GameObject& garage, frontend::startScript& menu) {
    // Has to come first: the builders below write into its fields and give their buttons a Ref to
    // it.
    auto& s = garage.addComponent<SelectionManager>();
    s.listOfCycles = &buildCycleList();
    buildStage(s);
    buildBrowsing(garage, s);
    buildUpgrades(garage, s);
    // Belongs to the menu script, not the SelectionManager, and starts full where the upgrade bars
    // start empty.
    menu.CurrentServiceimageBar = &UiFactory::bar("CurrentServiceimageBar", garage, kCentre, {kStandX, -205.f},
                                                  {380.f, 20.f}, st::kGood, FillMethod::Horizontal, 1.f);
    // Without a child of this name the field keeps its earlier value; the race button below is
    // handled the same way.
    if (engine::Transform* t = garage.transform().find("OpenServiceFromStore")) s.service_btn = &t->gameObject();
    if (engine::Transform* t = garage.transform().find("RaceClicked")) s.race_btn = &t->gameObject();
    // The backdrop objects are siblings of the panel, so the search goes through its parent. Names
    // that are not found are skipped, so `backdrop` may end up with fewer than two entries.
    if (engine::Transform* canvas = garage.transform().parent())
        for (const char* name : {"Backdrop", "Glow"})
            if (engine::Transform* t = canvas->find(name)) s.backdrop.emplace_back(&t->gameObject());
}

}  // namespace scenes
