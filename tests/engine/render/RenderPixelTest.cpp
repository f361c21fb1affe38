/*
 * Draws small scenes through the engine's renderer and checks the colours that come out. A test
 * sets up cameras and sprites with the fixture's helpers, then reads single pixels with at() or a
 * whole picture with shot(); changes to the scene between two reads show in the second. at()
 * counts rows from the bottom of the screen, as the camera does, while Image::pixel counts from
 * the top. The view shows 10 pixels a unit with the world origin at pixel (100, 50). Later tests
 * also drive texture uploads by hand, and close and reopen the renderer to see what survives.
 */
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/platform/desktop/SdlDisplay.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "RenderTest.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <SDL.h>
#include <unistd.h>
#include <vector>

using namespace engine;
using testing_support::ColorNear;
using testing_support::kBlack;
using testing_support::kBlue;
using testing_support::kGreen;
using testing_support::kRed;
using testing_support::kWhite;

namespace {

// Adds to the shared fixture a texture whose left and right halves differ, so that flips and turns
// can be seen.
class RenderPixelTest : public testing_support::RenderTest {
protected:
    // Two texels side by side.
    std::shared_ptr<const Texture> pair(Rgba8 left, Rgba8 right) {
        const Color pixels[] = {toColor(left), toColor(right)};
        return Texture::fromPixels(2, 1, pixels);
    }
};

TEST_F(RenderPixelTest, TheScreenIsTheDisplaysSize) {
    ASSERT_TRUE(Engine::renderer().isOpen());
    EXPECT_EQ(Screen::width(), kWidth);
    EXPECT_EQ(Screen::height(), kHeight);
    const Image image = shot();
    EXPECT_EQ(image.width(), kWidth);
    EXPECT_EQ(image.height(), kHeight);
}

TEST_F(RenderPixelTest, WithoutACameraTheScreenIsBlack) {
    // The sprite is there so that black means nothing was drawn, not that there was nothing to
    // draw.
    square(kRed, {0, 0, 0});
    EXPECT_THAT(at(100, 50), ColorNear(kBlack, 0));
}

TEST_F(RenderPixelTest, ASpriteLandsWhereTheCameraPutsItsPosition) {
    Camera& c = camera(kBlack);
    square(kGreen, {3, 2, 0}, 1); // 10 pixels across
    // The expected pixel comes from the camera's own projection, so this also checks that
    // worldToScreenPoint agrees with where sprites are drawn.
    const Vec3 centre = c.worldToScreenPoint({3, 2, 0});
    EXPECT_THAT(at(int(centre.x), int(centre.y)), ColorNear(kGreen, 2));
    // The sprite reaches 5 pixels from its centre, so 4 is still inside it and 7 is clear of it,
    // with room for a soft edge.
    EXPECT_THAT(at(int(centre.x) + 4, int(centre.y) - 4), ColorNear(kGreen, 2));
    EXPECT_THAT(at(int(centre.x) + 7, int(centre.y)), ColorNear(kBlack, 2));
    EXPECT_THAT(at(int(centre.x), int(centre.y) + 7), ColorNear(kBlack, 2));
}

TEST_F(RenderPixelTest, CamerasCompositeByDepth) {
    camera(kRed, 0);
    Camera& right = camera(kBlue, 1);
    // The viewport is in fractions of the screen: this one is the right half, from x = 100. Pixel
    // 20 therefore belongs to the red camera alone.
    right.viewport = {0.5f, 0, 0.5f, 1};
    EXPECT_THAT(at(20, 50), ColorNear(kRed, 0));
    EXPECT_THAT(at(180, 50), ColorNear(kBlue, 0));
    right.depth = -1; // drawn first, then covered
    EXPECT_THAT(at(180, 50), ColorNear(kRed, 0));
}

TEST_F(RenderPixelTest, ACameraThatClearsNothingDrawsOverTheOnesBefore) {
    // With an empty mask this camera gives only its red background, so the green square must come
    // from the second camera.
    camera(kRed, 0).cullingMask = 0;
    Camera& over = camera(kBlack, 1);
    // Clearing depth alone leaves the colours in place; the second camera's own black background
    // must not appear.
    over.clearFlags = CameraClearFlags::Depth;
    square(kGreen, {0, 0, 0});
    EXPECT_THAT(at(5, 5), ColorNear(kRed, 0));
    EXPECT_THAT(at(100, 50), ColorNear(kGreen, 2));
}

TEST_F(RenderPixelTest, TheCullingMaskLeavesOutOtherLayers) {
    Camera& c = camera(kBlack);
    SpriteRenderer& s = square(kGreen, {0, 0, 0}, 2);
    s.gameObject().setLayer(Layer::UI);
    // The mask has one bit per layer number. This one holds every layer but UI, the later one UI
    // alone.
    c.cullingMask = ~(1 << Layer::UI);
    EXPECT_THAT(at(100, 50), ColorNear(kBlack, 0));
    c.cullingMask = 1 << Layer::UI;
    EXPECT_THAT(at(100, 50), ColorNear(kGreen, 2));
}

TEST_F(RenderPixelTest, DisabledAndInactiveSpritesAreNotDrawn) {
    camera(kBlack);
    SpriteRenderer& disabled = square(kGreen, {-5, 0, 0}, 2);
    SpriteRenderer& inactive = square(kGreen, {5, 0, 0}, 2);
    // Two ways to hide a sprite: switching off the component, or the whole object. The squares
    // stand at x = -5 and 5, pixels 50 and 150, so each is checked on its own.
    disabled.setEnabled(false);
    inactive.gameObject().setActive(false);
    EXPECT_THAT(at(50, 50), ColorNear(kBlack, 0));
    EXPECT_THAT(at(150, 50), ColorNear(kBlack, 0));
    // Enabling it again brings the sprite back without any other call.
    disabled.setEnabled(true);
    EXPECT_THAT(at(50, 50), ColorNear(kGreen, 2));
}

TEST_F(RenderPixelTest, OrderLayerAndDepthDecideWhatShowsOnTop) {
    camera(kBlack);
    SpriteRenderer& red = square(kRed, {0, 0, 0}, 2);
    SpriteRenderer& blue = square(kBlue, {0, 0, 0}, 2);
    // Blue was created later, so red can only be on top because of its order.
    red.sortingOrder = 1;
    EXPECT_THAT(at(100, 50), ColorNear(kRed, 2));
    blue.sortingLayer = SortingLayer::UI;
    // The lower order would put blue beneath red if the layer did not count first.
    blue.sortingOrder = -5;
    EXPECT_THAT(at(100, 50), ColorNear(kBlue, 2));
    blue.sortingLayer = SortingLayer::Default;
    // Layer and order are now equal, which leaves depth to decide; the nearer sprite is drawn last
    // and so shows.
    blue.sortingOrder = 1;
    red.transform().setPosition({0, 0, -1}); // nearer the camera
    EXPECT_THAT(at(100, 50), ColorNear(kRed, 2));
}

TEST_F(RenderPixelTest, FlippingAndTurningMoveTheTexels) {
    camera(kBlack);
    GameObject& o = object("pair");
    SpriteRenderer& s = o.addComponent<SpriteRenderer>();
    // At 0.25 texels a unit, 2 × 1 texels become 8 × 4 units, which is x = 60 to 140 on the
    // screen.
    s.sprite = Sprite::create(pair(kRed, kBlue), {0, 0, 2, 1}, {0.5f, 0.5f}, 0.25f); // 8 × 4
    // Bilinear filtering blends the two colours between the texel centres (x = 80 and 120),
    // so the samples sit in the outer half of each texel, where the clamped edge holds it pure.
    EXPECT_THAT(at(70, 50), ColorNear(kRed, 2));
    EXPECT_THAT(at(130, 50), ColorNear(kBlue, 2));
    s.flipX = true;
    EXPECT_THAT(at(70, 50), ColorNear(kBlue, 2));
    EXPECT_THAT(at(130, 50), ColorNear(kRed, 2));
    // The flip is undone first so that the turn is tested alone. Turned, the sprite spans y = 10
    // to 90 with texel centres at 30 and 70, and the samples at 20 and 80 again lie in the outer
    // halves.
    s.flipX = false;
    o.transform().setEulerAngles({0, 0, 90}); // the left texel turns to the bottom
    EXPECT_THAT(at(100, 20), ColorNear(kRed, 2));
    EXPECT_THAT(at(100, 80), ColorNear(kBlue, 2));
}

// A sprite with a transparent middle is drawn as the pieces around it; turned and scaled, they
// must meet without a seam or a doubled edge, and look just as the whole sprite would.
TEST_F(RenderPixelTest, ASpriteDrawnInPiecesLooksAsItWouldWhole) {
    // 96 × 96 texels: a ring of shaded colour with a hole wider than the middle cell. One faint
    // texel in the hole makes the middle worth drawing, and so the sprite one piece.
    const auto ring = [](bool faintMiddle) {
        std::vector<Color> texels(96 * 96, Color{0, 0, 0, 0});
        for (int y = 0; y < 96; ++y) {
            for (int x = 0; x < 96; ++x) {
                const float r = std::hypot(float(x) - 47.5f, float(y) - 47.5f);
                // The outer radius of 46 stays inside the 48 texels to the edge, so the ring never
                // touches the border of the texture.
                if (r > 30 && r < 46) {
                    // The colour changes with position, so a texel drawn out of place shows as a
                    // difference instead of blending in.
                    texels[std::size_t(y * 96 + x)] = Color{float(x) / 95, float(y) / 95, 1, 1};
                }
            }
        }
        if (faintMiddle) {
            // The faintest alpha that eight bits can hold. White at 1/255 over black changes a
            // channel by about one level, which the tolerance of 2 below allows.
            texels[48 * 96 + 48] = Color{1, 1, 1, 1 / 255.0f};
        }
        return Sprite::create(Texture::fromPixels(96, 96, texels), {0, 0, 96, 96}, {0.5f, 0.5f},
                              10); // 9.6 units: 96 pixels on the screen before scaling
    };
    camera(kBlack);
    GameObject& o = object("ring");
    // A turn of 30 degrees and an uneven scale put the edges of the pieces between pixels, where a
    // seam or a doubled edge would appear. The ring still fits the screen: 46 × 0.9 is about 41
    // pixels from the centre.
    o.transform().setEulerAngles({0, 0, 30});
    o.transform().setLocalScale(Vec3(0.9f));
    SpriteRenderer& s = o.addComponent<SpriteRenderer>();
    s.sprite = ring(false);
    // Both counts are asserted because the comparison means nothing unless the two sprites really
    // are drawn in different ways.
    ASSERT_EQ(s.sprite->pieces().size(), 4u);
    const Image pieces = shot();
    s.sprite = ring(true);
    ASSERT_EQ(s.sprite->pieces().size(), 1u);
    const Image whole = shot();
    // The largest difference in any colour channel over the whole picture, so one bad pixel is
    // enough to fail. Alpha is not compared.
    int worst = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba8 a = pieces.pixel(x, y);
            const Rgba8 b = whole.pixel(x, y);
            worst =
                std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    }
    EXPECT_LE(worst, 2);
}

