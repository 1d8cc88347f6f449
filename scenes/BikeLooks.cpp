/*
 * Builds a bicycle and its rider out of primitive meshes hung as children on a body the caller
 * supplies. The meshes and the tyre, metal and skin materials are made once and shared, while the
 * paint is made anew for each bicycle from the colour passed in. Positions are in the body's local
 * space, with y up and the front wheel at positive z. Dressing the same body twice would add a
 * second set of parts.
 */
#include "scenes/BikeLooks.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <memory>

namespace scenes {

namespace {
using engine::MeshFactory;

// The tube is 1 m long on z, so a piece's z scale is its length in metres and one mesh serves the
// frame, fork and handlebar.
struct Parts {
    std::shared_ptr<engine::Mesh> tube = MeshFactory::box({0.06f, 0.06f, 1.f});
    std::shared_ptr<engine::Mesh> tyre = MeshFactory::torus(0.31f, 0.035f, 20, 6);
    std::shared_ptr<engine::Mesh> hub = MeshFactory::cylinder(0.05f, 0.1f, 8);
    std::shared_ptr<engine::Mesh> saddle = MeshFactory::box({0.1f, 0.05f, 0.26f});
    std::shared_ptr<engine::Mesh> rider = MeshFactory::capsule(0.16f, 0.75f, 8);
    std::shared_ptr<engine::Mesh> head = MeshFactory::sphere(0.13f, 10, 6);
    std::shared_ptr<engine::Material> rubber = engine::makeMaterial({0.1f, 0.1f, 0.11f, 1.f}, true, "Tyre");
    std::shared_ptr<engine::Material> metal = engine::makeMaterial({0.75f, 0.76f, 0.8f, 1.f}, true, "Metal");
    std::shared_ptr<engine::Material> skin = engine::makeMaterial({0.93f, 0.74f, 0.6f, 1.f}, true, "Skin");
};

// Shared by every bicycle of a run: one mesh and material each, so the field draws in a few batches.
const Parts& parts() {
    // A function-local static is built on the first call, not at program start, so the mesh and
    // material factories are not run before main.
    static const Parts p;
    return p;
}

// Hangs one part on the bicycle. The scale acts along the mesh's own axes before the rotation, so
// stretching z lengthens a tube whichever way it is turned.
void piece(engine::GameObject& bike, const char* name, const std::shared_ptr<engine::Mesh>& mesh,
           const std::shared_ptr<engine::Material>& m, glm::vec3 pos, glm::vec3 euler, glm::vec3 scale = glm::vec3(1)) {
    auto& o = engine::GameObject::create(name, &bike.transform());
    o.addComponent<engine::MeshRenderer>(mesh, m);
    o.transform().setLocalPosition(pos);
    o.transform().setLocalEulerAngles(euler);
    o.transform().setLocalScale(scale);
}
} // namespace

glm::vec4 opponentColour(int n) {
    static const std::array<glm::vec4, 8> colours{{{0.95f, 0.3f, 0.2f, 1},
                                                   {0.2f, 0.5f, 0.95f, 1},
                                                   {0.25f, 0.8f, 0.35f, 1},
                                                   {0.98f, 0.82f, 0.2f, 1},
                                                   {0.62f, 0.35f, 0.9f, 1},
                                                   {1.f, 0.55f, 0.15f, 1},
                                                   {0.2f, 0.8f, 0.8f, 1},
                                                   {0.25f, 0.25f, 0.3f, 1}}};
    // Wraps a 1-based number onto the eight colours: 1 gives index 0, 8 gives 7 and 9 gives 0
    // again. The added 8 keeps 0 in range, at index 7; n below -7 would make the index negative.
    return colours[static_cast<std::size_t>((n - 1 + 8) % 8)];
}

void dressBicycle(engine::GameObject& bike, const glm::vec4& colour) {
    const Parts& p = parts();
    auto paint = engine::makeMaterial(colour, true, "Paint");
    // Wheels: axles 0.34 m up, 0.525 m either side of the centre.
    for (float z : {0.525f, -0.525f}) {
        // The quarter turn about z lays the mesh's y axis along x, the direction of the axle; the
        // hub gets the same turn and centre to stay in line with its tyre.
        piece(bike, z > 0 ? "FrontTyre" : "RearTyre", p.tyre, p.rubber, {0, 0.34f, z}, {0, 0, 90});
        piece(bike, z > 0 ? "FrontHub" : "RearHub", p.hub, p.metal, {0, 0.34f, z}, {0, 0, 90});
    }
    // The frame tubes differ only in pitch about x and in length; this one is 0.75 m long.
    piece(bike, "DownTube", p.tube, paint, {0, 0.55f, 0.15f}, {-35, 0, 0}, {1, 1, 0.75f});
    piece(bike, "TopTube", p.tube, paint, {0, 0.86f, 0.02f}, {-4, 0, 0}, {1, 1, 0.62f});
    piece(bike, "SeatTube", p.tube, paint, {0, 0.62f, -0.2f}, {-72, 0, 0}, {1, 1, 0.62f});
    piece(bike, "ChainStay", p.tube, paint, {0, 0.36f, -0.28f}, {0, 0, 0}, {1, 1, 0.5f});
    // Scaling x and y by 0.8 makes the fork thinner than the frame, 0.048 m against 0.06 m.
    piece(bike, "Fork", p.tube, p.metal, {0, 0.62f, 0.47f}, {-72, 0, 0}, {0.8f, 0.8f, 0.62f});
    // The 90 degree yaw turns the tube's length across the bicycle, giving a bar 0.5 m wide.
    piece(bike, "Handlebar", p.tube, p.metal, {0, 1.0f, 0.4f}, {0, 90, 0}, {1, 1, 0.5f});
    piece(bike, "Saddle", p.saddle, p.rubber, {0, 0.96f, -0.28f}, {0, 0, 0});
    // A rider stand-in: torso leaning over the bar, head, in the bicycle's colour.
    piece(bike, "RiderTorso", p.rider, paint, {0, 1.3f, -0.05f}, {-55, 0, 0});
    piece(bike, "RiderHead", p.head, p.skin, {0, 1.62f, 0.22f}, {0, 0, 0});
}

} // namespace scenes
