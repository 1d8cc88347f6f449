/*
 * Sets up a second view of the race that sees nothing but map objects. The course becomes a line
 * through points spaced along its route, and spheres above that line stand for the riders. All of
 * them share one layer, the only one the overhead camera draws. The riders are found by their
 * tags, so they must exist before the map is built. Finally the camera is tied to the HUD frame it
 * is shown in.
 */
#include "scenes/tracks/RaceMinimap.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Style.h"
#include "race/MiniMapController.h"
#include "race/MiniMapPath.h"
#include "race/MinimapViewport.h"
#include "scenes/tracks/TrackLayout.h"

#include <cmath>

namespace scenes {

namespace {
using engine::GameObject;
namespace style = engine::ui::style;

constexpr float kPointSpacing = 10.f;                                  // m between the path's points
constexpr float kViewAcross = 400.f;                                   // m of course the map shows from edge to edge
constexpr float kFieldOfView = 50.f;                                   // degrees
// Higher than the ribbon, so that from above a marker covers the line and is not hidden by it.
constexpr float kMarkerHeight = race::MiniMapPath::kPathHeight + 6.f;  // over the ribbon

// Half the width seen, divided by the tangent of half the view angle, gives the distance at which
// the view spans the wanted width: 200 / tan 25° is about 429 m above the ribbon.
float cameraHeight() {
    const float halfAngle = kFieldOfView * 0.5f * 3.14159265f / 180.f;
    return race::MiniMapPath::kPathHeight + (kViewAcross * 0.5f) / std::tan(halfAngle);
}

// Takes only x and z from `at`; the height is fixed, so hills on the course never lift a marker or
// sink it under the ribbon. Fog is off because the camera hangs hundreds of metres away.
GameObject& marker(const char* name, float radius, const glm::vec4& colour, const glm::vec3& at) {
    GameObject& m = GameObject::create(name);
    auto material = engine::makeMaterial(colour, false, name);
    material->fog = false;
    m.addComponent<engine::MeshRenderer>(engine::MeshFactory::sphere(radius, 12, 6), material);
    m.setLayer(race::kMinimapLayer);
    m.transform().setPosition({at.x, kMarkerHeight, at.z});
    return m;
}

GameObject& coursePath(const TrackLayout& track) {
    GameObject& path = GameObject::create("MiniMapPath");
    path.setLayer(race::kMinimapLayer);
    int i = 0;
    for (const glm::vec3& p : track.route(0.f, kPointSpacing))
        GameObject::create("point" + std::to_string(++i), &path.transform()).transform().setPosition(p);
    auto& line = path.addComponent<engine::LineRenderer>();
    line.color = style::rgb(0xE8EEFF);
    line.loop = false;  // the path closes itself: its last point repeats the first
    return path;
}

engine::Camera& minimapCamera(const glm::vec3& over) {
    GameObject& o = GameObject::create("MiniMapCamera");
    o.transform().setPosition({over.x, cameraHeight(), over.z});
    o.transform().setEulerAngles({90.f, 0.f, 0.f});  // straight down, north up
    auto& cam = o.addComponent<engine::Camera>();
    cam.fieldOfView = kFieldOfView;
    cam.nearClipPlane = 10.f;
    // Reaches 50 m below height zero, while the ribbon and markers lie far beyond the near plane.
    cam.farClipPlane = cameraHeight() + 50.f;
    cam.clearMode = engine::Camera::ClearMode::SolidColor;
    cam.backgroundColor = style::rgb(0x0E1850, 1.f);
    // The mask has one bit for each layer, so the road, land and bicycles stay out of the map.
    cam.cullingMask = 1u << race::kMinimapLayer;
    cam.depth = 10.f;
    cam.useFog = false;
    return cam;
}
}  // namespace

void buildRaceMinimap(const TrackLayout& track, GameObject& frame) {
    GameObject* player = GameObject::findWithTag("Player");
    // Without a player the map still opens, centred on the start of the course, and its camera
    // stays there because no follower is added.
    const glm::vec3 start = player ? player->transform().position() : track.pointAt(0);

    GameObject& path = coursePath(track);
    engine::Camera& cam = minimapCamera(start);
    auto& map = path.addComponent<race::MiniMapPath>();
    map.lineRenderer = path.getComponent<engine::LineRenderer>();
    map.trackPath = &path;
    map.player = player;
    map.miniMap = &cam.gameObject();
    map.playersphere = &marker("PlayerMarker", 13.f, style::kAccent, start);
    // The camera also follows late in the frame, so it sits over where the bicycle ended up.
    if (player) cam.gameObject().addComponent<race::MiniMapController>().player = &player->transform();

    // The opponents' dots: each follows its rider (riders left out of the race take theirs along).
    for (GameObject* rider : GameObject::findGameObjectsWithTag("Enemy")) {
        GameObject& dot = marker("OpponentMarker", 8.f, style::kCyan, rider->transform().position());
        // The same follower component as on the camera, aimed at a rider instead of the player.
        dot.addComponent<race::MiniMapController>().player = &rider->transform();
    }

    auto& viewport = frame.addComponent<race::MinimapViewport>();
    viewport.camera = &cam;
    viewport.frame = frame.getComponent<engine::ui::RectTransform>();
}

}  // namespace scenes
