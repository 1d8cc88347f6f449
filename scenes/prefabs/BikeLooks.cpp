#include "scenes/prefabs/BikeLooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <memory>

namespace scenes {

namespace {
using engine::MeshFactory;

struct Parts {
    std::shared_ptr<engine::Mesh> tube = MeshFactory::box({0.06f, 0.06f, 1.f});
    std::shared_ptr<engine::Mesh> tyre = MeshFactory::torus(0.31f, 0.035f, 20, 6);
    std::shared_ptr<engine::Mesh> hub = MeshFactory::cylinder(0.05f, 0.1f, 8);
    std::shared_ptr<engine::Mesh> saddle = MeshFactory::box({0.1f, 0.05f, 0.26f});
    std::shared_ptr<engine::Material> rubber = engine::makeMaterial({0.1f, 0.1f, 0.11f, 1.f}, true, "Tyre");
    std::shared_ptr<engine::Material> metal = engine::makeMaterial({0.75f, 0.76f, 0.8f, 1.f}, true, "Metal");
};

// Shared by every bicycle of a run: one mesh and material each, so the field draws in a few batches.
const Parts& parts() {
    static const Parts p;
    return p;
}

void piece(engine::GameObject& bike, const char* name, const std::shared_ptr<engine::Mesh>& mesh,
           const std::shared_ptr<engine::Material>& m, glm::vec3 pos, glm::vec3 euler, glm::vec3 scale = glm::vec3(1)) {
    auto& o = engine::GameObject::create(name, &bike.transform());
    o.addComponent<engine::MeshRenderer>(mesh, m);
    o.transform().setLocalPosition(pos);
    o.transform().setLocalEulerAngles(euler);
    o.transform().setLocalScale(scale);
}
}  // namespace

glm::vec4 opponentColour(int n) {
    static const std::array<glm::vec4, 8> colours{{{0.95f, 0.3f, 0.2f, 1},
                                                   {0.2f, 0.5f, 0.95f, 1},
                                                   {0.25f, 0.8f, 0.35f, 1},
                                                   {0.98f, 0.82f, 0.2f, 1},
                                                   {0.62f, 0.35f, 0.9f, 1},
                                                   {1.f, 0.55f, 0.15f, 1},
                                                   {0.2f, 0.8f, 0.8f, 1},
                                                   {0.25f, 0.25f, 0.3f, 1}}};
    return colours[static_cast<std::size_t>((n - 1 + 8) % 8)];
}

void dressBicycle(engine::GameObject& bike, const glm::vec4& colour) {
    const Parts& p = parts();
    auto paint = engine::makeMaterial(colour, true, "Paint");
    engine::Transform& root = bike.transform();
    // The wheel meshes turn with their wheels: the tyres hang on them.
    for (const char* path :
         {"wheels/coll_front_wheel/bicycle_wheel_front", "wheels/coll_rear_wheel/bicycle_wheel_rear"})
        if (engine::Transform* wheel = root.find(path)) {
            piece(wheel->gameObject(), "Tyre", p.tyre, p.rubber, {0, 0, 0}, {0, 0, 90});
            piece(wheel->gameObject(), "Hub", p.hub, p.metal, {0, 0, 0}, {0, 0, 90});
        }
    engine::Transform* frameT = root.find("bicycle_fullSusp_body");
    if (!frameT) return;
    engine::GameObject& frame = frameT->gameObject();
    // Tubes in the frame's space (0.75 m above the contacts).
    piece(frame, "DownTube", p.tube, paint, {0, -0.2f, 0.15f}, {-35, 0, 0}, {1, 1, 0.75f});
    piece(frame, "TopTube", p.tube, paint, {0, 0.11f, 0.02f}, {-4, 0, 0}, {1, 1, 0.62f});
    piece(frame, "SeatTube", p.tube, paint, {0, -0.13f, -0.2f}, {-72, 0, 0}, {1, 1, 0.62f});
    if (engine::Transform* saddle = root.find("bicycle_fullSusp_body/saddle"))
        piece(saddle->gameObject(), "Saddle", p.saddle, p.rubber, {0, 0, 0}, {0, 0, 0});
    if (engine::Transform* arm = root.find("bicycle_fullSusp_body/pendulum_hidden/pendulum"))
        piece(arm->gameObject(), "ChainStay", p.tube, paint, {0, -0.08f, -0.22f}, {-8, 0, 0}, {1, 1, 0.5f});
    if (engine::Transform* fork = root.find("bicycle_fullSusp_body/fork"))
        piece(fork->gameObject(), "ForkLegs", p.tube, p.metal, {0, -0.1f, 0.0f}, {-72, 0, 0}, {0.8f, 0.8f, 0.55f});
    // The bar and the crank turn as the bicycle is ridden: their meshes hang on them.
    if (engine::Transform* bar = root.find("bicycle_fullSusp_body/handlebar"))
        piece(bar->gameObject(), "Bar", p.tube, p.metal, {0, 0, 0}, {0, 90, 0}, {1, 1, 0.5f});
    if (engine::Transform* crank = root.find("bicycle_fullSusp_body/crank")) {
        piece(crank->gameObject(), "CrankArm", p.tube, p.metal, {0, 0, 0}, {0, 0, 0}, {0.6f, 0.6f, 0.34f});
        for (const char* pedal : {"pedal_left", "pedal_right"})
            if (engine::Transform* t = crank->find(pedal))
                piece(t->gameObject(), "Pedal", p.saddle, p.rubber, {0, 0, 0}, {0, 0, 0}, {0.9f, 0.6f, 0.4f});
    }
    paintBicycle(bike, colour);  // a rider wearing the bicycle's colour ("Paint") takes it too
}

void paintBicycle(engine::GameObject& bike, const glm::vec4& colour) {
    std::vector<engine::Renderer*> renderers;  // the bicycle's meshes and the rider's skin
    bike.getComponentsInChildren<engine::Renderer>(renderers, true);
    for (auto* r : renderers)
        if (auto m = r->sharedMaterial(); m && m->name() == "Paint") m->color = colour;
}

}  // namespace scenes