TEST_F(RenderPixelTest, TexturesGoOnTheRendererBitByBitBeforeTheyAreDrawn) {
    SDL_Renderer* sdl = Engine::renderer().display()->renderer();
    // Empties the queue of waiting uploads first, since a texture left in it would be counted with
    // the ones made below. The call returns true as long as it found something to do.
    while (Texture::uploadWaiting(sdl, std::size_t(1) << 30)) {
    }
    const auto small = plain(kRed);
    frames(1);
    EXPECT_FALSE(Texture::uploadWaiting(sdl, 1)) << "one frame takes a small texture whole";

    // 8 × 64 texels, red above and blue below, taken four rows at a time.
    std::vector<Color> texels(8 * 64, toColor(kRed));
    // Row 0 is the top of the texture; the fill starts at row 32 of 64, eight texels a row.
    std::fill(texels.begin() + 8 * 32, texels.end(), toColor(kBlue));
    const auto tall = Texture::fromPixels(8, 64, texels);
    int calls = 0;
    // The budget is in bytes: 4 rows × 8 texels × 4 bytes = 128 a call. The 64 rows thus take 16
    // calls that return true, and the next one finds nothing and ends the loop.
    while (Texture::uploadWaiting(sdl, 4 * 8 * 4)) {
        ++calls;
    }
    EXPECT_EQ(calls, 16);
    camera(kBlack);
    GameObject& o = object("tall");
    SpriteRenderer& s = o.addComponent<SpriteRenderer>();
    s.sprite = Sprite::create(tall, {0, 0, 8, 64}, {0.5f, 0.5f}, 6.4f); // 10 units high
    // The sprite is as high as the screen, so y = 90 lies in the red upper half and y = 10 in the
    // blue lower half. Parts sent in separate calls must have landed in their own rows.
    EXPECT_THAT(at(100, 90), ColorNear(kRed, 2));
    EXPECT_THAT(at(100, 10), ColorNear(kBlue, 2));
}

