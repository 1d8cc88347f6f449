/*
 * Builds the visible bicycle and its rider out of boxes, cylinders, spheres and rings.
 * dressBicycle turns the colours into materials, then merges primitives into a few meshes, each in
 * the local space of the child object it hangs on. A mesh's submesh number is its slot in the
 * material list passed along with it, so the two orders must be changed together. Children that
 * are missing are skipped, and dressing the same bicycle again reuses its renderers and named
 * pieces instead of adding more.
 */
#include "scenes/prefabs/BikeLooks.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>
#include <vector>

namespace scenes {

namespace {
using engine::MeshFactory;
using MaterialList = std::vector<std::shared_ptr<engine::Material>>;

// Cube, ball and drum are unit primitives that get their size from the matrix given to append. The
// head is made at its final size because it is shown directly, without a matrix.
struct Shapes {
    std::shared_ptr<engine::Mesh> cube = MeshFactory::box({1.f, 1.f, 1.f});
    std::shared_ptr<engine::Mesh> ball = MeshFactory::sphere(1.f, 10, 6);
    std::shared_ptr<engine::Mesh> drum = MeshFactory::cylinder(1.f, 1.f, 12);
    std::shared_ptr<engine::Mesh> head = MeshFactory::sphere(0.13f, 10, 6);
    std::shared_ptr<engine::Material> skin = lookMaterial({0.93f, 0.74f, 0.6f, 1.f}, "Skin");
};

// Shared by every bicycle of a run.
const Shapes& shapes() {
    // Built on the first call, not at program start, and kept until exit, so the meshes and the
    // skin material are made once.
    static const Shapes s;
    return s;
}

const glm::mat4 kOne(1.f);
const glm::vec3 kAcross{1.f, 0.f, 0.f};

// A box of `width` x `depth` from `a` to `b` (its length along a -> b).
glm::mat4 between(glm::vec3 a, glm::vec3 b, float width, float depth) {
    // The ends must be apart: the direction is divided by their distance, and equal points would
    // fill the matrix with NaN.
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    // Read from right to left: the unit cube is stretched along z, turned so that z points along
    // the direction, then moved to the midpoint.
    glm::mat4 m = glm::translate(kOne, (a + b) * 0.5f);
    const glm::vec3 dir = d / length;
    const glm::vec3 z{0.f, 0.f, 1.f};
    // The cross product gives the axis to turn about; its length is the sine of the angle and the
    // dot product the cosine. For a direction straight up the axis is -x and the angle 90 degrees,
    // which takes z to y.
    const glm::vec3 axis = glm::cross(z, dir);
    const float s = glm::length(axis);
    // Along z the cross product vanishes and gives no axis to divide out. Pointing forward needs
    // no turn; pointing backward takes a half turn about x.
    if (s > 1e-5f) m = glm::rotate(m, std::atan2(s, glm::dot(z, dir)), axis / s);
    else if (glm::dot(z, dir) < 0.f) m = glm::rotate(m, glm::pi<float>(), kAcross);
    // Width goes on the box's x and depth on its y. For a tube in the frame's side plane the turn
    // is about x, so width stays across the bicycle and depth lies within that plane.
    return glm::scale(m, {width, depth, length});
}

// The size is applied before the move, so it doesn't scale `at`.
glm::mat4 placed(glm::vec3 at, glm::vec3 size) { return glm::scale(glm::translate(kOne, at), size); }

// A part along the wheel's axle (x): cylinders stand on y.
glm::mat4 onAxle(float radius, float width) {
    // The scale acts first, while the cylinder still stands on y, which is why the width is the
    // middle factor. The quarter turn about z then lays it along x.
    return glm::scale(glm::rotate(kOne, glm::half_pi<float>(), {0.f, 0.f, 1.f}), {radius, width, radius});
}

// The slot count is set before anything is appended, since each append names the submesh it goes
// into.
std::shared_ptr<engine::Mesh> multiMesh(const char* name, int slots) {
    auto m = std::make_shared<engine::Mesh>(name);
    m->setSubMeshCount(slots);
    return m;
}

// An object already dressed keeps its renderer and only has its mesh and materials replaced.
void show(engine::GameObject& obj, std::shared_ptr<engine::Mesh> mesh, MaterialList materials) {
    auto* r = obj.getComponent<engine::MeshRenderer>();
    if (!r) r = &obj.addComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->setSharedMaterials(std::move(materials));
}

// Finds the piece by name under its parent before creating it, so names must be unique within one
// parent. Its position is left alone; a caller that needs an offset sets it on the returned
// object.
engine::GameObject& piece(engine::Transform& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                          MaterialList materials) {
    engine::Transform* existing = parent.find(name);
    engine::GameObject& o = existing ? existing->gameObject() : engine::GameObject::create(name, &parent);
    show(o, std::move(mesh), std::move(materials));
    return o;
}

// One set of materials for a single dressing, shared by the parts that use the same colour.
struct Looks {
    std::shared_ptr<engine::Material> paint, accent, rim, tyre, metal;
};

Looks looksOf(const BicycleColours& c) {
    return {lookMaterial(c.paint, "Paint"), lookMaterial(c.accent, "Accent"), lookMaterial(c.rim, "Rim"),
            lookMaterial(c.tyre, "Tyre"), lookMaterial(c.metal, "Metal")};
}

// The wheel's mesh around its axle: slot 0 the tyre, 1 the rim (or the disc), 2 hub and spokes.
std::shared_ptr<engine::Mesh> wheelMesh(const BicycleShape& s) {
    const Shapes& p = shapes();
    auto m = multiMesh("Wheel", 3);
    const float outer = 0.345f;
    // The ring's radius shrinks by the tyre's thickness so that the outer edge stays at 0.345 and
    // every shape stands at the same height. A tyre of 0.055 gives a ring of 0.29 and a rim at
    // 0.235; one of 0.022 gives 0.323 and 0.301.
    auto tyre = MeshFactory::torus(outer - s.tyre, s.tyre, 24, 8);
    m->append(*tyre, glm::rotate(kOne, glm::half_pi<float>(), {0.f, 0.f, 1.f}), 0);
    const float rimRadius = outer - 2.f * s.tyre;
    if (s.discWheels) {
        // The disc takes the rim's slot, so the material list stays the same for both kinds of
        // wheel; slot 2 then holds just the hub.
        m->append(*p.drum, onAxle(rimRadius, 0.03f), 1);
    } else {
        auto rim = MeshFactory::torus(rimRadius, 0.016f, 24, 6);
        m->append(*rim, glm::rotate(kOne, glm::half_pi<float>(), {0.f, 0.f, 1.f}), 1);
        // Each bar runs right across the wheel, from -d to d, so six of them at 0 to 150 degrees
        // make twelve spokes.
        for (int k = 0; k < 6; ++k) {
            const float a = glm::radians(30.f * static_cast<float>(k));
            const glm::vec3 d{0.f, std::sin(a) * rimRadius, std::cos(a) * rimRadius};
            m->append(*p.cube, between(-d, d, 0.008f, 0.008f), 2);
        }
    }
    m->append(*p.drum, onAxle(0.045f, 0.11f), 2);
    return m;
}

// Where the frame's tubes meet, in the frame's space (see BicycleBody.cpp for the parts).
struct Joints {
    // The fixed joints agree with where the wheels, crank and fork stand on the frame. headTop and
    // seatTop depend on the shape and have no value until jointsOf fills them.
    glm::vec3 bracket{0.f, -0.42f, 0.f};
    glm::vec3 rearAxle{0.f, -0.41f, -0.55f};
    glm::vec3 headBottom{0.f, -0.08f, 0.47f};
    glm::vec3 headTop, seatTop;
};

// The head tube stands a little above the top tube; the stem starts there.
glm::vec3 headTubeTop(const Joints& j) { return j.headTop + glm::vec3(0.f, 0.04f, -0.01f); }

// The shape moves these two joints up and down only; their places along the bicycle are fixed.
Joints jointsOf(const BicycleShape& s) {
    Joints j;
    j.headTop = {0.f, s.topFront, 0.42f};
    j.seatTop = {0.f, s.topRear, -0.22f};
    return j;
}

// The frame: slot 0 head tube, bracket and seat post; 1 the seat stays; 2 the main tubes.
std::shared_ptr<engine::Mesh> bodyMesh(const BicycleShape& s) {
    const Shapes& p = shapes();
    const Joints j = jointsOf(s);
    auto m = multiMesh("Frame", 3);
    m->append(*p.cube, between(j.headBottom, headTubeTop(j), 0.07f, 0.07f), 0);
    m->append(*p.drum, glm::translate(kOne, j.bracket) * onAxle(0.045f, 0.1f), 0);
    // The post ends just under the saddle's place, which doesn't move with the shape. A lower top
    // tube therefore gets a longer post: about 0.10 with topRear at 0.11, about 0.32 at -0.12.
    m->append(*p.cube, between(j.seatTop, {0.f, 0.2f, -0.27f}, 0.03f, 0.03f), 0);
    // One stay on each side of the rear wheel, 0.05 from the middle.
    for (float x : {-0.05f, 0.05f})
        m->append(
            *p.cube,
            between(j.seatTop + glm::vec3(x, -0.02f, -0.01f), j.rearAxle + glm::vec3(x, 0.f, 0.f), 0.025f, 0.025f), 1);
    // Down tube, top tube and seat tube: the three parts of this mesh that take the shape's tube
    // width and depth.
    m->append(*p.cube, between(j.headBottom, j.bracket, s.tube, s.tubeDepth), 2);
    m->append(*p.cube, between(j.seatTop, j.headTop, s.tube, s.tubeDepth), 2);
    m->append(*p.cube, between(j.bracket, j.seatTop, s.tube, s.tubeDepth), 2);
    return m;
}

// The swing arm from its pivot: slot 0 the dropouts, 1 the chain stays.
std::shared_ptr<engine::Mesh> swingArmMesh() {
    const Shapes& p = shapes();
    auto m = multiMesh("SwingArm", 2);
    // Measured from the pivot, which sits at (0, -0.3, -0.1) on the frame. The axle thus comes to
    // (0, -0.41, -0.55), the same point as Joints::rearAxle, where the seat stays end; move one
    // and the other must follow.
    const glm::vec3 front{0.f, -0.12f, 0.08f}, axle{0.f, -0.11f, -0.45f};
    for (float x : {-0.05f, 0.05f}) {
        const glm::vec3 side{x, 0.f, 0.f};
        m->append(*p.cube, placed(axle + side, {0.02f, 0.06f, 0.06f}), 0);
        m->append(*p.cube, between(front + side, axle + side, 0.03f, 0.035f), 1);
    }
    return m;
}

void dressWheels(engine::Transform& root, const BicycleShape& s, const Looks& l) {
    // Both wheels show this one mesh, so a change to it would be seen on both.
    auto mesh = wheelMesh(s);
    for (const char* path :
         {"wheels/coll_front_wheel/bicycle_wheel_front", "wheels/coll_rear_wheel/bicycle_wheel_rear"})
        if (engine::Transform* wheel = root.find(path)) show(wheel->gameObject(), mesh, {l.tyre, l.rim, l.metal});
}

// The pieces that move on their own (fork, bar, crank, pedals) and the saddle, in metal.
void dressFittings(engine::Transform& frame, const BicycleShape& s, const Looks& l) {
    const Shapes& p = shapes();
    // Points are relative to the fork object at (0, -0.1, 0.5), so the legs' lower ends reach
    // (-0.41, 0.55) in the frame's height and length, the front axle.
    if (engine::Transform* fork = frame.find("fork")) {
        auto legs = multiMesh("ForkLegs", 1);
        for (float x : {-0.05f, 0.05f})
            legs->append(*p.cube, between({x, 0.03f, -0.03f}, {x, -0.31f, 0.05f}, s.forkLeg, s.forkLeg), 0);
        piece(*fork, "ForkLegs", legs, {l.metal});
    }
    if (engine::Transform* bar = frame.find("handlebar")) {
        auto mesh = multiMesh("Bar", 1);
        const float half = s.barWidth * 0.5f;
        mesh->append(*p.cube, between({-half, s.barRise, 0.f}, {half, s.barRise, 0.f}, 0.035f, 0.035f), 0);
        // The stem rises from the head tube's top, wherever the bar stands over it.
        const glm::vec3 stemFoot = headTubeTop(jointsOf(s)) - bar->localPosition();
        // stemFoot is the head tube's top brought into the bar's space by subtracting the bar's
        // position, which holds while the bar is not turned or scaled against the frame. With the
        // bar at (0, 0.3, 0.45) and topFront 0.11, the foot is (0, -0.15, -0.04). It is worked out
        // once, so the bar must be in place before dressing.
        mesh->append(*p.cube, between(stemFoot, {0.f, s.barRise, 0.f}, 0.04f, 0.04f), 0);
        piece(*bar, "Bar", mesh, {l.metal});
    }
    if (engine::Transform* saddle = frame.find("saddle"))
        piece(*saddle, "Saddle", MeshFactory::box({0.1f, 0.05f, 0.26f}), {l.tyre});
    if (engine::Transform* crank = frame.find("crank")) {
        auto arm = multiMesh("CrankArm", 1);
        // One slanted bar serves as both crank arms; its ends are the positions of the two pedal
        // objects and must stay equal to them.
        arm->append(*p.cube, between({-0.12f, 0.f, 0.17f}, {0.12f, 0.f, -0.17f}, 0.03f, 0.03f), 0);
        arm->append(*p.drum, glm::translate(kOne, {0.07f, 0.f, 0.f}) * onAxle(0.09f, 0.01f), 0);
        piece(*crank, "CrankArm", arm, {l.metal});
        for (const char* pedal : {"pedal_left", "pedal_right"})
            if (engine::Transform* t = crank->find(pedal))
                piece(*t, "Pedal", MeshFactory::box({0.09f, 0.03f, 0.1f}), {l.tyre});
    }
}

// The rider leaning over the bar, in the frame's space shifted by `seat`; one material a part.
void buildRider(engine::Transform& parent, glm::vec3 seat, const glm::vec4& jersey) {
    // The pose is fixed: the coordinates below are in the frame's space and are not read from the
    // bar, saddle or pedals, so a shape with a raised bar doesn't lift the hands.
    const Shapes& p = shapes();
    engine::Transform* existing = parent.find("Cyclist_Man_Character");
    engine::GameObject& rider =
        existing ? existing->gameObject() : engine::GameObject::create("Cyclist_Man_Character", &parent);
    // Set on every dressing, so a rider that already exists is put back at the seat offset.
    rider.transform().setLocalPosition(seat);
    engine::Transform& r = rider.transform();
    const auto top = lookMaterial(jersey, "Jersey");
    const auto dark = lookMaterial({0.12f, 0.13f, 0.18f, 1.f}, "Kit");
    const glm::vec3 hip{0.f, 0.3f, -0.26f}, shoulder{0.f, 0.68f, 0.14f};
    auto jerkin = multiMesh("Jerkin", 1);
    jerkin->append(*p.cube, between(hip, shoulder, 0.3f, 0.2f), 0);
    for (float x : {-0.17f, 0.17f})
        jerkin->append(*p.cube, between(shoulder + glm::vec3(x, 0.f, 0.f), {x * 1.2f, 0.33f, 0.44f}, 0.07f, 0.07f), 0);
    piece(r, "Jerkin_geo", jerkin, {top});
    auto legs = multiMesh("Jean", 1);
    // Thigh from hip to knee, then shin from knee to ankle, each a little further out: 0.1, 0.11
    // and 0.13 from the middle.
    for (float x : {-0.1f, 0.1f}) {
        const glm::vec3 knee{x * 1.1f, 0.02f, 0.08f};
        legs->append(*p.cube, between(hip + glm::vec3(x, 0.f, 0.f), knee, 0.11f, 0.11f), 0);
        legs->append(*p.cube, between(knee, {x * 1.3f, -0.38f, 0.f}, 0.085f, 0.085f), 0);
    }
    piece(r, "Jean_geo", legs, {dark});
    auto gloves = multiMesh("Gloves", 1);
    // The hands are 0.22 to each side at (0.3, 0.45), where the handlebar's grips are.
    for (float x : {-0.22f, 0.22f}) gloves->append(*p.ball, placed({x, 0.3f, 0.45f}, glm::vec3(0.045f)), 0);
    piece(r, "Gloves_geo", gloves, {dark});
    // The shared head mesh is centred on its own origin, so the object is moved instead. The
    // rider's other pieces have their offsets built into the mesh.
    piece(r, "Head", p.head, {p.skin}).transform().setLocalPosition({0.f, 0.84f, 0.24f});
    auto goggles = multiMesh("Goggles", 1);
    goggles->append(*p.cube, placed({0.f, 0.86f, 0.36f}, {0.2f, 0.055f, 0.04f}), 0);
    piece(r, "Goggles_geo", goggles, {dark});
    auto helmet = multiMesh("Helmet", 1);
    helmet->append(*p.ball, placed({0.f, 0.9f, 0.22f}, {0.145f, 0.11f, 0.18f}), 0);
    piece(r, "Helmet_geo", helmet, {top});
    auto shoes = multiMesh("Shoue", 1);
    for (float x : {-0.16f, 0.16f}) shoes->append(*p.cube, placed({x, -0.42f, 0.02f}, {0.08f, 0.07f, 0.2f}), 0);
    piece(r, "Shoue_geo", shoes, {dark});
}
}  // namespace

std::shared_ptr<engine::Material> lookMaterial(const glm::vec4& colour, const std::string& name) {
    return engine::makeMaterial(colour, true, name);
}

glm::vec4 opponentColour(int n) {
    static const std::array<glm::vec4, 8> colours{{{0.95f, 0.3f, 0.2f, 1},
                                                   {0.2f, 0.5f, 0.95f, 1},
                                                   {0.25f, 0.8f, 0.35f, 1},
                                                   {0.98f, 0.82f, 0.2f, 1},
                                                   {0.62f, 0.35f, 0.9f, 1},
                                                   {1.f, 0.55f, 0.15f, 1},
                                                   {0.2f, 0.8f, 0.8f, 1},
                                                   {0.25f, 0.25f, 0.3f, 1}}};
    // Wraps round the eight colours: 1 and 9 both give the first, 0 gives the last. Adding 8 keeps
    // the remainder from going negative down to n = -7; n must not be lower than that.
    return colours[static_cast<std::size_t>((n - 1 + 8) % 8)];
}

// Colours other than the paint, and the whole shape, stay at their defaults.
void dressBicycle(engine::GameObject& bike, const glm::vec4& paint) {
    BicycleColours c;
    c.paint = paint;
    dressBicycle(bike, c);
}

void dressBicycle(engine::GameObject& bike, const BicycleColours& colours, const BicycleShape& shape) {
    const Looks l = looksOf(colours);
    engine::Transform& root = bike.transform();
    dressWheels(root, shape, l);
    engine::Transform* frame = root.find("bicycle_fullSusp_body");
    // Without a frame just the wheels are dressed, and no rider is built.
    if (!frame) return;
    show(frame->gameObject(), bodyMesh(shape), {l.metal, l.accent, l.paint});
    if (engine::Transform* arm = frame->find("pendulum_hidden/pendulum"))
        show(arm->gameObject(), swingArmMesh(), {l.metal, l.paint});
    dressFittings(*frame, shape, l);
    // An opponent's rider sways on its rider object; the player's sits on the frame.
    engine::Transform* riderT = root.find("char_anim_Enemy");
    // Takes the frame's coordinates into the rider object's space, given that both hang from the
    // root unrotated. With the frame at height 0.75 and the rider object at 0.2, the seat is 0.55
    // up. Directly under the frame no shift is needed.
    const glm::vec3 seat = riderT ? frame->localPosition() - riderT->localPosition() : glm::vec3(0.f);
    buildRider(riderT ? *riderT : *frame, seat, colours.paint);
}

}  // namespace scenes
