/*
 * Checks how a DrawList turns quads and triangles into sorted, culled and batched vertices, using
 * textures made in memory and no renderer. The fixture begins the list on a fixed view, a test
 * adds its draws, and finish() has to run before the batches, vertices and indices are read.
 * Batches are recognised by texture address, so draws that must be told apart get textures of
 * their own. Two parameterised suites build on the fixture: one compares pairs of draws by their
 * sort keys, the other asks when a draw covers the view and hides what lies beneath.
 */
#include "engine/render/DrawList.h"

#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The sort keys of one draw, in the order they count: layer first, then order, then depth, with
// the serial deciding between equals.
struct Draw {
    SortingLayer layer;
    int order;
    // Added to z by quad(). A larger value is farther away and is drawn earlier.
    float depth;
    // The lower serial draws first when the other three keys are equal, whichever draw was added
    // first.
    std::uint32_t serial;
};

struct OrderCase {
    // Becomes part of the gtest test name, so it may hold only letters, digits and underscores.
    std::string name;
    Draw a, b;
    // Compared with "a" alone; whatever else stands here is taken to mean b.
    std::string expected; // which draws first
};

// gtest prints a parameter through this operator; without it, a failure would show the raw bytes
// of the struct.
std::ostream& operator<<(std::ostream& out, const OrderCase& c) {
    return out << c.name;
}

// 10 pixels a unit, y down, on a 200 × 100 view; depth passes through.
DrawList::View view() {
    // glm matrices are indexed by column first, so v[3] holds the translation. World (1, 1) lands
    // at x = 100 + 10 = 110 and y = 50 - 10 = 40, and the view spans 20 × 10 units about the
    // origin.
    DrawList::View v{Mat4(1.0f), 200, 100};
    v.worldToPixels[0][0] = 10;
    v.worldToPixels[1][1] = -10;
    v.worldToPixels[3][0] = 100;
    v.worldToPixels[3][1] = 50;
    return v;
}

// The list is begun in the constructor, so a test can add draws at once.
class DrawListTest : public testing::Test {
protected:
    DrawListTest() { list.begin(view()); }

    // Makes a new one-texel texture per call, so its address identifies the draw. The fixture
    // keeps a reference because the draws carry raw pointers.
    std::shared_ptr<Texture> texture() {
        const Color pixel[] = {Color::white()};
        textures.push_back(Texture::fromPixels(1, 1, pixel));
        return textures.back();
    }
    // Adds a quad moved to the given position. A shape whose width is 0, as in the default,
    // becomes a unit square centred on that position, 10 × 10 pixels in this view; the shape's own
    // texture is replaced by t.
    void quad(const Texture* t, Vec3 at, const Draw& d = {SortingLayer::Default, 0, 0, 0},
              Quad shape = {}) {
        shape.texture = t;
        if (shape.local.width == 0) {
            shape.local = {-0.5f, -0.5f, 1, 1};
        }
        // The view passes z through, so the depth added here is the depth that the list sorts by.
        list.addQuad(shape, glm::translate(Mat4(1.0f), at + Vec3(0, 0, d.depth)), d.layer, d.order,
                     d.serial);
    }
    // Gives one texture per batch in drawing order, not one per quad: neighbours that were merged
    // appear once.
    std::vector<const Texture*> drawnTextures() const {
        std::vector<const Texture*> seen;
        for (const DrawList::Batch& batch : list.batches()) {
            seen.push_back(batch.texture);
        }
        return seen;
    }

    DrawList list;
    std::vector<std::shared_ptr<Texture>> textures;
};

// The fixture is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class DrawOrderTest : public DrawListTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrderTest, FirstDrawn) {
    const OrderCase& c = GetParam();
    auto a = texture();
    auto b = texture();
    // a is added before b in every case, so a case that expects "b" fails if the list merely keeps
    // the order of adding.
    quad(a.get(), {0, 0, 0}, c.a);
    quad(b.get(), {0, 0, 0}, c.b);
    list.finish();
    // Different textures cannot share a batch, so two draws give two batches. The assertion also
    // guards the index below.
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(list.batches()[0].texture, c.expected == "a" ? a.get() : b.get());
}