TEST_F(RenderPixelTest, ATextureDrawnHalfUploadedIsFinishedFirst) {
    SDL_Renderer* sdl = Engine::renderer().display()->renderer();
    while (Texture::uploadWaiting(sdl, std::size_t(1) << 30)) {
    }
    std::vector<Color> texels(8 * 64, toColor(kGreen));
    const auto tall = Texture::fromPixels(8, 64, texels);
    EXPECT_TRUE(Texture::uploadWaiting(sdl, 8 * 4)); // its first row only
    camera(kBlack);
    GameObject& o = object("tall");
    SpriteRenderer& s = o.addComponent<SpriteRenderer>();
    s.sprite = Sprite::create(tall, {0, 0, 8, 64}, {0.5f, 0.5f}, 6.4f);
    // y = 10 shows about row 57 of the texture, which the single call above did not send. Drawing
    // therefore has to complete the upload itself.
    EXPECT_THAT(at(100, 10), ColorNear(kGreen, 2));
    // Finishing it by drawing must also take it out of the queue, or its rows would be sent twice.
    EXPECT_FALSE(Texture::uploadWaiting(sdl, 8 * 4));
}

TEST_F(RenderPixelTest, ATextureTheRendererRefusesIsLoggedOnceAndHoldsUpNoOther) {
    SDL_Renderer* sdl = Engine::renderer().display()->renderer();
    while (Texture::uploadWaiting(sdl, std::size_t(1) << 30)) {
    }
    // Drops what was logged earlier, so that the count at the end covers this test alone.
    takeErrors();
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdl, &info);
    // Twice the greatest width that the renderer reports. The max keeps the texture from having no
    // width at all if the report is 0.
    const int tooWide = std::max(info.max_texture_width, 1) * 2;
    const auto refused =
        Texture::fromPixels(tooWide, 1, std::vector<Color>(std::size_t(tooWide), toColor(kRed)));
    const auto fine = plain(kGreen);
    // A refused texture still counts as work done, so the call returns true and the caller keeps
    // going to the next in the queue.
    EXPECT_TRUE(Texture::uploadWaiting(sdl, 1 << 20)); // tries the refused one
    EXPECT_TRUE(Texture::uploadWaiting(sdl, 1 << 20)); // and goes on to the next
    EXPECT_FALSE(Texture::uploadWaiting(sdl, 1 << 20));
    // Asking for the refused texture again gives null and must not log a second time, which is why
    // exactly one error is expected below.
    EXPECT_EQ(refused->onRenderer(sdl), nullptr);
    EXPECT_NE(fine->onRenderer(sdl), nullptr);
    const std::vector<std::string> errors = takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could not be uploaded"), std::string::npos) << errors[0];
}

