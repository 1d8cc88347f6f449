/*
 * Builds a scene out of generated meshes: land with a closed road, coloured shapes on plinths, a
 * ring of trees, a bicycle, a skinned flag, a particle fountain and two cameras.
 * buildShowroomScene calls one builder for each part. buildCameras takes the bicycle that
 * buildTwoWheeler returns, so it has to come after it. Plain meshes go through meshObject, and the
 * pieces put on the scenery layer are masked out of the corner camera.
 */
#include "scenes/screens/ShowroomScene.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextureFactory.h"
#include "scenes/screens/OrbitCamera.h"
#include "scenes/screens/Spinner.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace scenes {

namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshFactory;
using engine::MeshRenderer;

// The corner camera leaves out layer 8 (the scenery shapes) and shows just the bicycle.
constexpr int kSceneryLayer = 8;

// Mesh and material are shared pointers, so a caller can pass the same pair to many objects, as
// the trees do. The position is local to `parent`, or to the scene when there is none.
GameObject& meshObject(const char* name, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<Material> material,
                       glm::vec3 position, engine::Transform* parent = nullptr) {
    auto& o = GameObject::create(name, parent);
    o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
    o.transform().setLocalPosition(position);
    return o;
}

// Control points of the road's centre: an ellipse of 34 by 24 whose radius swells and shrinks
// three times a lap. Point 0 has a wobble of 1 and lies at x 34; point 1, at 30 degrees, has 1.18;
// point 3, at 90 degrees, has 0.82 and lies at z 19.68. The first point isn't repeated at the end,
// because the curve through them is a closed one.
std::vector<glm::vec3> trackLoop() {
    std::vector<glm::vec3> pts;
    for (int i = 0; i < 12; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 12.f;
        const float wobble = 1.f + 0.18f * std::sin(3.f * a);
        pts.push_back({std::cos(a) * 34.f * wobble, 0.25f, std::sin(a) * 24.f * wobble});
    }
    return pts;
}

void buildEnvironment() {
    auto& env = GameObject::create("RenderSettings");
    auto& settings = env.addComponent<engine::RenderSettings>();
    settings.fogStart = 50.f;
    settings.fogEnd = 260.f;
    settings.ambientSky = {0.55f, 0.6f, 0.7f};
    settings.ambientGround = {0.38f, 0.34f, 0.28f};

    auto& sun = GameObject::create("Sun");
    sun.addComponent<engine::Light>().intensity = 1.05f;
    sun.transform().setEulerAngles({50.f, -35.f, 0.f});

    engine::TerrainParams land;
    land.size = 420.f;
    land.cells = 70;
    land.height = 14.f;
    land.frequency = 0.011f;
    // The flat middle takes in the road and the trees, which are placed at y 0 as far out as 46.
    land.flatRadius = 55.f;
    land.flatBlend = 45.f;
    land.lowColor = {0.36f, 0.72f, 0.26f, 1.f};
    land.highColor = {0.7f, 0.82f, 0.36f, 1.f};
    meshObject("Ground", MeshFactory::terrain(land), engine::makeMaterial(glm::vec4(1.f), true, "Land"),
               {0.f, 0.f, 0.f});

    auto plaza = engine::makeMaterial({0.78f, 0.74f, 0.68f, 1.f}, true, "Plaza");
    plaza->texture = engine::TextureFactory::checker(64, 8, {255, 250, 240, 255}, {205, 190, 165, 255});
    plaza->textureScale = glm::vec2(3.f);
    meshObject("Plaza", MeshFactory::cylinder(15.f, 0.2f, 40), plaza, {0.f, 0.f, 0.f});

    auto asphalt = engine::makeMaterial({1.f, 1.f, 1.f, 1.f}, true, "Asphalt");
    asphalt->texture = engine::TextureFactory::stripes(64, 8, {70, 72, 80, 255}, {78, 80, 88, 255}, false);
    // The road's cross-section as (across, up) pairs: 6.8 wide at the ground and 6 wide on top,
    // with sloping edges 0.12 high.
    const std::vector<glm::vec2> road{{-3.4f, 0.f}, {-3.f, 0.12f}, {3.f, 0.12f}, {3.4f, 0.f}};
    meshObject("Track", MeshFactory::ribbon(trackLoop(), road, 240, 0.2f), asphalt, {0.f, 0.f, 0.f});

    auto& path = GameObject::create("TrackPath");
    auto& line = path.addComponent<engine::LineRenderer>();
    std::vector<glm::vec3> centre;
    // The same points as the road's, so the line follows its middle. Each sample is raised by
    // 0.12, the height of the road's top. i / 120 stops short of 1, so the start isn't sampled
    // twice, and `loop` closes the last gap.
    const auto loop = trackLoop();
    for (int i = 0; i < 120; ++i)
        centre.push_back(MeshFactory::catmullRomClosed(loop, static_cast<float>(i) / 120.f) + glm::vec3(0, 0.12f, 0));
    line.setPositions(std::move(centre));
    line.loop = true;
    line.width = 0.35f;
    line.color = {1.f, 0.86f, 0.1f, 1.f};
}

