#pragma once
// The meshes of a track, swept along its layout: the road, the low walls at its edges, the
// bridge parapets and the land around it. Each comes as render data and as the triangle list
// its collider is built from, so what the riders see is what they ride on.
#include "scenes/TrackLayout.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

namespace scenes {

struct TrackSurface {
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<glm::vec3> colliderVertices;
    std::vector<std::uint32_t> colliderIndices;
};

/// The road deck, `kRoadStep` m between rings; bridge spans get a deck underside.
TrackSurface roadSurface(const TrackLayout& t);
/// A low wall along one edge (side -1 left, +1 right), left open where `onBridge` is
/// `skipBridges` (the bridge has its own parapets); with `onlyBridges` just the spans.
TrackSurface edgeWall(const TrackLayout& t, int side, float height, bool onlyBridges);
/// The land: flat under the road, rising into hills away from it, a valley under bridges.
TrackSurface terrainSurface(const TrackLayout& t);
/// Height of the land at x, z (the same function the terrain mesh samples).
float terrainHeightAt(const TrackLayout& t, float x, float z);
/// A dashed centre line, slightly above the road.
std::shared_ptr<engine::Mesh> centreLine(const TrackLayout& t);

} // namespace scenes
