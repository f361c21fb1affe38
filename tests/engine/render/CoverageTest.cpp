/*
 * Paints alpha values into small pictures and checks which parts Coverage says need drawing. It
 * works in cells of 32 texels: a cell counts as soon as something in it, or bleeding into it from
 * next door, is not fully transparent, and neighbouring cells are joined into larger rectangles.
 * The pieces come back as fractions of the area asked about, not in texels, so inside() turns them
 * back into positions before testing a point.
 */
#include "engine/render/Coverage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A size × size RGBA picture, transparent but where `paint` is told.
struct Picture {
    // The side length, also used as the row length when paint() finds a texel.
    int size;
    std::vector<std::uint8_t> bytes;

    explicit Picture(int n, std::uint8_t alpha = 0) : size(n), bytes(std::size_t(n * n * 4), 0) {
        for (int i = 0; i < n * n; ++i) {
            // Alpha is the last of a texel's four bytes. The colour bytes stay 0 throughout, so
            // the tests depend on alpha alone.
            bytes[std::size_t(i * 4 + 3)] = alpha;
        }
    }
    void paint(int x, int y, std::uint8_t alpha = 255) {
        bytes[std::size_t((y * size + x) * 4 + 3)] = alpha;
    }
    // The last argument is the length of a row in bytes. Some tests call this on a temporary
    // Picture, whose bytes are gone by the time pieces() is asked, so the answer must not depend
    // on them still being there.
    Coverage coverage() const { return Coverage(bytes.data(), size, size, size * 4); }
};

// Whether a point in picture pixels falls in one of the pieces. Left and top edges belong to a
// piece, right and bottom ones do not, so a point on a shared edge is counted for one side only.
bool inside(const std::vector<Rect>& pieces, const Rect& area, float x, float y) {
    for (const Rect& p : pieces) {
        const float left = area.x + p.x * area.width;
        const float top = area.y + p.y * area.height;
        if (x >= left && x < left + p.width * area.width && y >= top &&
            y < top + p.height * area.height) {
            return true;
        }
    }
    return false;
}

TEST(CoverageTest, AnOpaquePictureIsOnePieceAndOpaque) {
    // 70 is no multiple of 32, so the last cells are only 6 texels wide and high, and they must
    // still join into one whole piece. The second area starts and ends inside cells and is whole
    // as well, since pieces are relative to the area.
    const Coverage coverage = Picture(70, 255).coverage();
    EXPECT_TRUE(coverage.opaque());
    EXPECT_EQ(coverage.pieces({0, 0, 70, 70}), (std::vector<Rect>{{0, 0, 1, 1}}));
    EXPECT_EQ(coverage.pieces({10, 20, 30, 40}), (std::vector<Rect>{{0, 0, 1, 1}}));
}

TEST(CoverageTest, ATransparentPictureHasNothingToDraw) {
    const Coverage coverage = Picture(64).coverage();
    EXPECT_FALSE(coverage.opaque());
    EXPECT_TRUE(coverage.pieces({0, 0, 64, 64}).empty());
}

TEST(CoverageTest, OneFaintTexelIsEnoughToDrawItsCell) {
    Picture picture(96);
    // Texel (50, 40) lies in the cell from 32 to 64 both ways, the middle one of 3 × 3. Its alpha
    // of 1 out of 255 is already enough.
    picture.paint(50, 40, 1);
    const Coverage coverage = picture.coverage();
    EXPECT_FALSE(coverage.opaque());
    const float third = 1.0f / 3;
    EXPECT_EQ(coverage.pieces({0, 0, 96, 96}), (std::vector<Rect>{{third, third, third, third}}));
}

struct EdgeCase {
    std::string name;
    int x, y;
    Rect expected; // fractions of the 96 × 96 picture
};

class CoverageEdgeTest : public testing::TestWithParam<EdgeCase> {};

// Bilinear sampling just inside a cell reaches the first texel of its neighbour.
TEST_P(CoverageEdgeTest, ATexelOnACellsEdgeAlsoDrawsTheNeighbourItBleedsInto) {
    Picture picture(96);
    picture.paint(GetParam().x, GetParam().y);
    EXPECT_EQ(picture.coverage().pieces({0, 0, 96, 96}), (std::vector<Rect>{GetParam().expected}));
}

constexpr float kThird = 1.0f / 3;