void buildShapes() {
    auto plinth = engine::makeMaterial({0.96f, 0.96f, 0.92f, 1.f}, true, "Plinth");
    struct Shape {
        const char* name;
        std::shared_ptr<engine::Mesh> mesh;
        glm::vec4 color;
        glm::vec3 at;
    };
    const Shape shapes[] = {
        {"RedBox", MeshFactory::box({2.f, 2.f, 2.f}), {0.95f, 0.22f, 0.2f, 1.f}, {-9.f, 1.6f, 4.f}},
        {"BlueSphere", MeshFactory::sphere(1.2f, 20, 12), {0.2f, 0.45f, 0.98f, 1.f}, {-5.f, 1.8f, 9.f}},
        {"YellowCylinder", MeshFactory::cylinder(0.9f, 2.2f, 18), {1.f, 0.8f, 0.1f, 1.f}, {9.f, 1.7f, 5.f}},
        {"GreenCone", MeshFactory::cone(1.1f, 2.4f, 18), {0.25f, 0.85f, 0.35f, 1.f}, {5.f, 1.8f, 10.f}},
        {"PurpleCapsule", MeshFactory::capsule(0.7f, 2.6f, 16), {0.65f, 0.3f, 0.95f, 1.f}, {0.f, 1.9f, 12.f}},
        {"OrangeTorus", MeshFactory::torus(1.1f, 0.35f, 28, 10), {1.f, 0.5f, 0.1f, 1.f}, {-10.f, 1.8f, -5.f}},
    };
    for (const Shape& s : shapes) {
        auto& o = meshObject(s.name, s.mesh, engine::makeMaterial(s.color, true, s.name), s.at);
        o.setLayer(kSceneryLayer);
        // A plinth 0.5 high centred at 0.25 stands on the ground with its top at 0.5. The shapes'
        // heights are chosen to float just above that: the box is 2 high at 1.6, so its underside
        // is at 0.6.
        auto& base = meshObject("Plinth", MeshFactory::cylinder(1.6f, 0.5f, 20), plinth, {s.at.x, 0.25f, s.at.z});
        base.setLayer(kSceneryLayer);
    }
    // These two are looked up by name, so the names must stay the same as in the table, and the
    // lookup must follow the loop that creates them.
    GameObject::find("OrangeTorus")->transform().setEulerAngles({70.f, 20.f, 0.f});
    GameObject::find("RedBox")->transform().setEulerAngles({0.f, 30.f, 0.f});
    // A row of trees around the lawn: one batch of trunks and one of crowns.
    auto trunk = engine::makeMaterial({0.55f, 0.35f, 0.2f, 1.f}, true, "Trunk");
    auto crown = engine::makeMaterial({0.15f, 0.62f, 0.3f, 1.f}, true, "Crown");
    auto crownMesh = MeshFactory::cone(1.8f, 4.f, 7);
    // Changes the mesh in place, so it is done once for the one crown mesh that the 28 trees
    // share.
    MeshFactory::makeFlatShaded(*crownMesh);
    auto trunkMesh = MeshFactory::cylinder(0.3f, 2.f, 6);
    for (int i = 0; i < 28; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 28.f;
        const glm::vec3 at{std::cos(a) * 46.f, 0.f, std::sin(a) * 36.f};
        // The trunk is 2 high around y 1 and ends at 2; the crown is 4 high around y 4 and starts
        // there.
        meshObject("Trunk", trunkMesh, trunk, at + glm::vec3(0, 1.f, 0)).setLayer(kSceneryLayer);
        meshObject("Crown", crownMesh, crown, at + glm::vec3(0, 4.f, 0)).setLayer(kSceneryLayer);
    }
}

