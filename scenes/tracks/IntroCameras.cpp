#include "scenes/tracks/IntroCameras.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "race/camSwitcher.h"
#include "scenes/tracks/TrackLayout.h"

namespace scenes {

namespace {
using engine::GameObject;

constexpr int kGridSlots = 9;
// Where the intro camera starts, from the middle of the grid: in front of the field and a
// little to its right, looking back at the riders. About 12 m out, so the move in to 7 m
// and back fits in the intro.
constexpr float kAhead = 11.f, kAside = 4.f, kAbove = 5.f;
constexpr float kTargetHeight = 1.2f;  // m above the road: the riders' middle

glm::vec3 gridCentre(const TrackLayout& t) {
    const auto grid = t.startGrid(kGridSlots);
    glm::vec3 sum{0.f};
    for (const TrackFrame& f : grid) sum += f.position;
    return grid.empty() ? t.pointAt(0) : sum / static_cast<float>(grid.size());
}
}  // namespace

void buildIntroCameras(const TrackLayout& track) {
    const glm::vec3 centre = gridCentre(track);
    const TrackFrame along = track.frameAt(track.nearestS(centre));

    auto& target = GameObject::create("cameraTarget");
    target.transform().setPosition(centre + glm::vec3(0.f, kTargetHeight, 0.f));

    auto& intro = GameObject::create("aroundCamera");
    auto& cam = intro.addComponent<engine::Camera>();
    cam.farClipPlane = 900.f;
    intro.transform().setPosition(centre + along.forward * kAhead + along.right * kAside + glm::vec3(0.f, kAbove, 0.f));
    intro.transform().lookAt(target.transform().position());

    auto& switcher = GameObject::create("camSwitcher").addComponent<race::camSwitcher>();
    switcher.aroundCamera = &cam;
    switcher.cameraTarget = &target.transform();
    if (GameObject* race = GameObject::find("RaceCamera"))
        if (auto* raceCam = race->getComponent<engine::Camera>()) {
            raceCam->enabled = false;
            switcher.backCamera = raceCam;
        }
}

}  // namespace scenes
