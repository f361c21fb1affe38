/*
 * Checks scrolling scenery in two forms: a simple object that jumps from one side of the view to
 * the other, and a complete one whose template is copied into a row of tiles. The fixture builds
 * the object inactive, a test sets its fields, and begin() wakes it. Limits come from the view and
 * the object's size, half a width beyond each edge, so the expected places can be worked out by
 * hand. The rest covers the states INIT, MOVE and STOP and the errors logged for unusable set-ups.
 */
#include "game/common/Parallax.h"

#include "game/common/WorldViewTest.h"

#include <algorithm>
#include <gmock/gmock.h>

using namespace engine;
using game::Parallax;
using testing_support::kFrameTime;
using Orientation = Parallax::ParallaxOrientation;

namespace {

class ParallaxTest : public testing_support::WorldViewTest {
protected:
    // Set up inactive, so the settings are in place when it wakes.
    Parallax& parallax(GameObject& o, Parallax::ParallaxType type) {
        o.setActive(false);
        auto& p = o.addComponent<Parallax>();
        p.parallaxType = type;
        return p;
    }
    Parallax& complete(int width, int height, Vec3 at = {0, 1, 0}) {
        return parallax(sprite("hills", width, height, at), Parallax::ParallaxType::complete);
    }
    Parallax& simple(Vec3 at) {
        return parallax(sprite("cloud", 2, 2, at), Parallax::ParallaxType::simple);
    }
    static void begin(Parallax& p) { p.gameObject().setActive(true); }
    static std::vector<Vec3> tilePlaces(const Parallax& p) {
        std::vector<Vec3> at;
        // Listed in the order getTiles() keeps, which need not be the order on screen once tiles
        // have been moved round.
        for (const auto& tile : p.getTiles()) {
            at.push_back(tile->transform().position());
        }
        return at;
    }
    static float x(const Parallax& p) { return p.transform().position().x; }
};

// One layout of the complete form. Tile k is expected at first + step × k: first lies just outside
// the edge where tiles enter, and step points towards the edge where they leave.
struct TilingCase {
    Orientation orientation;
    bool reverse;
    int width, height;
    int tiles;
    Vec3 first;
    Vec3 step;
};

class ParallaxTilingTest : public ParallaxTest, public testing::WithParamInterface<TilingCase> {};

TEST_P(ParallaxTilingTest, TheCompleteFormCoversTheViewAndOneTileMore) {
    const TilingCase& c = GetParam();
    Parallax& p = complete(c.width, c.height, {0.5f, 1, 2});
    p.parallaxOrientation = c.orientation;
    p.reverse = c.reverse;
    // Without this the tiles would already have moved when their places are compared for exact
    // equality.
    p.autoplay = false;
    begin(p);
    frames(1);
    const std::vector<Vec3> at = tilePlaces(p);
    ASSERT_EQ(at.size(), std::size_t(c.tiles));
    for (std::size_t k = 0; k < at.size(); ++k) {
        // For width 4 the view of 10 needs three tiles and gets a fourth. The first centre is 5 +
        // 2 = 7, then 3, -1 and -5. The template's x of 0.5 plays no part, but its y and depth
        // carry over.
        EXPECT_EQ(at[k], c.first + c.step * float(k)) << "tile " << k;
    }
    for (const auto& tile : p.getTiles()) {
        // A copy that kept the component would be a template too and would move or tile by itself.
        EXPECT_EQ(tile->getComponent<Parallax>(), nullptr) << "only the template drives";
        EXPECT_TRUE(tile->getComponent<SpriteRenderer>()->enabled());
    }
    EXPECT_FALSE(p.gameObject().getComponent<SpriteRenderer>()->enabled())
        << "the template no longer shows";
}

// The view spans x -5 … 5 and y -2.5 … 2.5; the template stands at (0.5, 1, 2).
INSTANTIATE_TEST_SUITE_P(
    Orientations, ParallaxTilingTest,
    testing::Values(TilingCase{Orientation::X, false, 4, 1, 4, {7, 1, 2}, {-4, 0, 0}},
                    TilingCase{Orientation::X, true, 4, 1, 4, {-7, 1, 2}, {4, 0, 0}},
                    TilingCase{Orientation::X, false, 3, 1, 5, {6.5f, 1, 2}, {-3, 0, 0}},
                    TilingCase{Orientation::Y, false, 1, 2, 4, {0.5f, 3.5f, 2}, {0, -2, 0}},
                    TilingCase{Orientation::Y, true, 1, 2, 4, {0.5f, -3.5f, 2}, {0, 2, 0}}));

TEST_F(ParallaxTest, TheTilesRunAsASeamlessConveyor) {
    Parallax& p = complete(4, 1);
    p.velocity = 3;
    begin(p);
    // Long enough for every tile to leave the view and come round at least once.
    for (int frame = 0; frame < 400; ++frame) {
        frames(1);
        std::vector<Vec3> at = tilePlaces(p);
        // Sorted by x because a tile sent back to the entry side changes its place in the row but
        // not its place in the list.
        std::sort(at.begin(), at.end(), [](Vec3 a, Vec3 b) { return a.x < b.x; });
        ASSERT_EQ(at.size(), 4u);
        // A centre at -3 puts the edge of a 4-wide tile exactly at -5. The 0.1 of slack is two
        // steps of 3/60.
        EXPECT_LE(at.front().x, -5 + 2 + 0.1f)
            << "the view's left edge is covered, frame " << frame;
        EXPECT_GE(at.back().x, 5 - 2 - 0.1f) << "and its right edge, frame " << frame;
        for (std::size_t k = 1; k < at.size(); ++k) {
            // A tile put behind the first one after that one has moved overlaps it by a step.
            ASSERT_NEAR(at[k].x - at[k - 1].x, 4, 3 * kFrameTime + 1e-3) << "frame " << frame;
        }
    }
}

TEST_F(ParallaxTest, TheSimpleFormJumpsBackAndMovesOnInTheSameFrame) {
    // The 2-wide cloud is fully out of view when its centre passes -5 - 1 = -6.
    Parallax& p = simple({-5.99f, 0, 0}); // the limit is -6, the start 6
    begin(p);
    frames(1);
    EXPECT_NEAR(x(p), -5.99f - kFrameTime, 1e-5);
    // The first frame ended at about -6.007. The limit is tested before the move, so the jump to 6
    // comes in this frame, followed by a normal step.
    frames(1);
    EXPECT_NEAR(x(p), 6 - kFrameTime, 1e-5);
    EXPECT_EQ(p.getState(), Parallax::MOVE);
}

TEST_F(ParallaxTest, ReversedItTravelsTheOtherWay) {
    Parallax& p = simple({5.99f, 0, 0});
    p.reverse = true;
    p.velocity = 2;
    begin(p);
    frames(1);
    EXPECT_NEAR(x(p), 5.99f + 2 * kFrameTime, 1e-5);
    frames(1);
    EXPECT_NEAR(x(p), -6 + 2 * kFrameTime, 1e-5);
}

TEST_F(ParallaxTest, WithoutAutorestartItStopsAtTheFirstReplacementUntilPlayed) {
    Parallax& p = simple({-5.99f, 0, 0});
    p.autorestart = false;
    begin(p);
    // The first frame passes the limit, the second makes the replacement and stops there.
    frames(2);
    EXPECT_EQ(p.getState(), Parallax::STOP);
    const float stopped = x(p);
    frames(10);
    EXPECT_FLOAT_EQ(x(p), stopped);
    p.play();
    frames(1);
    EXPECT_NEAR(x(p), stopped - kFrameTime, 1e-5);
}

TEST_F(ParallaxTest, WithoutAutorestartEveryTileStops) {
    Parallax& p = complete(4, 1);
    p.autorestart = false;
    p.velocity = 6;
    begin(p);
    frames(2);
    const std::vector<Vec3> before = tilePlaces(p);
    // At 0.1 units a frame the tile at -5 needs about 20 frames to reach -7, so 60 leave ample
    // room.
    frames(60); // the last tile, at -5, passes -7 within a second at most
    EXPECT_EQ(p.getState(), Parallax::STOP);
    const std::vector<Vec3> stopped = tilePlaces(p);
    EXPECT_NE(stopped, before);
    frames(10);
    // One tile's replacement stops the whole row, not just that tile; exact equality shows that
    // none creeps on.
    EXPECT_EQ(tilePlaces(p), stopped);
}

TEST_F(ParallaxTest, WithoutAutoplayItWaitsForPlayAndStopHoldsIt) {
    Parallax& p = simple({0, 0, 0});
    p.autoplay = false;
    begin(p);
    frames(10);
    EXPECT_EQ(p.getState(), Parallax::INIT);
    EXPECT_FLOAT_EQ(x(p), 0);
    p.play();
    p.setVelocity(6);
    // Ten steps of 6/60 make 1 unit, to the left because reverse is off.
    frames(10);
    EXPECT_NEAR(x(p), -1, 1e-4);
    p.stop();
    frames(10);
    EXPECT_NEAR(x(p), -1, 1e-4);
}

TEST_F(ParallaxTest, SetInitPositionPutsTheObjectAtTheStart) {
    Parallax& p = simple({1, 0.5f, 0});
    p.autoplay = false;
    begin(p);
    frames(1);
    p.setInitPosition();
    // Only the coordinate along the direction of travel changes: x becomes 5 + 1 = 6 and y stays
    // 0.5.
    EXPECT_EQ(p.transform().position(), Vec3(6, 0.5f, 0));
}

TEST_F(ParallaxTest, AnUnknownOrientationIsLoggedAndNothingMoves) {
    Parallax& p = simple({0, 0, 0});
    p.parallaxOrientation = static_cast<Orientation>(2);
    begin(p);
    frames(10);
    // Exactly one message for ten frames, so the error is not repeated on each update.
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("Select orientation")));
    EXPECT_FLOAT_EQ(x(p), 0);
}

TEST_F(ParallaxTest, WithoutARendererItSaysWhatIsMissing) {
    GameObject& o = object("empty");
    o.setActive(false);
    o.addComponent<Parallax>();
    o.setActive(true);
    frames(10);
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("needs a renderer")));
    // The component stays on the object but leaves it alone after reporting the missing renderer,
    // again just once.
    EXPECT_EQ(o.transform().position(), Vec3(0, 0, 0));
}

} // namespace