// A frame of tubes, two torus wheels with spokes, bars and a saddle.
GameObject& buildTwoWheeler() {
    auto& bike = GameObject::create("TwoWheeler");
    // The parts below are placed in the bicycle's own frame, where it runs along z with x across.
    // The turn of 90 degrees lays it along the scene's x axis, and the scale enlarges positions
    // and sizes alike: a wheel at z 0.55 ends up 0.88 from the middle.
    bike.transform().setPosition({0.f, 0.6f, 0.f});
    bike.transform().setEulerAngles({0.f, 90.f, 0.f});
    bike.transform().setLocalScale(glm::vec3(1.6f));
    auto paint = engine::makeMaterial({0.95f, 0.1f, 0.35f, 1.f}, true, "FramePaint");
    auto rubber = engine::makeMaterial({0.12f, 0.12f, 0.14f, 1.f}, true, "Tyre");
    auto steel = engine::makeMaterial({0.82f, 0.84f, 0.88f, 1.f}, true, "Steel");
    auto saddle = engine::makeMaterial({0.2f, 0.15f, 0.12f, 1.f}, true, "Saddle");
    auto tube = MeshFactory::cylinder(0.05f, 1.f, 10);
    // As a child of the bicycle the stage is scaled too, to a radius of 2.6 * 1.6 = 4.16. It isn't
    // put on the scenery layer, so the corner camera keeps it.
    auto& platform = meshObject("Plinth", MeshFactory::cylinder(2.6f, 0.5f, 32),
                                engine::makeMaterial({0.98f, 0.98f, 0.98f, 1.f}, true, "Stage"), {0.f, -0.25f, 0.f},
                                &bike.transform());
    (void)platform;

    auto wheel = [&](const char* name, float z) {
        // An empty object at the axle carries the tyre and the spokes, so one Spinner turns them
        // together. The tyre's own tilt is set on the tyre, which leaves the axle's x axis free
        // for the spin.
        auto& w = GameObject::create(name, &bike.transform());
        w.transform().setLocalPosition({0.f, 0.36f + 0.5f, z});
        auto& tyre = meshObject("Tyre", MeshFactory::torus(0.33f, 0.045f, 32, 8), rubber, {0, 0, 0}, &w.transform());
        tyre.transform().setLocalEulerAngles({0.f, 0.f, 90.f});  // the ring stands up, axle along x
        // Each rod is 0.64 long and crosses the whole wheel, so four of them at 0, 45, 90 and 135
        // degrees look like eight spokes.
        for (int s = 0; s < 4; ++s) {
            auto& spoke =
                meshObject("Spoke", MeshFactory::cylinder(0.012f, 0.64f, 5), steel, {0, 0, 0}, &w.transform());
            spoke.transform().setLocalEulerAngles({45.f * static_cast<float>(s), 0.f, 0.f});
        }
        auto& spin = w.addComponent<Spinner>();
        spin.axis = {1, 0, 0};
        spin.degreesPerSecond = 120.f;
    };
    wheel("FrontWheel", 0.55f);
    wheel("RearWheel", -0.55f);

    // Tubes: (from, to) in the bicycle's frame.
    const std::pair<glm::vec3, glm::vec3> tubes[] = {
        {{0, 0.86f, -0.55f}, {0, 1.35f, -0.1f}},  // seat stay
        {{0, 0.86f, -0.55f}, {0, 0.9f, 0.0f}},    // chain stay
        {{0, 0.9f, 0.0f}, {0, 1.35f, -0.1f}},     // seat tube
        {{0, 0.9f, 0.0f}, {0, 1.4f, 0.45f}},      // down tube
        {{0, 1.35f, -0.1f}, {0, 1.4f, 0.45f}},    // top tube
        {{0, 1.4f, 0.45f}, {0, 0.86f, 0.55f}},    // fork
        {{0, 1.4f, 0.45f}, {0, 1.62f, 0.4f}},     // stem
    };
    // One cylinder of length 1 serves for all the tubes: it is centred between the ends, stretched
    // along y to their distance and pitched about x. The seat tube has d = (0, 0.45, -0.1), so its
    // length is about 0.46 and its angle about -12.5 degrees. A pitch alone is enough because both
    // ends of each tube have x 0; a tube leaning sideways would need a second rotation.
    for (const auto& [a, b] : tubes) {
        auto& t = meshObject("Tube", tube, paint, (a + b) * 0.5f, &bike.transform());
        const glm::vec3 d = b - a;
        t.transform().setLocalScale({1.f, glm::length(d), 1.f});
        // The cylinder stands along +y; tip it into the tube's direction (a pitch about x).
        t.transform().setLocalEulerAngles({glm::degrees(std::atan2(d.z, d.y)), 0.f, 0.f});
    }
    auto& bars =
        meshObject("Handlebar", MeshFactory::capsule(0.035f, 0.62f, 8), steel, {0, 1.62f, 0.4f}, &bike.transform());
    // The capsule stands along y like the cylinder, so a quarter turn about z lays the bars across
    // the bicycle; the saddle's turn about x lays it lengthwise.
    bars.transform().setLocalEulerAngles({0.f, 0.f, 90.f});
    meshObject("Saddle", MeshFactory::capsule(0.08f, 0.32f, 10), saddle, {0, 1.42f, -0.14f}, &bike.transform())
        .transform()
        .setLocalEulerAngles({90.f, 0.f, 0.f});
    return bike;
}

