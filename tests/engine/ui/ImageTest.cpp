/*
 * Turns single images into triangles and checks the shape that comes out, without an engine, a
 * canvas or a GPU. A small helper meshes an image into a rect with local units as pixels, so the
 * vertex positions can be compared with plain numbers. The tests look at covered area, at the
 * distinct x positions of the vertices and at the side of the centre they lie on, and so leave the
 * way a shape is split into triangles free. They cover radial and linear fills, sliced borders,
 * aspect fitting and images that draw nothing.
 */
#include "engine/ui/Image.h"

#include "engine/ui/GlyphAtlasCache.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace {

using engine::ui::FillMethod;
using engine::ui::FillOrigin;
using engine::ui::Image;
using engine::ui::ImageType;
using engine::ui::Rect;
using engine::ui::UiMesh;

// Meshes one image into its own mesh, with local units as screen pixels.
struct Meshed {
    UiMesh mesh;
    engine::ui::GlyphAtlasCache glyphs;

    // The reference returned is to the one shared mesh, so the next call overwrites what an
    // earlier one gave. Read the result before meshing again.
    const UiMesh& of(Image& img, const Rect& rect) {
        mesh.clear();
        engine::ui::UiDrawContext ctx{mesh, glyphs, 1.f};
        img.appendMesh(ctx, rect, glm::mat3(1.f));
        return mesh;
    }
};

// The plain mean of the vertices, not weighted by area: good for telling which side a shape lies
// on, exact only for symmetric ones. An empty mesh would divide by zero.
glm::vec2 centroid(const UiMesh& m) {
    glm::vec2 sum(0.f);
    for (const auto& v : m.vertices()) sum += v.position;
    return sum / static_cast<float>(m.vertices().size());
}

Image radial(FillOrigin origin, bool clockwise, float amount) {
    Image img;
    img.setType(ImageType::Filled);
    img.setFillMethod(FillMethod::Radial360);
    img.setFillOrigin(origin);
    img.setFillClockwise(clockwise);
    img.setFillAmount(amount);
    return img;
}

struct RadialCase {
    FillOrigin origin;
    bool clockwise;
    // Bottom and clockwise, for example, starts at the middle of the lower edge and turns towards
    // the left, so it covers the lower-left quarter, {-1, -1}.
    glm::vec2 quadrant;  // the sign of the quarter a 0.25 fill covers, from the centre
};

// A quarter turn covers exactly the quarter of the rect next to its start, on the side it
// turns to, for any aspect.
TEST(ImageFill, RadialQuarterCoversTheQuarterItSweeps) {
    const RadialCase cases[] = {{FillOrigin::Bottom, true, {-1, -1}}, {FillOrigin::Top, true, {1, 1}},
                                {FillOrigin::Right, true, {1, -1}},   {FillOrigin::Left, true, {-1, 1}},
                                {FillOrigin::Bottom, false, {1, -1}}, {FillOrigin::Top, false, {-1, 1}}};
    // The second rect is off the origin and far from square, so a mix-up of centre and corner, or
    // a sweep that ignores the aspect, would show.
    const Rect rects[] = {{{0, 0}, {100, 100}}, {{-40, 20}, {300, 90}}};
    Meshed m;
    for (const Rect& r : rects) {
        for (const RadialCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "origin " << static_cast<int>(c.origin) << " cw " << c.clockwise
                                            << " rect " << r.size.x << "x" << r.size.y);
            Image img = radial(c.origin, c.clockwise, 0.25f);
            const UiMesh& mesh = m.of(img, r);
            EXPECT_NEAR(mesh.area(), 0.25f * r.size.x * r.size.y, 1e-2f);
            const glm::vec2 d = centroid(mesh) - r.center();
            EXPECT_GT(d.x * c.quadrant.x, 0.f);
            EXPECT_GT(d.y * c.quadrant.y, 0.f);
            for (const auto& v : mesh.vertices()) {
                // Multiplying by the sign folds all four quarters into one test: a vertex on the
                // right side gives zero or more. The tolerance is for those that lie on the centre
                // lines.
                EXPECT_GE((v.position.x - r.center().x) * c.quadrant.x, -1e-3f);
                EXPECT_GE((v.position.y - r.center().y) * c.quadrant.y, -1e-3f);
            }
        }
    }
}

TEST(ImageFill, RadialAreaGrowsWithTheAmountToTheWholeRect) {
    Meshed m;
    const Rect r{{0, 0}, {120, 80}};
    const float full = r.size.x * r.size.y;
    // Area follows the amount exactly at these eighths because the sweep is stretched with the
    // rect. At 0.125 it ends in the corner and covers 1200 of 9600, where a true 45 degree ray
    // would leave only 800.
    for (float amount : {0.f, 0.125f, 0.5f, 0.875f, 1.f}) {
        SCOPED_TRACE(amount);
        Image img = radial(FillOrigin::Top, true, amount);
        EXPECT_NEAR(m.of(img, r).area(), amount * full, 1e-2f);
    }
    Image none = radial(FillOrigin::Top, true, 0.f);
    // Area alone would also accept flat triangles, so an empty fill is checked to add none
    // whatsoever.
    EXPECT_EQ(m.of(none, r).triangleCount(), 0u);
}

struct LinearCase {
    FillMethod method;
    FillOrigin origin;
    // Left at 0.3 keeps x from 0 to 60, while Right keeps the same width at the other end, from
    // 140 to 200.
    Rect expected;  // the filled part of a 200x100 rect at 0.3
};

