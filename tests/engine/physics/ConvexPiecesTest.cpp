/*
 * Checks that convexPieces cuts an outline into convex, counter-clockwise pieces of at most eight
 * corners, or refuses it. Each case gives an outline and the number of pieces expected. The
 * helpers measure the result independently: the pieces' areas must add up to the outline's, so an
 * overlap would make the sum too large and a gap too small.
 */
#include "engine/physics/ConvexPieces.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {

// Adds the cross product of each edge's ends and halves the sum. It is positive for
// counter-clockwise points and negative for clockwise ones: the unit square gives (0 + 1 + 1 + 0)
// / 2 = 1.
float signedArea(const std::vector<Vec2>& points) {
    float twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

bool convexCounterClockwise(const ConvexPiece& piece) {
    for (std::size_t i = 0, n = piece.size(); i < n; ++i) {
        const Vec2 a = piece[i];
        const Vec2 b = piece[(i + 1) % n];
        const Vec2 c = piece[(i + 2) % n];
        // A negative cross product is a turn to the right. Zero passes, so three corners on one
        // line are accepted.
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0) {
            return false;
        }
    }
    return true;
}

std::vector<Vec2> regular(int corners) {
    std::vector<Vec2> ring;
    for (int i = 0; i < corners; ++i) {
        const float a = 2 * 3.14159265f * float(i) / float(corners);
        ring.push_back({std::cos(a), std::sin(a)});
    }
    return ring;
}

struct OutlineCase {
    const char* name;
    std::vector<Vec2> outline;
    int pieces; // -1: refused
};

class ConvexPiecesTest : public testing::TestWithParam<OutlineCase> {};

TEST_P(ConvexPiecesTest, CoversTheOutlineWithConvexPieces) {
    const OutlineCase& c = GetParam();
    const auto pieces = convexPieces(c.outline);
    if (c.pieces < 0) {
        EXPECT_FALSE(pieces.has_value());
        return;
    }
    ASSERT_TRUE(pieces.has_value());
    EXPECT_EQ(int(pieces->size()), c.pieces);
    float covered = 0;
    for (const ConvexPiece& piece : *pieces) {
        EXPECT_LE(piece.size(), 8u);
        EXPECT_TRUE(convexCounterClockwise(piece));
        covered += signedArea(piece);
    }
    // A clockwise outline has a negative area, while its pieces are counter-clockwise and
    // positive, hence the abs.
    EXPECT_NEAR(covered, std::abs(signedArea(c.outline)), 1e-4f);
}

// Nine corners make 9 - 2 = 7 triangles and the L's six make 4. In CornerOnAStraightEdge, (1, 0.5)
// lies on the line from (0, 0) to (2, 1), so two triangles of area 1 and 0.5 cover it.
INSTANTIATE_TEST_SUITE_P(
    Outlines, ConvexPiecesTest,
    testing::Values(
        OutlineCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        OutlineCase{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        OutlineCase{"Octagon", regular(8), 1},
        OutlineCase{"NineCornersAreTooManyForOnePiece", regular(9), 7},
        OutlineCase{"ConcaveL", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4},
        OutlineCase{"ClockwiseConcaveL", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 4},
        OutlineCase{
            "CornerOnAStraightEdge", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 0.5f}, {0, 1}}, 2},
        OutlineCase{"TwoPoints", {{0, 0}, {1, 0}}, -1},
        OutlineCase{"AllOnALine", {{0, 0}, {1, 0}, {2, 0}}, -1},
        OutlineCase{"BowTie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
