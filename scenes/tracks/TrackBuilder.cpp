/*
 * Assembles a whole race scene from one loaded course layout. The layout is read first, and a
 * failure there leads to an error screen instead of a half-built scene. The steps then run in a
 * fixed order, because later ones use what earlier ones made: the riders need the last waypoint
 * node, and the intro looks up the race camera by name. Small helpers turn the layout's meshes,
 * blocks and frames into tagged objects with colliders.
 */
#include "scenes/tracks/TrackBuilder.h"

#include "bike/RaceCamera.h"
#include "bike/Set.h"
#include "bike/controlHub.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/Prefs.h"
#include "frontend/CycleList.h"
#include "race/ModeControllers.h"
#include "race/RaceFlow.h"
#include "racemodel/Car.h"
#include "racemodel/RaceController.h"
#include "racemodel/RaceModes.h"
#include "scenes/prefabs/BicycleModels.h"
#include "scenes/prefabs/BikeLooks.h"
#include "scenes/prefabs/OpponentBicycle.h"
#include "scenes/prefabs/PlayerBicycle.h"
#include "scenes/prefabs/TrackItems.h"
#include "scenes/screens/RaceHud.h"
#include "scenes/screens/TrackErrorScreen.h"
#include "scenes/sounds/SceneAudio.h"
#include "scenes/tracks/IntroCameras.h"
#include "scenes/tracks/TrackLayout.h"
#include "scenes/tracks/TrackMeshes.h"
#include "scenes/tracks/TrackScenery.h"
#include "shell/PlayerPrefsScript.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace scenes {

namespace {
using engine::GameObject;
using engine::MeshFactory;

// Rotation that turns the z axis towards `forward` with y kept up. The direction must be neither
// zero nor vertical, or there is no sideways axis to build it from.
glm::quat facing(const glm::vec3& forward) { return glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0, 1, 0)); }

GameObject& meshObject(const std::string& name, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> m,
                       engine::Transform* parent = nullptr) {
    auto& o = GameObject::create(name, parent);
    o.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(m));
    return o;
}

// Gives the ground both its visible mesh and a mesh collider of its own vertices, so what is seen
// and what is ridden on may differ in detail. The default material is made anew at each call;
// pieces meant to draw together must be passed a shared one.
GameObject& surface(const char* name, const char* tag, TrackSurface s, engine::Transform& parent,
                    std::shared_ptr<engine::Material> material = engine::makeMaterial(glm::vec4(1.f), true,
                                                                                      "Surface")) {
    auto& o = meshObject(name, s.mesh, std::move(material), &parent);
    o.setTag(tag);
    o.addComponent<engine::MeshCollider>(std::move(s.colliderVertices), std::move(s.colliderIndices));
    return o;
}

void buildEnvironment(const TrackPalette& p) {
    auto& env = GameObject::create("RenderSettings");
    auto& settings = env.addComponent<engine::RenderSettings>();
    settings.skyTop = p.sky;
    settings.skyHorizon = p.horizon;
    // Fog and horizon share a colour, so distant land fades into the sky without a visible edge.
    settings.fogColor = p.horizon;
    settings.skyGround = p.farGround;
    settings.fogStart = p.fogStart;
    settings.fogEnd = p.fogEnd;
    auto& sun = GameObject::create("Sun");
    sun.addComponent<engine::Light>().intensity = 1.05f;
    sun.transform().setEulerAngles({48.f, -30.f, 0.f});
}

// A stretch of wall: its mesh, and its blocks as solid children tagged "Wall" on the same layer.
GameObject& wall(const char* name, TrackWall w, engine::Transform& parent,
                 const std::shared_ptr<engine::Material>& material, int layer = 0) {
    auto& o = meshObject(name, std::move(w.mesh), material, &parent);
    o.setTag("Wall");
    o.setLayer(layer);
    for (const WallBlock& b : w.blocks) {
        auto& block = GameObject::create("WallBlock", &o.transform());
        block.setTag("Wall");
        block.setLayer(layer);
        block.transform().setPositionAndRotation(b.centre, b.rotation);
        block.addComponent<engine::BoxCollider>(b.size);
    }
    return o;
}

// The river under the first bridge over water.
void buildRiver(const TrackLayout& t, engine::Transform& course) {
    // Bridges that carry the course over its own road have no water beneath them; a course with no
    // other kind gets no river.
    const auto over =
        std::find_if(t.bridges().begin(), t.bridges().end(), [](const BridgeSpan& b) { return !b.overRoad; });
    if (over == t.bridges().end()) return;
    const glm::vec3 mid = t.pointAt((over->from + over->to) / 2);
    auto& water = meshObject("River", MeshFactory::plane(1.f, 1),
                             engine::makeMaterial(glm::vec4(t.palette().water, 1.f), true, "Water"), &course);
    water.transform().setLocalPosition({mid.x, -3.2f, mid.z});
    // The square of water grows with the bridge: a span from 200 to 260 m is 60 m long and gives
    // 180 m a side, which leaves 60 m beyond each end.
    water.transform().setLocalScale({(over->to - over->from) + 120.f, 1.f, (over->to - over->from) + 120.f});
}

