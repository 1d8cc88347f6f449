#pragma once
// How a bicycle looks, hung on a bicycle's child objects (they carry no colliders). Four of
// them are dressable, each one mesh renderer whose material slots are the bicycle's look:
//   wheels/.../bicycle_wheel_front and _rear    [tyre, rim, hub and spokes]
//   bicycle_fullSusp_body                       [metal fittings, accent (seat stays), paint (main tubes)]
//   bicycle_fullSusp_body/pendulum_hidden/pendulum  [dropouts, paint (chain stays)]
// The fork legs, handlebar, saddle, crank and pedals are pieces of their own in the shape's
// metal. The rider ("Cyclist_Man_Character" under char_anim_Enemy or char_anim_Player,
// RiderModel.h) is built with the bicycle; dressing gives its jersey ("Jerkin_geo") and
// helmet ("Helmet_geo") the bicycle's main colour.
#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace scenes {

/// The colours of a bicycle's materials.
struct BicycleColours {
    glm::vec4 paint{0.95f, 0.25f, 0.55f, 1.f};
    glm::vec4 accent{0.95f, 0.95f, 0.97f, 1.f};
    glm::vec4 rim{0.75f, 0.76f, 0.8f, 1.f};
    glm::vec4 tyre{0.1f, 0.1f, 0.11f, 1.f};
    glm::vec4 metal{0.75f, 0.76f, 0.8f, 1.f};
};

/// The shape of a bicycle's parts, within the frame every bicycle rides on (the wheels, the
/// crank and the saddle stand where they do on every bicycle).
struct BicycleShape {
    float tube = 0.06f;       // frame tube width, m
    float tubeDepth = 0.06f;  // and depth (aero tubes are deeper than wide)
    float tyre = 0.035f;      // tyre section radius
    bool discWheels = false;  // closed wheels instead of rim and spokes
    float topFront = 0.11f;   // height of the top tube's front end over the frame's origin
    float topRear = 0.11f;    // and of its rear end
    float barWidth = 0.5f;    // handlebar
    float barRise = 0.f;      // bar above its stem
    float forkLeg = 0.048f;   // fork leg thickness
};

/// Hangs the meshes on a bicycle body's child objects (see BicycleBody.h for the paths).
void dressBicycle(engine::GameObject& bike, const BicycleColours& colours, const BicycleShape& shape = {});
/// The same in the standard look with `paint` as its main colour.
void dressBicycle(engine::GameObject& bike, const glm::vec4& paint);
/// The colour of the n-th opponent (1-based), distinct for eight riders.
glm::vec4 opponentColour(int n);
/// A lit material of `colour` named `name`.
std::shared_ptr<engine::Material> lookMaterial(const glm::vec4& colour, const std::string& name);

}  // namespace scenes
