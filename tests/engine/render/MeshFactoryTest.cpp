/*
 * Checks the geometry that MeshFactory generates and the bookkeeping that Mesh does on it.
 * Generated shapes are tested through properties of their triangles and normals, such as facing,
 * length and closure, rather than against stored vertices. The MeshData tests build small meshes
 * by hand to pin down how bad indices are refused, how normal bend and edge length are measured,
 * and how append() fills in attributes that some pieces lack. Most expected values follow from the
 * dimensions passed in, so changing a parameter means working them out again.
 */
#include "engine/render/MeshFactory.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::Mesh;
using engine::MeshFactory;

namespace {

// Every triangle of a closed convex shape must face away from its centre: that is what
// back-face culling keeps.
int inwardTriangles(const Mesh& m) {
    int inward = 0;
    for (int s = 0; s < m.subMeshCount(); ++s) {
        const auto& idx = m.indices(s);
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            const glm::vec3 a = m.positions()[idx[i]], b = m.positions()[idx[i + 1]], c = m.positions()[idx[i + 2]];
            // The cross product follows the winding order a, b, c; its direction is compared with
            // the line from the centre of the bounds to the triangle. This holds only where that
            // centre sees each face from inside, which is why the torus has its own test.
            const glm::vec3 n = glm::cross(b - a, c - a);
            // The cross product's length is twice the triangle's area, so a collapsed triangle has
            // no usable direction.
            if (glm::length(n) < 1e-9f) continue;  // the poles' slivers
            if (glm::dot(n, (a + b + c) / 3.f - m.bounds().center) < 0) ++inward;
        }
    }
    return inward;
}

}  // namespace

TEST(MeshFactoryShapes, ConvexShapesFaceOutwards) {
    const std::vector<std::pair<std::string, std::function<std::shared_ptr<Mesh>()>>> shapes = {
        {"box",
         [] {
             return MeshFactory::box({1, 2, 3});
         }},
        {"cylinder", [] { return MeshFactory::cylinder(0.5f, 2.f, 12); }},
        {"cone", [] { return MeshFactory::cone(0.5f, 1.f, 12); }},
        {"sphere", [] { return MeshFactory::sphere(1.f, 12, 8); }},
        {"capsule", [] { return MeshFactory::capsule(0.5f, 2.f, 12); }},
    };
    for (const auto& [name, make] : shapes) {
        const auto m = make();
        // An empty mesh would have no inward triangles either and would pass the next check for
        // nothing.
        EXPECT_GT(m->indices(0).size(), 0u) << name;
        EXPECT_EQ(inwardTriangles(*m), 0) << name;
        for (std::size_t i = 0; i < m->normals().size(); ++i)
            ASSERT_NEAR(glm::length(m->normals()[i]), 1.f, 1e-4f) << name;
    }
}

TEST(MeshFactoryShapes, FlatShadingGivesEveryTriangleItsFaceNormal) {
    auto m = MeshFactory::sphere(1.f, 8, 6);
    MeshFactory::makeFlatShaded(*m);
    const auto& idx = m->indices(0);
    // Corners can't be shared between faces with different normals, so there must be as many
    // vertices as indices.
    ASSERT_EQ(static_cast<std::size_t>(m->vertexCount()), idx.size());
    EXPECT_EQ(inwardTriangles(*m), 0);
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) EXPECT_EQ(m->normals()[idx[i]], m->normals()[idx[i + 2]]);
}

TEST(MeshFactoryShapes, TheTorusTubeFacesAwayFromItsCentreLine) {
    const float radius = 2.f;
    auto m = MeshFactory::torus(radius, 0.3f, 16, 8);
    for (int i = 0; i < m->vertexCount(); ++i) {
        const glm::vec3 p = m->positions()[static_cast<std::size_t>(i)];
        // The nearest point on the tube's centre line. At p = (1.7, 0, 0) it is (2, 0, 0), so the
        // normal must point along -x into the hole, which a test against the torus's centre would
        // call inward.
        const glm::vec3 ring = glm::normalize(glm::vec3(p.x, 0, p.z)) * radius;
        EXPECT_GT(glm::dot(m->normals()[static_cast<std::size_t>(i)], p - ring), 0.f);
    }
}

