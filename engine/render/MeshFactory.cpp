/*
 * Builds triangle meshes in code: simple solids, a ribbon swept along a loop, and noise ground.
 * Shape functions fill a Builder with vertices and indices, and finish() hands these to a new
 * Mesh. The cylinder, cone, sphere and capsule describe a radius-height profile that lathe()
 * spins, with cap() closing flat ends. Terrain starts from plane(), lifts the vertices with
 * terrainHeight() and splits the triangles with makeFlatShaded(). All of them depend on the
 * winding rule stated at quad(). No state is kept between calls, so equal arguments give equal
 * meshes.
 */
#include "engine/render/MeshFactory.h"

#include "stb_perlin.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTau = 6.28318530718f;

// Collects vertices and triangles for one sub-mesh.
struct Builder {
    // Entry i of each list belongs to vertex i, which holds as long as vertices are added through
    // vertex().
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    // Corners 0..3 going round so that (1 - 0) x (2 - 0) faces out.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        // Split along the a-c diagonal, so both halves keep the quad's winding. Corners given in
        // the opposite order would turn the face inwards.
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

    // Moves the lists out, so one builder makes one mesh. They are trimmed first because a moved
    // vector takes its spare capacity along.
    std::shared_ptr<Mesh> finish(const char* name) {
        positions.shrink_to_fit();
        normals.shrink_to_fit();
        uvs.shrink_to_fit();
        indices.shrink_to_fit();
        auto mesh = std::make_shared<Mesh>(name);
        mesh->setPositions(std::move(positions));
        mesh->setNormals(std::move(normals));
        mesh->setUvs(std::move(uvs));
        // Comes after the positions, since indices beyond the vertices are refused.
        mesh->setIndices(0, std::move(indices));
        return mesh;
    }
};

// A point of a lathe profile: radius and height, and the 2D normal (radial, up) there.
struct ProfilePoint {
    float r, y, nr, ny;
};

// Spins a profile (listed bottom to top) around the y axis.
void lathe(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
    const auto base = static_cast<std::uint32_t>(b.positions.size());
    // One vertex more than there are segments: the last column lies on the first but has u = 1, so
    // the texture doesn't run backwards through the final segment.
    const auto ring = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t i = 0; i < profile.size(); ++i) {
        ProfilePoint p = profile[i];
        if (std::fabs(p.r) < 1e-5f) p.r = 0.f;  // a pole: one point, not a ring of slivers
        for (int j = 0; j <= segments; ++j) {
            const float a = kTau * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(a), s = std::sin(a);
            b.vertex({p.r * c, p.y, p.r * s}, glm::normalize(glm::vec3(p.nr * c, p.ny, p.nr * s)),
                     {static_cast<float>(j) / static_cast<float>(segments),
                      static_cast<float>(i) / static_cast<float>(profile.size() - 1)});
        }
    }
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            const std::uint32_t a = base + i * ring + j;
            // Faces outwards only while the profile runs upwards. Next to a pole two of the
            // corners coincide, and one of the two triangles has no area.
            b.quad(a, a + ring, a + ring + 1, a + 1);
        }
}