constexpr SortingLayer kDefault = SortingLayer::Default;
constexpr SortingLayer kUi = SortingLayer::UI;

// Most cases give the expected loser the lower serial, so the key under test has to overrule it.
// In the clamping case 40000 becomes 32767, the orders tie, and serial 1 goes before serial 2;
// unclamped, b would have the lower order and come first.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrderTest,
    testing::Values(
        OrderCase{"EarlierLayerFirst", {kUi, 0, 0, 1}, {kDefault, 0, 0, 2}, "b"},
        OrderCase{"LayerBeatsOrder", {kUi, -100, 0, 1}, {kDefault, 100, 0, 2}, "b"},
        OrderCase{"LowerOrderFirst", {kDefault, 3, 0, 1}, {kDefault, 2, 0, 2}, "b"},
        OrderCase{"NegativeOrderFirst", {kDefault, -1, 0, 2}, {kDefault, 0, 0, 1}, "a"},
        OrderCase{"OrderBeatsDepth", {kDefault, 1, 9, 1}, {kDefault, 0, -9, 2}, "b"},
        OrderCase{"FartherFirst", {kDefault, 0, 1, 1}, {kDefault, 0, 2, 2}, "b"},
        OrderCase{"FartherFirstBehindTheOrigin", {kDefault, 0, -1, 1}, {kDefault, 0, -2, 2}, "a"},
        OrderCase{
            "EqualKeysKeepTheEarlierSerialFirst", {kDefault, 0, 0, 7}, {kDefault, 0, 0, 3}, "b"},
        OrderCase{"OrdersBeyondTheRangeAreClamped",
                  {kDefault, 40000, 0, 1},
                  {kDefault, 32767, 0, 2},
                  "a"}),
    [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// A quad reaches 5 pixels either side of its centre. At x = -10.4 the centre is at pixel -4 and
// the right edge at 1, inside; at -10.6 the edge is at -1, outside. At y = 5.6 the lower edge is
// likewise at -1.
TEST_F(DrawListTest, WhatLiesOutsideTheViewIsDropped) {
    auto t = texture();
    quad(t.get(), {0, 0, 0});      // centre
    quad(t.get(), {-10.4f, 0, 0}); // reaches in by a pixel from the left
    quad(t.get(), {-10.6f, 0, 0}); // just outside on the left
    quad(t.get(), {0, 5.6f, 0});   // just above
    quad(t.get(), {20, 20, 0});    // far away
    list.finish();
    EXPECT_EQ(list.drawCount(), 2u);
    // Two triangles of three indices for each of the two quads left.
    EXPECT_EQ(list.indices().size(), 12u);
}

// Only neighbours in drawing order may merge. The last quad shares a's texture but follows b, and
// joining it to the first batch would draw it too early.
TEST_F(DrawListTest, NeighboursSharingATextureMakeOneBatch) {
    auto a = texture();
    auto b = texture();
    quad(a.get(), {0, 0, 0}, {kDefault, 0, 0, 1});
    quad(a.get(), {1, 0, 0}, {kDefault, 0, 0, 2});
    quad(b.get(), {2, 0, 0}, {kDefault, 1, 0, 3});
    quad(a.get(), {3, 0, 0}, {kDefault, 2, 0, 4});
    list.finish();
    EXPECT_EQ(drawnTextures(), (std::vector<const Texture*>{a.get(), b.get(), a.get()}));
    EXPECT_EQ(list.batches()[0].indexCount, 12u);
}

TEST_F(DrawListTest, AQuadMapsItsCornersAndTextureCoordinates) {
    auto t = texture();
    Quad shape;
    // The local origin is the lower left corner, so the upper left is world (0, 1), pixel (100,
    // 40), and the lower right is (2, 0), pixel (120, 50).
    shape.local = {0, 0, 2, 1};
    shape.uvTopLeft = {0.25f, 0};
    shape.uvBottomRight = {0.75f, 0.5f};
    quad(t.get(), {0, 0, 0}, {}, shape);
    list.finish();
    const std::vector<DrawVertex>& v = list.vertices();
    ASSERT_EQ(v.size(), 4u);
    // Upper left first, then clockwise on screen.
    EXPECT_FLOAT_EQ(v[0].position.x, 100);
    EXPECT_FLOAT_EQ(v[0].position.y, 40);
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.25f);
    EXPECT_FLOAT_EQ(v[0].uv.y, 0);
    EXPECT_FLOAT_EQ(v[2].position.x, 120);
    EXPECT_FLOAT_EQ(v[2].position.y, 50);
    EXPECT_FLOAT_EQ(v[2].uv.x, 0.75f);
    EXPECT_FLOAT_EQ(v[2].uv.y, 0.5f);
}

