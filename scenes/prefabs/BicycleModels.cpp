/*
 * Holds the colours and shapes of the garage bicycles and the materials opponents are dressed
 * from. A model index picks one constant BicycleModel; buildBicycleModel lays out the bare child
 * objects for it, lets dressBicycle hang the meshes on them by path, and buildCycleList stores one
 * such copy per index. The palette and outfit functions stand apart from the models and go through
 * lookMaterial.
 */
#include "scenes/prefabs/BicycleModels.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Style.h"
#include "frontend/CycleList.h"

#include <algorithm>
#include <array>
#include <map>

namespace scenes {

namespace {
namespace st = engine::ui::style;

// The five colours fill BicycleColours in its declared order: paint, accent, rim, tyre, metal.
// Fields of the shape not set here keep their defaults, so the top tube stays level at 0.11 front
// and rear.
BicycleModel road() {
    BicycleModel m{"Road", {}, {}};
    m.colours = {st::rgb(0xD8342E), st::rgb(0xF4F4F6), st::rgb(0xC9CDD6), st::rgb(0x1A1A1C), st::rgb(0xC0C4CC)};
    m.shape.tube = 0.045f;
    m.shape.tubeDepth = 0.045f;
    m.shape.tyre = 0.022f;
    m.shape.barWidth = 0.42f;
    return m;
}

// The top tube drops 0.14 towards the saddle, from 0.12 at the front to -0.02.
BicycleModel mountain() {
    BicycleModel m{"Mountain", {}, {}};
    m.colours = {st::rgb(0x2E9E55), st::rgb(0xFF8A1C), st::rgb(0x202226), st::rgb(0x3A332C), st::rgb(0x4A4E57)};
    m.shape.tube = 0.075f;
    m.shape.tubeDepth = 0.075f;
    m.shape.tyre = 0.055f;
    m.shape.topFront = 0.12f;
    m.shape.topRear = -0.02f;
    m.shape.barWidth = 0.68f;
    m.shape.forkLeg = 0.07f;
    return m;
}

// barRise lifts the bar 0.18 above the handlebar object; the stem is drawn up to meet it.
BicycleModel bmx() {
    BicycleModel m{"BMX", {}, {}};
    m.colours = {st::rgb(0x2A7DE1), st::rgb(0xFFD23F), st::rgb(0xFFD23F), st::rgb(0x222222), st::rgb(0xD9DCE2)};
    m.shape.tube = 0.06f;
    m.shape.tubeDepth = 0.06f;
    m.shape.tyre = 0.045f;
    m.shape.topFront = 0.02f;
    m.shape.topRear = -0.12f;
    m.shape.barWidth = 0.6f;
    m.shape.barRise = 0.18f;
    return m;
}

// Tubes 0.1 deep but 0.045 wide: the depth lies in the frame's side plane, so they look slim from
// the front.
BicycleModel topModel() {
    BicycleModel m{"Top", {}, {}};
    m.colours = {st::rgb(0x1C1D24), st::rgb(0xE0B040), st::rgb(0x30323A), st::rgb(0x111111), st::rgb(0xE0B040)};
    m.shape.tube = 0.045f;
    m.shape.tubeDepth = 0.1f;
    m.shape.tyre = 0.024f;
    m.shape.discWheels = true;
    m.shape.topFront = 0.13f;
    m.shape.topRear = 0.06f;
    m.shape.barWidth = 0.4f;
    return m;
}

engine::GameObject& child(engine::Transform& parent, const char* name, glm::vec3 at) {
    engine::GameObject& o = engine::GameObject::create(name, &parent);
    o.transform().setLocalPosition(at);
    return o;
}
}  // namespace

// The order of the array is the meaning of the index, and the clamp sends -1 to the road bike and
// 9 to the top model. Raising kBicycleModels without adding an entry still compiles, but leaves a
// model with a null name that buildBicycleModel would put into a string.
const BicycleModel& bicycleModel(int index) {
    static const std::array<BicycleModel, kBicycleModels> models{road(), mountain(), bmx(), topModel()};
    return models[static_cast<std::size_t>(std::clamp(index, 0, kBicycleModels - 1))];
}

engine::GameObject& buildBicycleModel(int index, engine::Transform* parent) {
    const BicycleModel& model = bicycleModel(index);
    engine::GameObject& root = engine::GameObject::create(std::string("Cycle_") + model.name, parent);
    engine::Transform& wheels = child(root.transform(), "wheels", glm::vec3(0.f)).transform();
    // Axles at height 0.34 and 0.55 fore and aft match the frame's own joints: the frame stands at
    // 0.75 and its rear axle is 0.41 below that.
    child(child(wheels, "coll_front_wheel", {0.f, 0.34f, 0.55f}).transform(), "bicycle_wheel_front", glm::vec3(0.f));
    child(child(wheels, "coll_rear_wheel", {0.f, 0.34f, -0.55f}).transform(), "bicycle_wheel_rear", glm::vec3(0.f));
    engine::Transform& frame = child(root.transform(), "bicycle_fullSusp_body", {0.f, 0.75f, 0.f}).transform();
    child(child(frame, "pendulum_hidden", {0.f, -0.3f, -0.1f}).transform(), "pendulum", glm::vec3(0.f));
    child(frame, "fork", {0.f, -0.1f, 0.5f});
    child(frame, "handlebar", {0.f, 0.3f, 0.45f});
    child(frame, "saddle", {0.f, 0.21f, -0.28f});
    engine::Transform& crank = child(frame, "crank", {0.f, -0.42f, 0.f}).transform();
    child(crank, "pedal_left", {-0.12f, 0.f, 0.17f});
    child(crank, "pedal_right", {0.12f, 0.f, -0.17f});
    // The children must exist by now, because dressing looks them up by path and skips those it
    // doesn't find.
    dressBicycle(root, model.colours, model.shape);
    // Dressing builds a rider too, and with no char_anim_Enemy here it lands under the frame. A
    // display copy has none, so it is taken off again.
    if (engine::Transform* rider = frame.find("Cyclist_Man_Character")) engine::destroyImmediate(rider->gameObject());
    return root;
}

frontend::CycleList& buildCycleList() {
    engine::GameObject& holder = engine::GameObject::create("CycleList");
    auto& list = holder.addComponent<frontend::CycleList>();
    for (int i = 0; i < kBicycleModels; ++i) {
        // Pushed in index order, so Cycles[i] is the template of bicycleModel(i).
        engine::GameObject& model = buildBicycleModel(i, &holder.transform());
        model.setActive(false);
        list.Cycles.emplace_back(&model);
    }
    return list;
}

std::vector<std::shared_ptr<engine::Material>> bicyclePalette() {
    std::vector<std::shared_ptr<engine::Material>> palette;
    // opponentColour counts from 1, so entry n - 1 holds opponent n's colour; a ninth entry would
    // repeat the first.
    for (int n = 1; n <= 8; ++n) palette.push_back(lookMaterial(opponentColour(n), "Palette" + std::to_string(n)));
    return palette;
}

std::shared_ptr<engine::Material> outfitMaterial(const std::string& name) {
    static const std::map<std::string, glm::vec4> colours{{"red", st::rgb(0xC8302A)},    {"blue", st::rgb(0x2A5BD8)},
                                                          {"green", st::rgb(0x2E9E45)},  {"yellow", st::rgb(0xF0C419)},
                                                          {"purple", st::rgb(0x7B3FC4)}, {"orange", st::rgb(0xF07A1A)},
                                                          {"teal", st::rgb(0x1AA6A0)},   {"black", st::rgb(0x202128)}};
    const std::string prefix = "outfit_";
    // The suffix is 7 characters long, and the size test asks for something in front of it.
    // "outfit_red_helmet" loses the prefix to give "red_helmet", then the suffix to give "red".
    const bool helmet = name.size() > 7 && name.ends_with("_helmet");
    std::string colour = name.starts_with(prefix) ? name.substr(prefix.size()) : name;
    if (helmet) colour = colour.substr(0, colour.size() - 7);
    const auto it = colours.find(colour);
    // An unknown colour becomes mid grey, 0.5; as a helmet it is then lightened to 0.5 * 0.55 +
    // 0.45 = 0.725.
    glm::vec4 c = it != colours.end() ? it->second : glm::vec4(0.5f, 0.5f, 0.5f, 1.f);
    // A helmet and the gear drawn with it are the outfit's colour lightened towards white.
    if (helmet) c = glm::mix(c, glm::vec4(1.f), 0.45f);
    // The material carries the full name asked for, not the bare colour, so suit and helmet stay
    // distinct by name.
    return lookMaterial(c, name);
}

}  // namespace scenes