// A disc at height y facing up (+y) or down.
void cap(Builder& b, float radius, float y, bool up, int segments) {
    const glm::vec3 n{0.f, up ? 1.f : -1.f, 0.f};
    // The cap gets vertices of its own instead of using the side's ring, so the rim can have a
    // second normal and stays a hard edge.
    const std::uint32_t centre = b.vertex({0.f, y, 0.f}, n, {0.5f, 0.5f});
    const std::uint32_t first = centre + 1;
    for (int j = 0; j <= segments; ++j) {
        const float a = kTau * static_cast<float>(j) / static_cast<float>(segments);
        b.vertex({radius * std::cos(a), y, radius * std::sin(a)}, n,
                 {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    // The ring runs the same way for both caps, so the last two corners are swapped to turn the
    // face up or down.
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j)
        up ? b.triangle(centre, first + j + 1, first + j) : b.triangle(centre, first + j, first + j + 1);
}

// Appends a quarter circle of rings + 1 points in the upward order lathe() needs: the top half
// goes from the equator to the pole, the bottom half from the pole to the equator. The cosine and
// sine give both the position and its unit normal.
void hemisphere(std::vector<ProfilePoint>& out, float radius, float centreY, bool top, int rings) {
    for (int i = 0; i <= rings; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(rings);
        const float a = top ? f * kTau / 4.f : -kTau / 4.f + f * kTau / 4.f;
        out.push_back({radius * std::cos(a), centreY + radius * std::sin(a), std::cos(a), std::sin(a)});
    }
}

}  // namespace

// Uses 24 vertices rather than 8, because each corner needs a different normal on each of the
// three faces that meet there.
std::shared_ptr<Mesh> MeshFactory::box(glm::vec3 size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    // Each face: its normal and two edge directions with cross(u, v) == normal.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& f : faces) {
        const glm::vec3 n = f[0], u = f[1], v = f[2];
        // n * h keeps just the half size along the face's axis. For size (2, 4, 6) the +y face is
        // centred at (0, 2, 0), with du = (0, 0, 3) and dv = (1, 0, 0).
        const glm::vec3 c = n * h;
        const glm::vec3 du = u * h, dv = v * h;
        const std::uint32_t a = b.vertex(c - du - dv, n, {0, 0});
        b.vertex(c + du - dv, n, {1, 0});
        b.vertex(c + du + dv, n, {1, 1});
        b.vertex(c - du + dv, n, {0, 1});
        b.quad(a, a + 1, a + 2, a + 3);
    }
    return b.finish("Box");
}

std::shared_ptr<Mesh> MeshFactory::plane(float size, int cells) {
    Builder b;
    cells = std::max(cells, 1);
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (int i = 0; i <= cells; ++i)
        for (int k = 0; k <= cells; ++k) {
            const float fx = static_cast<float>(i) / static_cast<float>(cells),
                        fz = static_cast<float>(k) / static_cast<float>(cells);
            b.vertex({(fx - 0.5f) * size, 0.f, (fz - 0.5f) * size}, {0, 1, 0}, {fx, fz});
        }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i)
        for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(cells); ++k) {
            // k steps along z by one vertex and i along x by a whole row, so going +z first and
            // then +x faces up. With 2 cells a side, row is 3 and the cell i = 1, k = 0 uses
            // vertices 3, 4, 7, 6.
            const std::uint32_t a = i * row + k;
            b.quad(a, a + 1, a + row + 1, a + row);
        }
    return b.finish("Plane");
}

std::shared_ptr<Mesh> MeshFactory::cylinder(float radius, float height, int segments) {
    Builder b;
    segments = std::max(segments, 3);
    lathe(b, {{radius, -height / 2, 1, 0}, {radius, height / 2, 1, 0}}, segments);
    cap(b, radius, height / 2, true, segments);
    cap(b, radius, -height / 2, false, segments);
    return b.finish("Cylinder");
}

std::shared_ptr<Mesh> MeshFactory::cone(float radius, float height, int segments) {
    Builder b;
    segments = std::max(segments, 3);
    // The side climbs along (-radius, height), and (height, radius) is at right angles to that:
    // radius 3 and height 4 give (0.8, 0.6). One of the two must be non-zero to be normalized.
    const glm::vec2 n = glm::normalize(glm::vec2(height, radius));
    // The tip is a whole ring of vertices in one place, each with the normal of its own direction,
    // since no single normal would suit every side.
    lathe(b, {{radius, -height / 2, n.x, n.y}, {0.f, height / 2, n.x, n.y}}, segments);
    cap(b, radius, -height / 2, false, segments);
    return b.finish("Cone");
}

std::shared_ptr<Mesh> MeshFactory::sphere(float radius, int segments, int rings) {
    Builder b;
    std::vector<ProfilePoint> profile;
    // With one ring the profile would be just the two poles, leaving no surface between them.
    rings = std::max(rings, 2);
    for (int i = 0; i <= rings; ++i) {
        const float a = -kTau / 4.f + kTau / 2.f * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(a), radius * std::sin(a), std::cos(a), std::sin(a)});
    }
    lathe(b, profile, std::max(segments, 3));
    return b.finish("Sphere");
}