// The piers under a deck that carries the course over itself: solid, like the walls.
void buildOverpassSupports(const TrackLayout& t, engine::Transform& course) {
    const auto supports = overpassSupports(t);
    if (supports.empty()) return;
    auto& root = GameObject::create("OverpassSupports", &course);
    // One unit cube serves all the piers. Mesh and collider are both 1 m a side, and the scale set
    // on each object gives them the block's size together.
    const auto pier = MeshFactory::box(glm::vec3(1.f));
    const auto concrete = engine::makeMaterial({0.66f, 0.64f, 0.6f, 1.f}, true, "Pier");
    for (const WallBlock& b : supports) {
        auto& o = meshObject("Support", pier, concrete, &root.transform());
        o.setTag("Wall");
        o.transform().setPositionAndRotation(b.centre, b.rotation);
        o.transform().setLocalScale(b.size);
        o.addComponent<engine::BoxCollider>(glm::vec3(1.f));
    }
}

void buildCourse(const TrackLayout& t) {
    auto& course = GameObject::create("Course");
    // One material for all the pieces of the course: they draw as one batch.
    const auto painted = engine::makeMaterial(glm::vec4(1.f), true, "Surface");
    for (auto& piece : roadSurfaces(t)) surface("Road", "Track", std::move(piece), course.transform(), painted);
    for (int side : {-1, 1})
        for (auto& piece : edgeWallPieces(t, side, kEdgeWallHeight))
            wall(side < 0 ? "EdgeWallLeft" : "EdgeWallRight", std::move(piece), course.transform(), painted);
    // The bridges' parapets start on a layer of their own that bicycles pass through; the
    // distance read-out moves them to the riders' layer once the race has run a little way
    // (DistanceCalc). They are as solid as the edge walls from then on.
    auto& bridgeWalls = GameObject::create("BridgeSideWalls", &course.transform());
    // The first bridge's height is used for the parapets of all the bridges, and zero when the
    // course has none.
    const float parapet = t.bridges().empty() ? 0.f : t.bridges()[0].wallHeight;
    const auto concrete = engine::makeMaterial(glm::vec4(1.f), true, "Surface");
    for (int side : {-1, 1})
        wall(side < 0 ? "BridgeWallLeft" : "BridgeWallRight", edgeWall(t, side, parapet, true), bridgeWalls.transform(),
             concrete, kBridgeWallLayer);
    // The rule holds between two layers, not between objects, so a parapet moved to layer 0 stops
    // being exempt without any change here.
    engine::Physics::ignoreLayerCollision(kBridgeWallLayer, 0, true);
    for (auto& tile : terrainTiles(t)) surface("Land", "Untagged", std::move(tile), course.transform(), painted);
    // Paint only: it has no collider, so the riders meet just the road beneath it.
    meshObject("CentreLine", centreLine(t), engine::makeMaterial(glm::vec4(1.f), false, "Paint"), &course.transform());
    buildRiver(t, course.transform());
    buildOverpassSupports(t, course.transform());
}

// Waypoint nodes: triggers across the road named "node<i>" with their number as tag.
std::vector<engine::Transform*> buildNodes(const TrackLayout& t) {
    auto& root = GameObject::create("WaypointNodes");
    std::vector<engine::Transform*> nodes;
    const auto ds = t.nodeDistances();
    for (std::size_t i = 0; i < ds.size(); ++i) {
        const TrackFrame f = t.frameAt(ds[i]);
        auto& n = GameObject::create("node" + std::to_string(i + 1), &root.transform());
        // Names and tags count from 1 while the distances are indexed from 0: the first distance
        // becomes "node1" with tag "1".
        n.setTag(std::to_string(i + 1));
        n.transform().setPositionAndRotation(f.position + glm::vec3(0, 1.5f, 0), facing(f.forward));
        // The box reaches 1.5 m past the road on both sides, and from 0.5 m below the surface to
        // 3.5 m above it, so a bicycle near the edge or slightly off the ground still crosses it.
        n.addComponent<engine::BoxCollider>(glm::vec3(t.width() + 3.f, 4.f, 1.f)).setTrigger(true);
        nodes.push_back(&n.transform());
    }
    return nodes;
}

// A node path: a root whose children, in order, run along the course above the road.
GameObject& nodePath(const std::string& name, const TrackLayout& t, float offset, float spacing, float height) {
    auto& root = GameObject::create(name);
    int i = 0;
    for (const glm::vec3& p : t.route(offset, spacing)) {
        auto& n = GameObject::create(name + "_" + std::to_string(++i), &root.transform());
        // A route point is only a position, so its heading comes from the centre line at the
        // nearest distance along the course.
        n.transform().setPositionAndRotation(p + glm::vec3(0, height, 0), facing(t.frameAt(t.nearestS(p)).forward));
    }
    return root;
}

// Reuses a record the bicycle already carries, so that it never ends up with two, and sets the
// node count and starting node either way.
racemodel::Car& addRiderRecord(GameObject& bike, int nodeCount, engine::Transform* lastNode) {
    auto* existing = bike.getComponent<racemodel::Car>();
    auto& car = existing ? *existing : bike.addComponent<racemodel::Car>();
    car.nbWaypoint = nodeCount;
    car.lastWaypoint = lastNode;  // racers stand before node 1: the last node is behind them
    return car;
}

