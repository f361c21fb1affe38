/*
 * Sets up the pieces of a rendered scene and reads the drawn picture back. The renderer is opened
 * in the constructor, before a test makes cameras and squares, and each at() call takes a fresh
 * capture through shot().
 */
#include "RenderTest.h"

#include "engine/core/Transform.h"

namespace testing_support {

using namespace engine;

RenderTest::RenderTest() {
    Engine::renderer().open({true, kWidth, kHeight, false});
}

Camera& RenderTest::camera(Rgba8 background, float depth) {
    GameObject& o = object("camera");
    o.transform().setPosition({0, 0, -10});
    Camera& c = o.addComponent<Camera>();
    c.backgroundColor = toColor(background);
    c.depth = depth;
    return c;
}

std::shared_ptr<const Texture> RenderTest::plain(Rgba8 colour) {
    const Color pixels[] = {toColor(colour)};
    return Texture::fromPixels(1, 1, pixels);
}

SpriteRenderer& RenderTest::square(Rgba8 colour, Vec3 position, float size) {
    GameObject& o = object("square");
    o.transform().setPosition(position);
    o.transform().setLocalScale(Vec3(size));
    SpriteRenderer& s = o.addComponent<SpriteRenderer>();
    // One texel at 1 pixel per unit is a 1 by 1 unit sprite, so the local scale alone gives the
    // side length.
    s.sprite = Sprite::create(plain(colour), {0, 0, 1, 1}, {0.5f, 0.5f}, 1);
    return s;
}

Image RenderTest::shot() {
    std::optional<Image> image = Engine::renderer().capture();
    EXPECT_TRUE(image.has_value());
    return image ? *image : Image(0, 0, {});
}

Rgba8 RenderTest::at(int x, int y) {
    const Image image = shot();
    // Image rows run from the top: at height 100, y = 0 reads row 99.
    return image.pixel(x, image.height() - 1 - y);
}

} // namespace testing_support