TEST_F(RenderPixelTest, TheSpriteColourTintsAndBlends) {
    camera(kBlue);
    SpriteRenderer& s = square(kWhite, {0, 0, 0}, 2);
    // The tint turns white into red, and half of it over blue gives 0.5 × 255 = 128 in red and in
    // blue.
    s.color = {1, 0, 0, 0.5f};
    EXPECT_THAT(at(100, 50), ColorNear((Rgba8{128, 0, 128, 255}), 3));
}

// A texture one texel wide and two high, stretched over the whole view, must fade smoothly
// from top to bottom, hold its end colours where the edges clamp, and not bleed sideways.
TEST_F(RenderPixelTest, AOneByTwoTextureStretchesIntoASmoothVerticalGradient) {
    camera(kBlack);
    const Color pixels[] = {Color::white(), Color::black()};
    GameObject& o = object("gradient");
    SpriteRenderer& s = o.addComponent<SpriteRenderer>();
    // At 0.2 texels a unit the sprite is 50 pixels wide, from x = 75 to 125, so columns 76 and 124
    // lie just inside its sides.
    s.sprite = Sprite::create(Texture::fromPixels(1, 2, pixels), {0, 0, 1, 2}, {0.5f, 0.5f},
                              0.2f); // 5 × 10 units: the whole height of the view
    const Image image = shot();
    // Above any channel value, so the first row passes the comparison; it also marks that there is
    // no earlier row to measure a step from.
    int previous = 256;
    int largestStep = 0;
    for (int y = 0; y < kHeight; ++y) {
        const int value = image.pixel(100, y).r;
        EXPECT_LE(value, previous) << "row " << y;
        largestStep = std::max(largestStep, previous == 256 ? 0 : previous - value);
        previous = value;
        EXPECT_EQ(image.pixel(76, y), image.pixel(100, y)) << "row " << y;
        EXPECT_EQ(image.pixel(124, y), image.pixel(100, y)) << "row " << y;
    }
    // The fade runs between the texel centres at rows 25 and 75, so 255 levels over 50 rows make
    // about 5 a row. Drawing without filtering would make one step of 255.
    EXPECT_LE(largestStep, 8) << "no hard edge";
    EXPECT_THAT(image.pixel(100, 5), ColorNear(kWhite, 3)) << "clamped at the top";
    EXPECT_THAT(image.pixel(100, 94), ColorNear(kBlack, 3)) << "clamped at the bottom";
    // The tolerance is wide because one row is already worth about 5 levels here.
    EXPECT_THAT(image.pixel(100, 50), ColorNear((Rgba8{128, 128, 128, 255}), 12));
}