std::shared_ptr<Mesh> MeshFactory::capsule(float radius, float height, int segments) {
    Builder b;
    // Half the length of the straight wall. Height 2 and radius 0.5 give 0.5, putting the top at
    // 0.5 + 0.5 = 1. A height below two radii gives 0, and the result is a sphere of the full
    // radius, taller than asked.
    const float half = std::max(height / 2 - radius, 0.f);
    std::vector<ProfilePoint> profile;
    const int rings = std::max(segments / 4, 2);
    hemisphere(profile, radius, -half, false, rings);
    // The profile now has two equators in a row, and the band lathe() spans between them is the
    // straight wall.
    hemisphere(profile, radius, half, true, rings);
    lathe(b, profile, std::max(segments, 3));
    return b.finish("Capsule");
}

std::shared_ptr<Mesh> MeshFactory::torus(float radius, float tube, int segments, int sides) {
    Builder b;
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    const auto ring = static_cast<std::uint32_t>(segments + 1);
    // phi goes round the tube and theta round the y axis; both repeat their first vertices at the
    // end so that v and u reach 1.
    for (int i = 0; i <= sides; ++i) {
        const float phi = kTau * static_cast<float>(i) / static_cast<float>(sides);
        for (int j = 0; j <= segments; ++j) {
            const float theta = kTau * static_cast<float>(j) / static_cast<float>(segments);
            const glm::vec3 n{std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)};
            const glm::vec3 centre{radius * std::cos(theta), 0.f, radius * std::sin(theta)};
            b.vertex(centre + n * tube, n,
                     {static_cast<float>(j) / static_cast<float>(segments),
                      static_cast<float>(i) / static_cast<float>(sides)});
        }
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(sides); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            const std::uint32_t a = i * ring + j;
            b.quad(a, a + ring, a + ring + 1, a + 1);
        }
    return b.finish("Torus");
}

// Every control point starts a stretch of equal size in t, whatever its length in m, so even steps
// in t are not even steps along the path. With 4 points, t = 0.3 gives f = 1.2: stretch 1 at u =
// 0.2, between points 1 and 2, with points 0 and 3 shaping the bend.
glm::vec3 MeshFactory::catmullRomClosed(const std::vector<glm::vec3>& pts, float t) {
    const int n = static_cast<int>(pts.size());
    if (n == 0) return glm::vec3(0.f);
    if (n == 1) return pts[0];
    float f = t - std::floor(t);
    f *= static_cast<float>(n);
    // A t slightly below zero can round up to f = n. The clamp then picks the last stretch at u =
    // 1, which is point 0 again, instead of skipping a stretch ahead.
    const int i = std::min(static_cast<int>(f), n - 1);
    const float u = f - static_cast<float>(i);
    // C++ remainders keep the sign, so n is added before the second one: k = -1 with n = 4 becomes
    // 3.
    auto at = [&](int k) { return pts[static_cast<std::size_t>(((k % n) + n) % n)]; };
    const glm::vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    const float u2 = u * u, u3 = u2 * u;
    // Gives p1 at u = 0 and p2 at u = 1, so the curve passes through the control points.
    return 0.5f * (2.f * p1 + (p2 - p0) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * u3);
}