// A tiny skinned flag on a pole: the cloth's two halves follow two bones.
void buildFlag() {
    auto& pole = meshObject("FlagPole", MeshFactory::cylinder(0.06f, 5.f, 8),
                            engine::makeMaterial({0.9f, 0.9f, 0.92f, 1.f}), {4.f, 2.5f, -6.f});
    pole.setLayer(kSceneryLayer);
    auto& root = GameObject::create("FlagBoneRoot");
    root.transform().setPosition({4.f, 4.4f, -6.f});
    auto& tip = GameObject::create("FlagBoneTip", &root.transform());
    // The tip bone sits at x 4.8, the seam between the two halves of the cloth. It alone has a
    // Spinner, so the half at the pole keeps still.
    tip.transform().setLocalPosition({0.8f, 0.f, 0.f});
    auto& swing = tip.addComponent<Spinner>();
    swing.axis = {0, 1, 0};
    swing.degreesPerSecond = 40.f;

    auto cloth = std::make_shared<engine::Mesh>("Flag");
    const auto half = MeshFactory::box({0.8f, 0.9f, 0.04f});
    // The vertices are written in scene coordinates: the first half covers x 4 to 4.8 and the
    // second 4.8 to 5.6. The flag's own object is therefore not moved.
    cloth->append(*half, glm::translate(glm::mat4(1.f), glm::vec3(4.4f, 4.4f, -6.f)));
    cloth->append(*half, glm::translate(glm::mat4(1.f), glm::vec3(5.2f, 4.4f, -6.f)));
    std::vector<std::uint8_t> bones(static_cast<std::size_t>(cloth->vertexCount()), 0);
    // The same box is appended twice, so the second half of the vertex list is exactly the outer
    // piece. Its index 1 means the second entry given to setBones, the tip; the order there must
    // match.
    for (std::size_t i = bones.size() / 2; i < bones.size(); ++i) bones[i] = 1;
    cloth->setBoneIndices(std::move(bones));
    auto& flag = GameObject::create("Flag");
    auto& skin = flag.addComponent<engine::SkinnedMeshRenderer>();
    skin.mesh = cloth;
    skin.setSharedMaterial(engine::makeMaterial({0.1f, 0.75f, 0.95f, 1.f}, true, "FlagCloth"));
    skin.setBones(
        {engine::Ref<engine::Transform>(&root.transform()), engine::Ref<engine::Transform>(&tip.transform())});
}

