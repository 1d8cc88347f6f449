#pragma once
// The player's four bicycle models, in garage order: a road bike, a mountain bike, a BMX and
// the top model. Each has its own colours and shape (BikeLooks.h); the garage shows them on
// its turntable and a race dresses the player's bicycle in the chosen one's materials.
// Also the scene content the race dresses the opponents from: the colour palette of their
// bicycles and the outfits of their riders.
#include "scenes/prefabs/BikeLooks.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace frontend {
class CycleList;
}

namespace scenes {

struct BicycleModel {
    const char* name;
    BicycleColours colours;
    BicycleShape shape;
};

inline constexpr int kBicycleModels = 4;

/// Model `index` (an index out of range takes the nearest model).
const BicycleModel& bicycleModel(int index);
/// A display copy of model `index` (no physics, no rider) with the dressable parts at the
/// bicycle's child paths, standing on its wheels at the origin of `parent`.
engine::GameObject& buildBicycleModel(int index, engine::Transform* parent = nullptr);
/// "CycleList": the CycleList holding one inactive template of every model.
frontend::CycleList& buildCycleList();
/// The opponents' bicycle colours, one material each (eight, all different).
std::vector<std::shared_ptr<engine::Material>> bicyclePalette();
/// The material a rider outfit names ("outfit_red", "outfit_red_helmet", ...); grey for a name
/// it does not know.
std::shared_ptr<engine::Material> outfitMaterial(const std::string& name);

}  // namespace scenes