std::shared_ptr<Mesh> MeshFactory::ribbon(const std::vector<glm::vec3>& controlPoints,
                                          const std::vector<glm::vec2>& profile, int samples, float vPerMetre) {
    Builder b;
    // Too few points give an empty mesh, not null.
    if (controlPoints.size() < 3 || profile.size() < 2) return b.finish("Ribbon");
    samples = std::max(samples, 3);
    // Across the profile: u by length, so a kerb keeps its stripes' proportions.
    std::vector<float> across(profile.size(), 0.f);
    for (std::size_t k = 1; k < profile.size(); ++k)
        across[k] = across[k - 1] + glm::length(profile[k] - profile[k - 1]);
    // The lower limit avoids 0 / 0 when all profile points coincide. Three points with gaps of 1
    // and 3 get u = 0, 0.25 and 1.
    const float width = std::max(across.back(), 1e-6f);
    const auto ring = static_cast<std::uint32_t>(profile.size());
    float along = 0.f;
    glm::vec3 previous = catmullRomClosed(controlPoints, 0.f);
    // The last ring lies on the first but has its own vertices, so v runs on to the full length
    // instead of falling back to 0 within one strip.
    for (int s = 0; s <= samples; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(samples);
        const glm::vec3 p = catmullRomClosed(controlPoints, t);
        // Looking half a sample to either side centres the direction on this ring; the first
        // ring's t - dt is negative and gets wrapped.
        const float dt = 0.5f / static_cast<float>(samples);
        glm::vec3 forward = catmullRomClosed(controlPoints, t + dt) - catmullRomClosed(controlPoints, t - dt);
        // Without the climb, `right` stays level and the cross-section upright on slopes. A
        // direction that vanishes, as on a vertical stretch, is replaced by +z.
        forward.y = 0.f;
        forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
        const glm::vec3 up{0, 1, 0};
        const glm::vec3 right = glm::cross(up, forward);
        along += glm::length(p - previous);
        previous = p;
        // A profile listed from left to right faces up. The normals given here are placeholders
        // that recalculateNormals() replaces below.
        for (std::size_t k = 0; k < profile.size(); ++k)
            b.vertex(p + right * profile[k].x + up * profile[k].y, up, {across[k] / width, along * vPerMetre});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(samples); ++s)
        for (std::uint32_t k = 0; k + 1 < ring; ++k) {
            const std::uint32_t a = s * ring + k;
            b.quad(a, a + ring, a + ring + 1, a + 1);
        }
    auto mesh = b.finish("Ribbon");
    mesh->recalculateNormals();
    return mesh;
}

float MeshFactory::terrainHeight(const TerrainParams& p, float x, float z) {
    // The seed is the middle coordinate, so each value cuts a different slice through 3D noise.
    // Each further octave has double the frequency and half the strength.
    const float n = stb_perlin_fbm_noise3(x * p.frequency, p.seed, z * p.frequency, 2.0f, 0.5f, std::max(p.octaves, 1));
    const float hills = (n * 0.5f + 0.5f) * p.height;  // fbm sits roughly in [-1, 1]
    if (p.flatRadius <= 0) return hills;
    const float d = std::sqrt(x * x + z * z);
    // The factor t * t * (3 - 2t) has no slope at either end, so no crease shows where the flat
    // ground stops. With flatRadius 20 and flatBlend 30, a point 35 m out has t = 0.5 and gets
    // half the hill height. The lower limit on the blend keeps 0 from dividing.
    const float t = std::clamp((d - p.flatRadius) / std::max(p.flatBlend, 1e-3f), 0.f, 1.f);
    return hills * t * t * (3.f - 2.f * t);
}

std::shared_ptr<Mesh> MeshFactory::terrain(const TerrainParams& p) { return terrainTile(p, 0, 0, 1); }