void buildParticles() {
    auto& fountain = GameObject::create("Sparkles");
    fountain.transform().setPosition({0.f, 0.2f, -9.f});
    fountain.transform().setEulerAngles({-90.f, 0.f, 0.f});  // forward points up
    auto& ps = fountain.addComponent<engine::ParticleSystem>();
    ps.emissionRate = 40.f;
    // Against a gravity of 6, a particle shot straight up at 6 climbs for one second and rises
    // about 3 units.
    ps.startSpeed = 6.f;
    ps.spreadAngle = 18.f;
    ps.gravity = {0.f, -6.f, 0.f};
    ps.startColor = {1.f, 0.55f, 0.1f, 0.95f};
    ps.endColor = {0.95f, 0.15f, 0.3f, 0.f};
    ps.startSize = 0.5f;
    ps.endSize = 1.1f;
    // A first burst, worth 0.75 seconds at the rate of 40, so that the fountain doesn't start
    // empty.
    ps.emit(30);
}

void buildCameras(GameObject& bike) {
    auto& main = GameObject::create("MainCamera");
    auto& cam = main.addComponent<engine::Camera>();
    cam.fieldOfView = 55.f;
    cam.farClipPlane = 600.f;
    // The main camera's transform isn't set here; its view is given by the orbit's values instead.
    auto& orbit = main.addComponent<OrbitCamera>();
    orbit.target = {0.f, 1.6f, 0.f};
    orbit.radius = 17.f;
    orbit.height = 5.f;
    orbit.angle = 25.f;

    auto& corner = GameObject::create("CornerCamera");
    auto& c2 = corner.addComponent<engine::Camera>();
    // A small picture near the right and top edges: 0.70 + 0.28 and 0.68 + 0.29 leave margins of
    // 2% and 3% of the screen. The higher depth draws it after the main view, and the solid colour
    // clears what lies beneath.
    c2.rect = {0.70f, 0.68f, 0.28f, 0.29f};
    c2.depth = 1.f;
    c2.fieldOfView = 40.f;
    c2.clearMode = engine::Camera::ClearMode::SolidColor;
    c2.backgroundColor = {0.16f, 0.18f, 0.26f, 1.f};
    // Clears bit 8 alone and keeps the camera's other layers.
    c2.cullingMask &= ~(1u << kSceneryLayer);
    // Placed relative to the bicycle, so the view follows if the bicycle is built elsewhere. From
    // {0, 0.6, 0} the camera lands at {-1.5, 3.2, -5.6} and looks at {0, 2, 0}.
    const glm::vec3 bikeAt = bike.transform().position();
    corner.transform().setPosition(bikeAt + glm::vec3(-1.5f, 2.6f, -5.6f));
    corner.transform().lookAt(bikeAt + glm::vec3(0.f, 1.4f, 0.f));
}

}  // namespace

void buildShowroomScene() {
    buildEnvironment();
    buildShapes();
    auto& bike = buildTwoWheeler();
    buildFlag();
    buildParticles();
    buildCameras(bike);
}

}  // namespace scenes
