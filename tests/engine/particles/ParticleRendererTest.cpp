/*
 * Checks particle drawing at three levels: the soft dot image, the quads built for a batch, and
 * the pixels of a finished frame. The first two work on plain data and compare numbers directly.
 * The last runs an engine, where glow() makes a still particle and at() reads pixels back. In
 * those pictures the world's origin is at pixel (100, 50) and one unit covers ten pixels, which
 * the sample points rely on.
 */
#include "engine/particles/ParticleRenderer.h"

#include "engine/core/Transform.h"
#include "engine/particles/ParticleImage.h"
#include "engine/render/RenderTest.h"
#include "engine/render/Sprite.h"
#include "ParticleTest.h"

#include <gmock/gmock.h>
#include <vector>

using namespace engine;
using testing_support::ColorNear;

namespace {

TEST(ParticleImageTest, TheSoftDotGlowsFromTheCentreToNothingAtTheRim) {
    // An odd size puts a pixel exactly at the centre, index 16 of 0 to 32, so each x to its right
    // has a mirror at 32 - x.
    const ParticleImage dot = ParticleImage::softDot(33);
    ASSERT_EQ(dot.width(), 33);
    ASSERT_EQ(dot.height(), 33);
    EXPECT_FLOAT_EQ(dot.at(16, 16).a, 1);
    EXPECT_EQ(dot.at(0, 0).a, 0);
    EXPECT_LT(dot.at(32, 16).a, 0.01f) << "the last pixel before the rim";
    for (int x = 17; x < 33; ++x) {
        EXPECT_LT(dot.at(x, 16).a, dot.at(x - 1, 16).a) << "fading at " << x;
        EXPECT_FLOAT_EQ(dot.at(x, 16).a, dot.at(32 - x, 16).a) << "mirrored at " << x;
        EXPECT_FLOAT_EQ(dot.at(16, x).a, dot.at(x, 16).a) << "round at " << x;
    }
    EXPECT_TRUE((dot.at(20, 12).r == 1 && dot.at(20, 12).g == 1 && dot.at(20, 12).b == 1))
        << "white, for the particle's colour to tint";
}

TEST(ParticleImageTest, ASizeBelowOneStillMakesAPixel) {
    EXPECT_EQ(ParticleImage::softDot(0).pixels().size(), 1u);
}

class ParticleQuadsTest : public testing::Test {
protected:
    // Opens the batch before adding, so that both particles belong to batches()[0]. The first is
    // two units large and never turned; only the second takes the rotation, so one list shows both
    // cases.
    ParticleDrawList list(const Sprite* sprite, float rotation) {
        ParticleDrawList l;
        ParticleDrawList::Batch batch;
        batch.sprite = sprite;
        l.beginBatch(batch);
        l.add({Vec3(1, 2, 0), 2, 0, {1, 0.5f, 0, 1}});
        l.add({Vec3(-3, 0, 0), 1, rotation, Color::white()});
        return l;
    }
    // appendQuads adds to what is already here. The expected indices start at 0 because gtest
    // makes a new fixture, with empty vectors, for each test.
    std::vector<WorldVertex> vertices;
    std::vector<int> indices;
};

TEST_F(ParticleQuadsTest, EachParticleIsASquareOfItsSizeInTwoTriangles) {
    const ParticleDrawList l = list(nullptr, 90);
    ParticleRenderer::appendQuads(l, l.batches()[0], vertices, indices);
    ASSERT_EQ(vertices.size(), 8u);
    // Two triangles share the four corners of a square, so the second particle's indices are the
    // first's plus 4.
    EXPECT_THAT(indices, testing::ElementsAre(0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7));
    // The centre (1, 2) and a size of 2 put the corners one unit away: (1 - 1, 2 + 1) is the upper
    // left.
    EXPECT_EQ(vertices[0].position, Vec2(0, 3)) << "upper left";
    EXPECT_EQ(vertices[2].position, Vec2(2, 1)) << "lower right";
    EXPECT_EQ(vertices[0].uv, Vec2(0, 0));
    EXPECT_EQ(vertices[2].uv, Vec2(1, 1));
    EXPECT_TRUE((vertices[3].color == Color{1, 0.5f, 0, 1}));
    // A quarter turn to the left puts the upper-left corner at the lower left.
    EXPECT_NEAR(vertices[4].position.x, -3.5f, 1e-6);
    // Unturned, this corner is (-0.5, 0.5) from the centre (-3, 0). Turned by 90 degrees the
    // offset becomes (-0.5, -0.5).
    EXPECT_NEAR(vertices[4].position.y, -0.5f, 1e-6);
}

TEST_F(ParticleQuadsTest, ASpriteGivesItsAreaAndProportions) {
    const std::vector<Color> pixels(8 * 4, Color::white());
    // The area is the right half and the first two of four rows, so u runs from 4/8 to 1 and v
    // from 0 to 2/4. At 4 by 2 pixels it is twice as wide as tall: the size of 2 stays the height
    // and the width becomes 4.
    const auto sprite = Sprite::create(Texture::fromPixels(8, 4, pixels), Rect{4, 0, 4, 2});
    ASSERT_NE(sprite, nullptr);
    const ParticleDrawList l = list(sprite.get(), 0);
    ParticleRenderer::appendQuads(l, l.batches()[0], vertices, indices);
    EXPECT_EQ(vertices[0].uv, Vec2(0.5f, 0));
    EXPECT_EQ(vertices[2].uv, Vec2(1, 0.5f));
    EXPECT_EQ(vertices[0].position, Vec2(-1, 3)) << "twice as wide as tall";
    EXPECT_EQ(vertices[2].position, Vec2(3, 1));
}

class ParticleDrawingTest : public testing_support::RenderTest {
protected:
    // A still particle two units across, drawn on `layer`.
    ParticleSystem& glow(Color color, SortingLayer layer) {
        GameObject& o = object("Glow");
        // The object stays inactive until every field is set, so the system wakes with these
        // values and not with its defaults.
        o.setActive(false);
        auto& system = o.addComponent<ParticleSystem>();
        system.emission.rateOverTime = 0;
        system.emission.bursts = {{0, 1, 1, 0}};
        system.main.startSpeed = MinMax<float>::of(0);
        system.main.startSize = MinMax<float>::of(2);
        system.main.startColor = MinMax<Color>::of(color);
        // The default cone spreads births across its base; a point keeps the dot centred.
        system.shape.shape = ParticleShape::Point;
        system.renderer.sortingLayer = layer;
        o.setActive(true);
        frames(1);
        return system;
    }
};

TEST_F(ParticleDrawingTest, ADotGlowsInTheParticlesColourAndFadesOut) {
    camera();
    glow({1, 0, 0, 1}, SortingLayer::Default);
    EXPECT_THAT(at(100, 50), ColorNear(testing_support::kRed, 8));
    // The dot's radius of one unit is ten pixels, so five pixels out is half faded and twelve is
    // outside.
    const Rgba8 halfway = at(105, 50);
    EXPECT_GT(halfway.r, 40);
    EXPECT_LT(halfway.r, 230);
    EXPECT_THAT(at(112, 50), ColorNear(testing_support::kBlack, 0)) << "past the rim";
}

TEST_F(ParticleDrawingTest, TheSortingLayerPlacesParticlesAmongSprites) {
    camera();
    // The square is four units wide and covers the whole dot, so the layer alone decides which of
    // the two shows at the centre.
    square(testing_support::kGreen, {0, 0, 0}, 4);
    ParticleSystem& system = glow({0, 0, 1, 1}, SortingLayer::Foreground);
    EXPECT_THAT(at(100, 50), ColorNear(testing_support::kBlue, 8));
    system.renderer.sortingLayer = SortingLayer::Background;
    frames(1); // a frame draws its particles as they were when it was first drawn
    EXPECT_THAT(at(100, 50), ColorNear(testing_support::kGreen, 0));
}

TEST_F(ParticleDrawingTest, ParticlesFollowALocalEmitterIntoThePicture) {
    camera();
    ParticleSystem& system = glow(Color::white(), SortingLayer::Default);
    // The particle was born at the origin during glow()'s frame. Seeing it at pixel 100 - 5 * 10 =
    // 50, and black where it was, shows that living particles move with their emitter.
    system.transform().setPosition({-5, 0, 0});
    frames(1);
    EXPECT_THAT(at(50, 50), ColorNear(testing_support::kWhite, 8));
    EXPECT_THAT(at(100, 50), ColorNear(testing_support::kBlack, 0));
}

} // namespace