TEST(ImageFill, LinearFillsCoverTheirShareFromTheirOrigin) {
    const LinearCase cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, {{0, 0}, {60, 100}}},
        {FillMethod::Horizontal, FillOrigin::Right, {{140, 0}, {60, 100}}},
        {FillMethod::Vertical, FillOrigin::Bottom, {{0, 0}, {200, 30}}},
        {FillMethod::Vertical, FillOrigin::Top, {{0, 70}, {200, 30}}},
    };
    Meshed m;
    for (const LinearCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.origin));
        Image img;
        img.setType(ImageType::Filled);
        img.setFillMethod(c.method);
        img.setFillOrigin(c.origin);
        img.setFillAmount(0.3f);
        const UiMesh& mesh = m.of(img, {{0, 0}, {200, 100}});
        EXPECT_NEAR(mesh.area(), 0.3f * 200 * 100, 1e-2f);
        // Grown by a thousandth on each side for rounding, hence twice that in the size. Staying
        // inside this rect and having the full area together pin down the filled part.
        const Rect allowed{c.expected.min - glm::vec2(1e-3f), c.expected.size + glm::vec2(2e-3f)};
        for (const auto& v : mesh.vertices())
            EXPECT_TRUE(allowed.contains(v.position)) << v.position.x << "," << v.position.y;
    }
}

TEST(ImageFill, ASlicedSpriteKeepsItsCornersAndIsCutAtTheFill) {
    Image img;
    img.setSprite(engine::ui::BuiltinSprite::RoundedSmall);  // 16 px borders
    img.setType(ImageType::Filled);
    img.setFillAmount(0.5f);
    Meshed m;
    const UiMesh& mesh = m.of(img, {{0, 0}, {200, 40}});
    std::set<float> xs;
    for (const auto& v : mesh.vertices()) xs.insert(v.position.x);
    // The left border keeps its 16 px and the middle is cut at half of 200. The right border would
    // begin at 184, beyond the cut, so no vertex of it remains.
    EXPECT_EQ(xs, (std::set<float>{0.f, 16.f, 100.f}));
    EXPECT_NEAR(mesh.area(), 100.f * 40.f, 1e-2f);
}

TEST(ImageFill, FillAmountIsClampedToZeroToOne) {
    const float inf = std::numeric_limits<float>::infinity();
    // NaN has to be caught on its own, since comparisons with it are false and an ordinary clamp
    // lets it through. It counts as empty.
    const std::pair<float, float> cases[] = {{-0.5f, 0.f}, {0.f, 0.f},  {0.4f, 0.4f}, {1.f, 1.f},
                                             {7.f, 1.f},   {-inf, 0.f}, {inf, 1.f},   {std::nanf(""), 0.f}};
    Image img;
    for (const auto& [given, stored] : cases) {
        img.setFillAmount(given);
        EXPECT_EQ(img.fillAmount(), stored) << "given " << given;
    }
}

TEST(ImageSliced, CornersKeepTheirSizeUntilTheRectIsTooSmall) {
    Image img;
    img.setSprite(engine::ui::BuiltinSprite::RoundedLarge);  // 32 px borders
    img.setType(ImageType::Sliced);
    Meshed m;
    // The distinct x positions of the vertices are the edges of the columns, in order, and shared
    // edges count once.
    auto columns = [&](const Rect& r) {
        std::set<float> xs;
        for (const auto& v : m.of(img, r).vertices()) xs.insert(v.position.x);
        return xs;
    };
    EXPECT_EQ(columns({{0, 0}, {300, 90}}), (std::set<float>{0.f, 32.f, 268.f, 300.f}));
    // Two 32 px borders need 64 and only 40 are there, so each gets 20 and the middle column
    // disappears.
    EXPECT_EQ(columns({{0, 0}, {40, 40}}), (std::set<float>{0.f, 20.f, 40.f}));  // shrunk to half each
    img.setBorderScale(0.5f);
    EXPECT_EQ(columns({{0, 0}, {300, 90}}), (std::set<float>{0.f, 16.f, 284.f, 300.f}));
    EXPECT_NEAR(m.of(img, {{0, 0}, {300, 90}}).area(), 300.f * 90.f, 1e-2f);

    // A hollow frame's sides are only as deep as its line: four 32 px corners and 6 px bands.
    Image frame;
    frame.setSprite(engine::ui::BuiltinSprite::Outline);
    frame.setType(ImageType::Sliced);
    frame.setFillCenter(false);
    // Between the corners 300 - 64 = 236 remain across and 90 - 64 = 26 upwards, so the total is
    // 4096 + 3144 = 7240.
    EXPECT_NEAR(m.of(frame, {{0, 0}, {300, 90}}).area(), 4 * 32.f * 32.f + 2 * 6.f * (236.f + 26.f), 1e-2f);
}

TEST(ImageSimple, PreserveAspectFitsTheSpriteInside) {
    Image img;
    img.setSprite(engine::ui::BuiltinSprite::Circle);  // square
    img.setPreserveAspect(true);
    Meshed m;
    const UiMesh& mesh = m.of(img, {{0, 0}, {300, 100}});
    // The height of 100 is the tighter side, so the square becomes 100x100 and sits in the middle
    // of the 300, around x = 150.
    EXPECT_NEAR(mesh.area(), 100.f * 100.f, 1e-2f);
    EXPECT_NEAR(centroid(mesh).x, 150.f, 1e-3f);
}

TEST(ImageSimple, AFullyTransparentImageAddsNothing) {
    Image img;
    img.setColor({1, 1, 1, 0});
    Meshed m;
    EXPECT_EQ(m.of(img, {{0, 0}, {10, 10}}).triangleCount(), 0u);
}

}  // namespace