TEST_F(RenderPixelTest, SubmittedTrianglesDrawForTheirFrameOnly) {
    camera(kBlack);
    // Order 0 lies below the triangles' order 1, and the square is just as large, so it shows
    // exactly when the triangles are gone.
    square(kBlue, {0, 0, 0}, 4).sortingOrder = 0;
    const WorldVertex corners[] = {{{-2, -2}, {0, 0}, {1, 0, 0, 1}},
                                   {{2, -2}, {0, 0}, {1, 0, 0, 1}},
                                   {{2, 2}, {0, 0}, {1, 0, 0, 1}},
                                   {{-2, 2}, {0, 0}, {1, 0, 0, 1}}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    // With a null texture the corner colours are drawn as they are.
    Triangles triangles{nullptr, corners, indices, SortingLayer::Default, 1};
    Engine::renderer().submit(triangles);
    EXPECT_THAT(at(100, 50), ColorNear(kRed, 2));
    // Submitted triangles are not kept: one frame later the sprite beneath is back, so whoever
    // wants them to stay must submit them every frame.
    frames(1);
    EXPECT_THAT(at(100, 50), ColorNear(kBlue, 2));
    // Four corners allow the indices 0 to 3. One index out of range has the submission refused
    // with an error, and the next picture is drawn without it.
    const int bad[] = {0, 1, 4};
    triangles.indices = bad;
    Engine::renderer().submit(triangles);
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("refused")));
    EXPECT_THAT(at(100, 50), ColorNear(kBlue, 2));
}