// Flipping negates local coordinates, so the box from (0, 0) to (2, 1) becomes (-2, -1) to (0, 0).
// Vertices stay with their texels: vertex 0 moves from (0, 1) to (0, -1), pixel (100, 60), now the
// lower right on screen.
TEST_F(DrawListTest, FlippingMirrorsAboutTheOrigin) {
    auto t = texture();
    Quad shape;
    shape.local = {0, 0, 2, 1};
    shape.flipX = true;
    shape.flipY = true;
    quad(t.get(), {0, 0, 0}, {}, shape);
    list.finish();
    const DrawVertex& upperLeftTexel = list.vertices()[0];
    EXPECT_FLOAT_EQ(upperLeftTexel.position.x, 100);
    EXPECT_FLOAT_EQ(upperLeftTexel.position.y, 60);
    const DrawVertex& lowerRightTexel = list.vertices()[2];
    EXPECT_FLOAT_EQ(lowerRightTexel.position.x, 80);
    EXPECT_FLOAT_EQ(lowerRightTexel.position.y, 50);
}

TEST_F(DrawListTest, TrianglesSortWithQuadsAndKeepTheirIndices) {
    auto quadTexture = texture();
    auto triangleTexture = texture();
    quad(quadTexture.get(), {0, 0, 0}, {kDefault, 1, 0, 1});
    const WorldVertex corners[] = {{{0, 0}, {0, 0}, Color::white()},
                                   {{1, 0}, {1, 0}, Color::white()},
                                   {{0, 1}, {0, 1}, Color::white()}};
    // Listed backwards to show that the order within the triangle is kept: 2, 1, 0 becomes 6, 5,
    // 4.
    const int indices[] = {2, 1, 0};
    // Added second but with the lower order, so it draws first. Its indices lead the index list
    // while its vertices still follow the quad's.
    list.addTriangles(triangleTexture.get(), corners, indices, kDefault, 0, 0, 2);
    list.finish();
    EXPECT_EQ(drawnTextures(),
              (std::vector<const Texture*>{triangleTexture.get(), quadTexture.get()}));
    EXPECT_EQ(list.indices()[0], 6); // after the quad's four vertices
    EXPECT_EQ(list.indices()[2], 4);
}

struct CoverCase {
    std::string name;
    Vec2 size;         // world units; the view is 20 × 10
    float turn;        // degrees
    float alpha;       // of the tint
    bool opaqueTexels; // every texel of the texture opaque
    bool hides;
};

std::ostream& operator<<(std::ostream& out, const CoverCase& c) {
    return out << c.name;
}

class DrawListCoverTest : public DrawListTest, public testing::WithParamInterface<CoverCase> {};