TEST(MeshFactoryRibbon, FollowsTheClosedLoopAndFacesUp) {
    const std::vector<glm::vec3> square{{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    auto m = MeshFactory::ribbon(square, {{-1, 0}, {1, 0}}, 40, 0.1f);
    // 40 segments need 41 rings of two profile points each. The last ring repeats the first one's
    // positions as vertices 80 and 81, because its texture coordinate is the loop's length and not
    // zero.
    ASSERT_EQ(m->vertexCount(), 41 * 2);
    // The first and last rings meet: the loop is closed.
    EXPECT_LT(glm::distance(m->positions()[0], m->positions()[80]), 1e-4f);
    EXPECT_LT(glm::distance(m->positions()[1], m->positions()[81]), 1e-4f);
    // It is two metres wide, and its top faces the sky.
    EXPECT_NEAR(glm::distance(m->positions()[0], m->positions()[1]), 2.f, 1e-4f);
    for (const auto& n : m->normals()) EXPECT_GT(n.y, 0.99f);
    // v counts metres along the loop (times 0.1): it grows to about the loop's length.
    EXPECT_GT(m->uvs()[80].y, 0.1f * 4 * 15.f);
}

TEST(MeshFactoryRibbon, CatmullRomPassesThroughItsPointsAndWraps) {
    const std::vector<glm::vec3> pts{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    // One lap runs from 0 to 1, so with four points, point i lies at i / 4; 1.25 is a lap and a
    // quarter and lands on point 1 again.
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(glm::distance(MeshFactory::catmullRomClosed(pts, static_cast<float>(i) / 4.f),
                                pts[static_cast<std::size_t>(i)]),
                  1e-4f);
    EXPECT_LT(glm::distance(MeshFactory::catmullRomClosed(pts, 1.25f), pts[1]), 1e-4f);
}

TEST(MeshFactoryTerrain, StaysFlatInsideItsFlatRadius) {
    engine::TerrainParams p;
    p.size = 100;
    p.cells = 20;
    p.flatRadius = 20;
    p.flatBlend = 10;
    EXPECT_FLOAT_EQ(MeshFactory::terrainHeight(p, 5, 5), 0.f);
    auto m = MeshFactory::terrain(p);
    float highest = 0;
    for (const auto& v : m->positions()) {
        // Distance is measured in the ground plane only, so height has no say in which vertices
        // count as inside.
        if (glm::length(glm::vec2(v.x, v.z)) < 20) {
            ASSERT_FLOAT_EQ(v.y, 0.f);
        }
        highest = std::max(highest, v.y);
    }
    EXPECT_GT(highest, 0.5f);  // and hilly outside it
    EXPECT_LE(highest, p.height + 1e-3f);
}

TEST(MeshData, IndicesPastTheVerticesAreRefusedWithOneLine) {
    std::vector<std::string> lines;
    // The capture's callback refers to lines, which must therefore be declared first so that it
    // outlives the capture.
    engine::LogCapture capture([&](const std::string& l) { lines.push_back(l); });
    Mesh m;
    m.setPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(m.setIndices(0, {0, 1, 2}));
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range. The refused calls
    // leave sub-mesh 0 with its three indices.
    EXPECT_FALSE(m.setIndices(0, {0, 1, 3}));
    EXPECT_FALSE(m.setIndices(4, {0, 1, 2}));
    EXPECT_EQ(m.indices(0).size(), 3u);
    EXPECT_EQ(lines.size(), 2u);
}

TEST(MeshFactoryTerrain, TilesCoverTheSameGroundAsTheWhole) {
    engine::TerrainParams p;
    p.size = 120;
    p.cells = 24;
    const auto whole = MeshFactory::terrain(p);
    std::size_t vertices = 0;
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 3; ++z) {
            // Each of the 3 x 3 tiles covers 8 of the 24 cells a side, 40 m; tile 1 runs from -20
            // to 20.
            const auto tile = MeshFactory::terrainTile(p, x, z, 3);
            vertices += tile->positions().size();
            for (const auto& v : tile->positions()) {
                ASSERT_FLOAT_EQ(v.y, MeshFactory::terrainHeight(p, v.x, v.z));
                ASSERT_GE(v.x, -60.f + 40.f * static_cast<float>(x) - 1e-3f);
                ASSERT_LE(v.x, -60.f + 40.f * static_cast<float>(x + 1) + 1e-3f);
            }
        }
    // If cells shared corners, the whole would have 25 * 25 = 625 vertices and the tiles 9 * 81 =
    // 729. Equal totals therefore mean that no vertex is shared across a tile's border.
    EXPECT_EQ(vertices, whole->positions().size());
}

// What the renderer reads to pick per-vertex lighting: how far the normals bend across a
// face, and how coarse the triangles are.
TEST(MeshData, KnowsHowFarItsNormalsBendAcrossAFaceAndHowLongItsEdgesAre) {
    engine::TerrainParams land;
    land.size = 100;
    land.cells = 10;
    // Zero height makes the terrain a level grid, so its bend is 0 and its longest edge is a 10 m
    // cell's diagonal.
    land.height = 0;
    auto smoothSphere = MeshFactory::sphere(1.f, 8, 6);
    auto faceted = MeshFactory::sphere(1.f, 8, 6);
    MeshFactory::makeFlatShaded(*faceted);
    auto drawnFaceted = MeshFactory::sphere(1.f, 8, 6);
    // Here the smooth normals stay and only the flag is set; the mesh must still report no bend,
    // like the one that was really split into facets.
    drawnFaceted->setFaceted(true);
    auto bare = std::make_shared<Mesh>();
    // A right triangle with sides 3 and 4, so its longest edge is 5.
    bare->setPositions({{0, 0, 0}, {3, 0, 0}, {0, 0, 4}});
    bare->setIndices(0, {0, 1, 2});
    auto shortNormals = std::make_shared<Mesh>();
    shortNormals->setPositions({{0, 0, 0}, {3, 0, 0}, {0, 0, 4}});
    // One normal for three vertices can't be used, so the mesh must report the largest bend, 180
    // degrees, and not pass as flat.
    shortNormals->setNormals({{0, 1, 0}});
    shortNormals->setIndices(0, {0, 1, 2});
    // The bend has a range because it depends on how the sphere is cut: 64 sides turn 360 / 64 =
    // 5.6 degrees each, 8 sides 45. A bendMax of 0 also means flatShaded() must be true, and a
    // longestEdge of -1 leaves the edge unchecked.
    const struct {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        float bendMin, bendMax;  // degrees
        float longestEdge;
    } cases[] = {
        {"box", MeshFactory::box({1, 2, 3}), 0.f, 0.f, std::sqrt(4.f + 9.f)},  // its largest face's diagonal
        {"plane of one cell", MeshFactory::plane(10.f, 1), 0.f, 0.f, std::sqrt(200.f)},
        {"terrain of 10 m cells", MeshFactory::terrain(land), 0.f, 0.f, std::sqrt(200.f)},
        {"smooth sphere of 8 sides", smoothSphere, 40.f, 90.f, -1.f},
        {"smooth sphere of 64 sides", MeshFactory::sphere(1.f, 64, 48), 4.f, 8.f, -1.f},
        {"the coarse sphere made faceted", faceted, 0.f, 0.f, -1.f},
        {"the coarse sphere drawn faceted", drawnFaceted, 0.f, 0.f, -1.f},
        {"no normals: all facing up", bare, 0.f, 0.f, 5.f},
        {"fewer normals than corners", shortNormals, 180.f, 180.f, 5.f},
    };
    for (const auto& c : cases) {
        EXPECT_GE(c.mesh->normalBend(), c.bendMin - 1e-3f) << c.name;
        EXPECT_LE(c.mesh->normalBend(), c.bendMax + 1e-3f) << c.name;
        EXPECT_EQ(c.mesh->flatShaded(), c.bendMax == 0.f) << c.name;
        if (c.longestEdge > 0) {
            EXPECT_NEAR(c.mesh->longestEdge(), c.longestEdge, 1e-3f) << c.name;
        }
    }

    // A change is measured again.
    bare->setNormals({{0, 1, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_FALSE(bare->flatShaded());
    bare->setPositions({{0, 0, 0}, {6, 0, 0}, {0, 0, 8}});
    EXPECT_NEAR(bare->longestEdge(), 10.f, 1e-4f);
}

TEST(MeshData, AttributesNoPieceHasStayAbsentAndOnesSomePieceHasReadAsDefaultsElsewhere) {
    auto plain = std::make_shared<Mesh>();  // positions and triangles only
    plain->setPositions({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    plain->setIndices(0, {0, 1, 2});
    auto painted = MeshFactory::box();
    MeshFactory::paint(*painted, {1, 0, 0, 1});

    Mesh built("Built");
    built.append(*plain, glm::mat4(1.f));
    built.append(*plain, glm::translate(glm::mat4(1.f), {2, 0, 0}));
    EXPECT_EQ(built.vertexCount(), 6);
    EXPECT_TRUE(built.normals().empty());
    EXPECT_TRUE(built.uvs().empty());
    EXPECT_TRUE(built.colors().empty());
    EXPECT_TRUE(built.boneIndices().empty());
    // The second piece's indices are moved up by the three vertices already there, or it would
    // draw the first triangle twice.
    EXPECT_EQ(built.indices(0), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));

    // A piece with normals, uvs and colours: the earlier vertices read as the defaults.
    built.append(*painted, glm::mat4(1.f));
    const auto n = static_cast<std::size_t>(built.vertexCount());
    ASSERT_EQ(built.normals().size(), n);
    ASSERT_EQ(built.uvs().size(), n);
    ASSERT_EQ(built.colors().size(), n);
    EXPECT_TRUE(built.boneIndices().empty());
    // The defaults are a normal pointing up, a zero uv and white. The arrays are filled up to the
    // vertex count, so that an index reaches the same vertex in each.
    EXPECT_EQ(built.normals()[0], glm::vec3(0, 1, 0));
    EXPECT_EQ(built.uvs()[0], glm::vec2(0.f));
    EXPECT_EQ(built.colors()[0], glm::vec4(1.f));
    EXPECT_EQ(built.colors()[n - 1], glm::vec4(1, 0, 0, 1));

    // And the other way round: a plain piece after a painted one is painted white.
    built.append(*plain, glm::mat4(1.f));
    // Once the mesh has colours, a piece without them must still add three, or the colours would
    // run short of the vertices.
    EXPECT_EQ(built.colors().size(), n + 3);
    EXPECT_EQ(built.colors().back(), glm::vec4(1.f));

    // Flat shading gives normals and carries over only what the mesh has.
    MeshFactory::makeFlatShaded(*plain);
    EXPECT_EQ(plain->normals().size(), 3u);
    EXPECT_TRUE(plain->uvs().empty());
    EXPECT_TRUE(plain->colors().empty());
    EXPECT_TRUE(plain->boneIndices().empty());
}