// Column 32 is the first of the middle cell, so the cell to its left is drawn too and the piece
// spans 0 to 64, two thirds. Column 63 reaches right in the same way, up to 96. "Corner" bleeds
// both ways and joins four cells into one piece, while "PictureEdge" has no neighbour on the outer
// side and stays a single cell.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoverageEdgeTest,
    testing::Values(EdgeCase{"FirstColumnOfACell", 32, 40, {0, kThird, 2 * kThird, kThird}},
                    EdgeCase{"LastColumnOfACell", 63, 40, {kThird, kThird, 2 * kThird, kThird}},
                    EdgeCase{"FirstRowOfACell", 40, 32, {kThird, 0, kThird, 2 * kThird}},
                    EdgeCase{"Corner", 32, 32, {0, 0, 2 * kThird, 2 * kThird}},
                    EdgeCase{"PictureEdge", 0, 0, {0, 0, kThird, kThird}}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

// A tier of the art at two thirds answers for areas measured in the full art's pixels: a texel
// at (33, 27) of the tier stands for the full art's pixel (50, 40).
TEST(CoverageTest, ASmallerTierAnswersInTheFullArtsPixels) {
    Picture tier(64);
    tier.paint(33, 27);
    // The scale is tier texels for each full-art pixel. The centre of pixel (50, 40) maps to 50.5
    // × 2/3 = 33.7 and 40.5 × 2/3 = 27, which is the painted texel.
    const Coverage scaled(tier.bytes.data(), 64, 64, 64 * 4, {2.0f / 3, 2.0f / 3});
    for (const Rect& area : {Rect{0, 0, 96, 96}, Rect{30, 30, 40, 30}}) {
        const std::vector<Rect> pieces = scaled.pieces(area);
        EXPECT_TRUE(inside(pieces, area, 50.5f, 40.5f));
        // This point maps to about (20.7, 38.7) in the tier, a cell to the left of and below the
        // painted one. Texel (33, 27) touches no cell edge, so nothing bleeds there. The point
        // lies within both areas, so it is left out for being empty.
        EXPECT_FALSE(inside(pieces, area, 31.0f, 58.0f));
    }
}

TEST(CoverageTest, AFrameLeavesItsEmptyMiddleOut) {
    Picture picture(128);
    for (int i = 0; i < 128; ++i) {
        for (int edge : {0, 127}) {
            picture.paint(i, edge);
            picture.paint(edge, i);
        }
    }
    const Rect whole{0, 0, 128, 128};
    // The picture is 4 × 4 cells. The rim fills the 12 outer ones, and the four in the middle,
    // from 32 to 96 both ways, stay empty.
    const std::vector<Rect> pieces = picture.coverage().pieces(whole);
    // The top and bottom rows of cells, and the two side columns between them.
    EXPECT_EQ(pieces.size(), 4u);
    for (int i = 0; i < 128; ++i) {
        for (int edge : {0, 127}) {
            EXPECT_TRUE(inside(pieces, whole, float(i) + 0.5f, float(edge) + 0.5f));
            EXPECT_TRUE(inside(pieces, whole, float(edge) + 0.5f, float(i) + 0.5f));
        }
    }
    EXPECT_FALSE(inside(pieces, whole, 64, 64));
    // Close to the lower left corner of the empty middle, so a rim that reached even a few pixels
    // too far inwards would be caught.
    EXPECT_FALSE(inside(pieces, whole, 33, 94));
}

TEST(CoverageTest, PiecesStayInsideAnAreaThatCutsThroughCells) {
    Picture picture(96);
    for (int x = 0; x < 96; ++x) {
        picture.paint(x, 50);
    }
    const Rect area{10, 40, 50, 30};
    const std::vector<Rect> pieces = picture.coverage().pieces(area);
    // The area runs from 10 to 60 across and so cuts two cells, which must come back joined and
    // trimmed to its sides. Asserted first because the checks below index the list.
    ASSERT_EQ(pieces.size(), 1u);
    // Cells 32..64 down, clipped to the area's 40..70; the whole width across.
    EXPECT_FLOAT_EQ(pieces[0].x, 0);
    EXPECT_FLOAT_EQ(pieces[0].width, 1);
    EXPECT_FLOAT_EQ(pieces[0].y, 0);
    EXPECT_FLOAT_EQ(pieces[0].height, 24.0f / 30);
}

} // namespace
