#pragma once
// Procedural meshes for the low-poly look. Sizes in m; shapes are centred on the origin with
// their axis along +y unless said otherwise. Triangles are wound clockwise seen from the
// outside, the engine's front face.
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {

struct TerrainParams {
    float size = 200.f;        // m along x and z
    int cells = 64;            // grid cells a side
    float height = 12.f;       // m from the lowest to the highest possible point
    float frequency = 0.012f;  // noise features per m
    int octaves = 4;
    float seed = 0.f;  // moves through the noise field: another landscape
    // Inside flatRadius (m from the centre) the ground is flat at height 0, rising into the
    // hills by flatRadius + flatBlend: room for a track.
    float flatRadius = 0.f;
    float flatBlend = 30.f;
    glm::vec4 lowColor{0.35f, 0.68f, 0.25f, 1.f};
    glm::vec4 highColor{0.62f, 0.80f, 0.32f, 1.f};
};

class MeshFactory {
public:
    static std::shared_ptr<Mesh> box(glm::vec3 size = glm::vec3(1.f));
    /// A flat square on the x-z plane facing +y, `cells` squares a side, uvs 0..1.
    static std::shared_ptr<Mesh> plane(float size = 10.f, int cells = 1);
    static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 1.f, int segments = 16);
    static std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1.f, int segments = 16);
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 16, int rings = 10);
    /// Total height includes the two half-sphere caps.
    static std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.f, int segments = 16);
    /// A ring around the y axis: `radius` to the tube's centre line, `tube` its radius.
    static std::shared_ptr<Mesh> torus(float radius = 0.5f, float tube = 0.1f, int segments = 24, int sides = 8);
    /// A cross-section `profile` (x: m to the right of the path, y: m up) swept along the
    /// closed Catmull-Rom loop through `controlPoints`, `samples` rings in all. u runs across
    /// the profile (0..1), v along the loop in m divided by `vPerMetre`'s inverse (v = m * vPerMetre).
    static std::shared_ptr<Mesh> ribbon(const std::vector<glm::vec3>& controlPoints,
                                        const std::vector<glm::vec2>& profile, int samples = 200,
                                        float vPerMetre = 0.1f);
    /// Rolling ground from Perlin noise, centred on the origin, coloured by height, flat shaded.
    static std::shared_ptr<Mesh> terrain(const TerrainParams& p = {});
    /// Tile (tileX, tileZ) of the same terrain cut into tiles x tiles pieces (each with
    /// cells / tiles cells a side), in the terrain's own coordinates. Tiles let the cameras
    /// skip the ground behind them.
    static std::shared_ptr<Mesh> terrainTile(const TerrainParams& p, int tileX, int tileZ, int tiles);
    /// The terrain's height (m) at world x, z for the same parameters.
    static float terrainHeight(const TerrainParams& p, float x, float z);

    /// Point on the closed Catmull-Rom loop through `points` at t in [0, 1) (wraps).
    static glm::vec3 catmullRomClosed(const std::vector<glm::vec3>& points, float t);
    /// Every triangle gets its own vertices and its face normal: the faceted look.
    static void makeFlatShaded(Mesh& mesh);
    /// Paints every vertex one colour.
    static void paint(Mesh& mesh, glm::vec4 color);
};

}  // namespace engine