TEST_F(RenderPixelTest, OverlayTrianglesUseScreenPixelsAndDrawOverTheCameras) {
    camera(kBlack);
    // Twenty units cover the whole view, in the FrontUI layer, so green can only show if the
    // overlay comes after the cameras' own sorting.
    square(kBlue, {0, 0, 0}, 20).sortingLayer = SortingLayer::FrontUI;
    const Color green{0, 1, 0, 1};
    // In pixels from the lower left of the screen: 20 wide and 10 high, so (5, 5) is inside and
    // (5, 15) just above.
    const WorldVertex corners[] = {{{0, 0}, {0, 0}, green},
                                   {{20, 0}, {0, 0}, green},
                                   {{20, 10}, {0, 0}, green},
                                   {{0, 10}, {0, 0}, green}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    Engine::renderer().submitOverlay({nullptr, corners, indices});
    EXPECT_THAT(at(5, 5), ColorNear(kGreen, 2));
    EXPECT_THAT(at(5, 15), ColorNear(kBlue, 2));
}

TEST_F(RenderPixelTest, TextIsDrawnInsideItsBoundsOnly) {
    camera(kBlack);
    GameObject& o = object("title");
    TextMesh& text = o.addComponent<TextMesh>();
    text.text = "Hello";
    // At the usual 100 glyph pixels a unit this would be 0.4 units, 4 pixels of this small
    // view; ten times that puts one glyph pixel on one screen pixel, about 40 high.
    text.fontSize = 40;
    text.characterSize = 10;
    text.color = {1, 1, 0, 1};
    const Rect bounds = text.bounds();
    // "Hello" on one line is wider than high; this catches empty or swapped bounds before they are
    // used below.
    EXPECT_GT(bounds.width, bounds.height);
    const Image image = shot();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba8 p = image.pixel(x, y);
            // The middle of the pixel, taken back to world units: the inverse of 10 pixels a unit
            // about (100, 50), with y turned over because image rows count downwards.
            const Vec2 world((x + 0.5f - 100) / 10, (50 - y - 0.5f) / 10);
            // Counts only pixels that are clearly yellow, so the faint smoothed edges of the
            // glyphs fall on neither side.
            const bool lit = p.r > 128 && p.g > 128 && p.b < 64;
            (bounds.contains(world) ? inside : outside) += lit ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
    // An empty text is allowed and draws nothing.
    text.text = "";
    EXPECT_THAT(at(100, 50), ColorNear(kBlack, 0));
}

TEST_F(RenderPixelTest, AScreenshotIsAPngOfWhatWasDrawn) {
    camera(kBlue);
    square(kRed, {0, 0, 0}, 2);
    // The process id keeps test runs that go on at the same time from writing to the same file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("orv-render-" + std::to_string(::getpid()) + "-shot.png");
    ASSERT_TRUE(Engine::renderer().screenshot(file));
    const std::optional<Image> read = Image::loadPng(file);
    // Removed before the assertions, so a failing one leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width(), kWidth);
    EXPECT_THAT(read->pixel(100, 50), ColorNear(kRed, 2));
    EXPECT_THAT(read->pixel(5, 5), ColorNear(kBlue, 0));
}

TEST_F(RenderPixelTest, AScreenshotThatCannotBeWrittenIsLogged) {
    camera(kBlue);
    // A folder that is not there fails at the start; a full disk only as the file is closed.
    for (const char* file : {"/nonexistent-folder/shot.png", "/dev/full"}) {
        EXPECT_FALSE(Engine::renderer().screenshot(file)) << file;
        // Exactly one error per attempt; taking the errors also clears them, so the second round
        // starts from none.
        EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("could not be written")))
            << file;
    }
}