std::shared_ptr<Mesh> MeshFactory::terrainTile(const TerrainParams& p, int tileX, int tileZ, int tiles) {
    tiles = std::max(tiles, 1);
    // Rounds down to whole cells: 64 cells in 3 tiles make 21 each, which still cover the full
    // size.
    const int cells = std::max(p.cells / tiles, 1);
    // With size 200 and 4 tiles this is 50 m, and tile 0 is centred at 25 - 100 = -75.
    const float tileSize = p.size / static_cast<float>(tiles);
    auto mesh = plane(tileSize, cells);
    // The tile's centre in the whole terrain; the tile's vertices stay in world units.
    const glm::vec3 offset{(static_cast<float>(tileX) + 0.5f) * tileSize - p.size * 0.5f, 0.f,
                           (static_cast<float>(tileZ) + 0.5f) * tileSize - p.size * 0.5f};
    std::vector<glm::vec3> pos = mesh->positions();
    std::vector<glm::vec4> colors(pos.size());
    for (std::size_t i = 0; i < pos.size(); ++i) {
        pos[i] += offset;
        // Sampled at the place in the whole terrain rather than within the tile, so neighbouring
        // tiles agree along their common edge.
        pos[i].y = terrainHeight(p, pos[i].x, pos[i].z);
        // The noise can overshoot its rough range, hence the clamp. Without a positive height
        // everything takes lowColor.
        const float f = p.height > 0 ? std::clamp(pos[i].y / p.height, 0.f, 1.f) : 0.f;
        colors[i] = glm::mix(p.lowColor, p.highColor, f);
    }
    mesh->setPositions(std::move(pos));
    mesh->setColors(std::move(colors));
    // Has to come last: it takes the normals from the raised positions and carries the colours to
    // the split vertices.
    makeFlatShaded(*mesh);
    return mesh;
}

// Fills new lists completely before replacing anything, because the loop reads the mesh's old data
// to the end. A one-cell plane goes from 4 vertices to 6, indexed 0 to 5. Vertices that no
// triangle uses disappear, as does an incomplete triple at the end of an index list.
void MeshFactory::makeFlatShaded(Mesh& mesh) {
    std::size_t corners = 0;
    for (int s = 0; s < mesh.subMeshCount(); ++s) corners += mesh.indices(s).size() / 3 * 3;
    // Only the attributes the mesh has are carried over: absent ones read as their defaults.
    const bool uvs = !mesh.uvs().empty(), colours = !mesh.colors().empty(), bones = !mesh.boneIndices().empty();
    std::vector<glm::vec3> pos, nor;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> col;
    std::vector<std::uint8_t> bone;
    pos.reserve(corners);
    nor.reserve(corners);
    if (uvs) uv.reserve(corners);
    if (colours) col.reserve(corners);
    if (bones) bone.reserve(corners);
    std::vector<std::vector<std::uint32_t>> lists(static_cast<std::size_t>(mesh.subMeshCount()));
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& idx = mesh.indices(s);
        auto& list = lists[static_cast<std::size_t>(s)];
        list.reserve(idx.size() / 3 * 3);
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            const glm::vec3 n =
                Mesh::faceNormal(mesh.positions()[idx[i]], mesh.positions()[idx[i + 1]], mesh.positions()[idx[i + 2]]);
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t v = idx[i + static_cast<std::size_t>(k)];
                // Counts on through all sub-meshes, since they share one set of vertices.
                list.push_back(static_cast<std::uint32_t>(pos.size()));
                pos.push_back(mesh.positions()[v]);
                nor.push_back(n);
                // An attribute list may be shorter than the positions; vertices past its end get
                // the default value.
                if (uvs) uv.push_back(v < mesh.uvs().size() ? mesh.uvs()[v] : glm::vec2(0.f));
                if (colours) col.push_back(v < mesh.colors().size() ? mesh.colors()[v] : glm::vec4(1.f));
                if (bones) bone.push_back(v < mesh.boneIndices().size() ? mesh.boneIndices()[v] : 0);
            }
        }
    }
    // The vertices are now really split, so the GPU copy need not do it again. Attributes the mesh
    // lacked are set to empty lists and stay absent.
    mesh.setFaceted(false);
    mesh.setPositions(std::move(pos));
    mesh.setNormals(std::move(nor));
    mesh.setUvs(std::move(uv));
    mesh.setColors(std::move(col));
    mesh.setBoneIndices(std::move(bone));
    mesh.setSubMeshCount(static_cast<int>(lists.size()));
    for (std::size_t s = 0; s < lists.size(); ++s) mesh.setIndices(static_cast<int>(s), std::move(lists[s]));
}

void MeshFactory::paint(Mesh& mesh, glm::vec4 color) {
    // Sized by the present positions, so paint after they are set.
    mesh.setColors(std::vector<glm::vec4>(mesh.positions().size(), color));
}

}  // namespace engine