// Fills the grid slot by slot, with one player and an opponent in each other slot. `nodes` must
// not be empty, since its last entry is read for each rider. Grid and lines are matched by index,
// so every opponent gets the line worked out for its own slot.
void buildField(const TrackLayout& t, const std::vector<engine::Transform*>& nodes) {
    const auto grid = t.startGrid(9);
    const auto lines = opponentLinesForGrid(t, grid);
    constexpr std::size_t kPlayerSlot = 4;  // the middle of the second row
    const int nodeCount = static_cast<int>(nodes.size());
    int opponent = 0;
    for (std::size_t slot = 0; slot < grid.size(); ++slot) {
        const TrackFrame& f = grid[slot];
        if (slot == kPlayerSlot) {
            GameObject& player = buildPlayerBicycle(f.position, facing(f.forward));
            // The chosen model's shape; the race gives it the model's materials.
            const BicycleModel& model = bicycleModel(engine::prefs().getInt("selectedcycle"));
            dressBicycle(player, model.colours, model.shape);
            addRiderRecord(player, nodeCount, nodes.back());
            continue;
        }
        GameObject& bike = buildOpponentBicycle(f.position, facing(f.forward), opponentRoute(t, lines[slot]));
        // Numbered apart from the slots, so the player leaves no gap: slot 3 holds Opponent4 and
        // slot 5 holds Opponent5.
        bike.setName("Opponent" + std::to_string(++opponent));
        dressBicycle(bike, opponentColour(opponent));
        addRiderRecord(bike, nodeCount, nodes.back());
    }
}

// What the controller dresses the bicycles from: the models, the palette and the outfits.
void dressingContent(race::RaceFlow& flow) {
    flow.listOfCycles = &buildCycleList();
    flow.enemyCyclesMat = bicyclePalette();
    flow.enemyOutfits.clear();
    if (const auto* store = shell::PlayerPrefsScript::myPlayerPrefsScript.get())
        for (const auto& outfit : store->enemyCycleCharacters) {
            race::MaterialList materials;
            for (const std::string& name : outfit.charaterMat) materials.push_back(outfitMaterial(name));
            // An outfit naming fewer than two materials is dropped, so later ones move up: if the
            // second of three has a single name, the list holds two and the third outfit sits at
            // index 1.
            if (materials.size() >= 2) flow.enemyOutfits.push_back(std::move(materials));
        }
}

// Puts the finish trigger at distance 0 and the mode's controller on the same object. The
// controller is attached first because both the dressing content and the HUD are handed a
// reference to it.
void buildStartLine(const TrackLayout& t, shell::GameModes mode) {
    const TrackFrame f = t.frameAt(0);
    auto& line = GameObject::create("StartFinish");
    line.transform().setPositionAndRotation(f.position + glm::vec3(0, 1.5f, 0), facing(f.forward));
    // As wide and high as a node's trigger but 4 m deep along the road instead of 1 m.
    line.addComponent<engine::BoxCollider>(glm::vec3(t.width() + 3.f, 4.f, 4.f)).setTrigger(true);
    race::RaceFlow& flow = race::ModeControllers::attach(mode, line);
    dressingContent(flow);
    buildRaceHud(flow, t);
}

// The object's name matters: the intro finds this camera by it, switches it off and hands it to
// the camera switcher.
void buildCameras() {
    auto& cam = GameObject::create("RaceCamera");
    cam.addComponent<engine::Camera>().farClipPlane = 900.f;
    cam.addComponent<bike::RaceCamera>();
    cam.addComponent<engine::AudioListener>();
}
}  // namespace

bool buildTrack(shell::GameModes mode) { return buildTrack(mode, racemodel::raceMode(mode).scene); }

bool buildTrack(shell::GameModes mode, const std::string& name) {
    std::string error;
    const auto layout = TrackLayout::load(name, error);
    // Nothing has been created yet at this point, so the error screen has the scene to itself.
    if (!layout) {
        engine::logf("track {}: {}", name, error);
        buildTrackErrorScreen(name, error);
        return false;
    }
    const TrackLayout& t = *layout;
    buildEnvironment(t.palette());
    buildCourse(t);
    const auto nodes = buildNodes(t);
    // A point every 10 m along the middle of the road, 1.3 m above it.
    nodePath("RestartNodes", t, 0.f, 10.f, 1.3f).addComponent<bike::Set>().snapOnStart = true;
    buildGameScenario().addComponent<engine::AudioSource>();
    buildField(t, nodes);
    buildTrackItems(t);
    GameObject::create("RaceController").addComponent<racemodel::RaceController>();
    buildStartLine(t, mode);
    buildScenery(t);
    // Must come before the intro cameras: built the other way round, the intro would not find the
    // race camera, which would then stay on and never reach the switcher.
    buildCameras();
    buildIntroCameras(t);
    addTrackAudio();
    return true;
}

}  // namespace scenes