// An image file keeps nothing of its file once drawn, and reads it again for a new renderer.
TEST_F(RenderPixelTest, AnImageFileIsDrawnAgainOnARendererMadeLater) {
    camera(kBlack);
    const auto atlas = Engine::resources().load<Texture>("skeletons/blocks/atlas");
    ASSERT_NE(atlas, nullptr);
    SpriteRenderer& s = object("red").addComponent<SpriteRenderer>();
    // Ten texels at 2 a unit make 5 units, 50 pixels about the centre of the screen.
    s.sprite = Sprite::create(atlas, {0, 0, 10, 10}, {0.5f, 0.5f}, 2); // the red region
    EXPECT_THAT(at(100, 50), ColorNear(kRed, 2));
    // Closing takes the uploaded texture with it, while the sprite keeps the same Texture object.
    // That object has to find its texels again for the renderer opened next.
    Engine::renderer().close();
    ASSERT_TRUE(Engine::renderer().open({true, kWidth, kHeight, false}));
    EXPECT_THAT(at(100, 50), ColorNear(kRed, 2));
    EXPECT_EQ(atlas->width(), 40);
}

// What the pictures take where the renderer keeps them: each texture's texels, four bytes
// each, from its upload until it goes; a new renderer holds none.
TEST_F(RenderPixelTest, CountsTheBytesOfThePicturesOnTheRenderer) {
    camera(kBlack);
    SDL_Renderer* sdl = Engine::renderer().display()->renderer();
    // Other textures may already be on the renderer, so the checks up to the close measure the
    // change from this value.
    const std::size_t before = Texture::bytesOnRenderer();
    auto picture = Texture::fromPixels(5, 3, std::vector<Color>(15, Color{1, 0, 0, 1}));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(Texture::bytesOnRenderer(), before) << "made, not yet uploaded";
    // Asking for the texture uploads it at once, without waiting for a frame: 5 × 3 texels of four
    // bytes add 60 bytes.
    ASSERT_NE(picture->onRenderer(sdl), nullptr);
    EXPECT_EQ(Texture::bytesOnRenderer(), before + 5 * 3 * 4);
    // Lets go of the only reference, which must take the texture off the renderer and out of the
    // count.
    picture.reset();
    EXPECT_EQ(Texture::bytesOnRenderer(), before);

    const auto kept = Texture::fromPixels(2, 2, std::vector<Color>(4, Color{1, 0, 0, 1}));
    ASSERT_NE(kept->onRenderer(sdl), nullptr);
    Engine::renderer().close();
    ASSERT_TRUE(Engine::renderer().open({true, kWidth, kHeight, false}));
    // Zero and not the earlier value, because nothing uploaded before the close is left, though
    // kept itself still exists.
    EXPECT_EQ(Texture::bytesOnRenderer(), 0u);
    // The renderer has to be fetched anew; sdl still points to the one that was closed.
    ASSERT_NE(kept->onRenderer(Engine::renderer().display()->renderer()), nullptr);
    EXPECT_EQ(Texture::bytesOnRenderer(), 2u * 2u * 4u);
}

// The fixture's full art is red, 6 × 3; its 720-line tier blue, 4 × 2.
TEST_F(RenderPixelTest, AnImageFileIsDrawnFromTheArtTierThatTheScreenCallsFor) {
    camera(kBlack);
    const auto tiered = Engine::resources().load<Texture>("render/tiered");
    ASSERT_NE(tiered, nullptr);
    // The size reported is that of the full art whichever tier is drawn, so sprite rectangles
    // given in texels hold for both tiers.
    EXPECT_EQ(tiered->width(), 6);
    EXPECT_EQ(tiered->height(), 3);
    SpriteRenderer& s = object("tiered").addComponent<SpriteRenderer>();
    s.sprite = Sprite::create(tiered, {0, 0, 6, 3}, {0.5f, 0.5f}, 0.5f);
    EXPECT_THAT(at(100, 50), ColorNear(kBlue, 2)); // the test's screen is small
    // Changes the tier for a texture that is already loaded and drawn; the sprite is left as it
    // is.
    Texture::fitArtTo(1920, 1080);
    EXPECT_THAT(at(100, 50), ColorNear(kRed, 2));
    // Checks the way back, and also restores the setting, which is static and would otherwise
    // carry over into later tests.
    Texture::fitArtTo(kWidth, kHeight);
    EXPECT_THAT(at(100, 50), ColorNear(kBlue, 2));
    EXPECT_EQ(tiered->width(), 6);
}

} // namespace