// Whatever an opaque draw over the whole view hides is left out, and the view needs no clearing.
TEST_P(DrawListCoverTest, AnOpaqueDrawOverTheWholeViewHidesWhatCameBefore) {
    const CoverCase& c = GetParam();
    // One texel stays opaque in every case, so a single see-through texel must be enough to stop
    // the texture from hiding anything.
    const Color texels[] = {Color::white(), Color{1, 1, 1, c.opaqueTexels ? 1.0f : 0.5f}};
    textures.push_back(Texture::fromPixels(2, 1, texels));
    const Texture* cover = textures.back().get();
    auto below = texture();
    auto above = texture();
    quad(below.get(), {0, 0, 0}, {kDefault, -1, 0, 1});
    Quad shape;
    shape.texture = cover;
    shape.local = {-c.size.x / 2, -c.size.y / 2, c.size.x, c.size.y};
    shape.color = Color{1, 1, 1, c.alpha};
    // Added directly because quad() can only move a shape, not turn it.
    list.addQuad(shape, glm::rotate(Mat4(1.0f), glm::radians(c.turn), Vec3(0, 0, 1)), kDefault, 0,
                 2);
    quad(above.get(), {0, 0, 0}, {kDefault, 1, 0, 3});
    list.finish();
    EXPECT_EQ(list.coversViewport(), c.hides);
    const std::vector<const Texture*> drawn = drawnTextures();
    // When the cover hides what is below, the cover itself is the first draw left.
    EXPECT_EQ(drawn.front() == below.get(), !c.hides);
    EXPECT_EQ(drawn.back(), above.get());
}

// A width of 19.8 leaves 0.1 units, one pixel, bare on each side. The view's corners lie about
// 11.2 units from the centre, so 40 × 40 covers them at any angle. With 30 × 20 turned by 45
// degrees, the corner (-10, 5) lies 15 / √2 = 10.6 along the cover's short axis, past its half
// height of 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawListCoverTest,
    testing::Values(CoverCase{"ExactlyTheView", {20, 10}, 0, 1, true, true},
                    CoverCase{"LargerAndTurned", {40, 40}, 30, 1, true, true},
                    CoverCase{"APixelShortOnEachSide", {19.8f, 10}, 0, 1, true, false},
                    CoverCase{"TurnedTooFar", {30, 20}, 45, 1, true, false},
                    CoverCase{"TintedSeeThrough", {40, 40}, 0, 0.99f, true, false},
                    CoverCase{"TexelsSeeThrough", {40, 40}, 0, 1, false, false}),
    [](const testing::TestParamInfo<CoverCase>& info) { return info.param.name; });

TEST_F(DrawListTest, AQuadIsDrawnAsItsPiecesOnly) {
    auto t = texture();
    // Pieces are fractions of the quad measured from its upper left corner: the first is the top
    // quarter at full width, the second the lower right quarter of the area.
    const Rect pieces[] = {{0, 0, 1, 0.25f}, {0.5f, 0.5f, 0.5f, 0.5f}};
    Quad shape;
    shape.local = {0, 0, 2, 1};
    shape.uvTopLeft = {0.5f, 0};
    shape.uvBottomRight = {1, 1};
    shape.pieces = pieces;
    quad(t.get(), {0, 0, 0}, {}, shape);
    list.finish();
    const std::vector<DrawVertex>& v = list.vertices();
    // Four vertices a piece, in the order in which the pieces are given, so the second piece
    // starts at vertex 4. Its u is 0.5 + 0.5 × 0.5 = 0.75, since the pieces divide the quad's own
    // texture range.
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(list.indices().size(), 12u);
    // The second piece's upper left corner: halfway across and down.
    EXPECT_FLOAT_EQ(v[4].position.x, 110);
    EXPECT_FLOAT_EQ(v[4].position.y, 45);
    EXPECT_FLOAT_EQ(v[4].uv.x, 0.75f);
    EXPECT_FLOAT_EQ(v[4].uv.y, 0.5f);
    // The first piece's lower right corner: a quarter of the way down, all the way across.
    EXPECT_FLOAT_EQ(v[2].position.x, 120);
    EXPECT_FLOAT_EQ(v[2].position.y, 42.5f);
    EXPECT_FLOAT_EQ(v[2].uv.x, 1);
    EXPECT_FLOAT_EQ(v[2].uv.y, 0.25f);
}

TEST_F(DrawListTest, BeginningAgainForgetsTheLastList) {
    auto t = texture();
    quad(t.get(), {0, 0, 0});
    list.finish();
    list.begin(view());
    // Finishing with nothing added is allowed and gives an empty list.
    list.finish();
    EXPECT_EQ(list.drawCount(), 0u);
    EXPECT_TRUE(list.batches().empty());
    EXPECT_TRUE(list.vertices().empty());
}

} // namespace
