// A running engine whose renderer draws headless into a small picture, with helpers that
// make cameras, plain-colour sprites and read pixels back.
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <ostream>

namespace engine {
inline std::ostream& operator<<(std::ostream& out, const Rgba8& c) {
    return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
               << ")";
}
} // namespace engine

namespace testing_support {

// Within `tolerance` on each of red, green and blue.
MATCHER_P2(ColorNear, expected, tolerance, "") {
    const auto off = [](int a, int b) {
        return a > b ? a - b : b - a;
    };
    return off(arg.r, expected.r) <= tolerance && off(arg.g, expected.g) <= tolerance &&
           off(arg.b, expected.b) <= tolerance;
}

inline constexpr engine::Rgba8 kRed{255, 0, 0, 255};
inline constexpr engine::Rgba8 kGreen{0, 255, 0, 255};
inline constexpr engine::Rgba8 kBlue{0, 0, 255, 255};
inline constexpr engine::Rgba8 kWhite{255, 255, 255, 255};
inline constexpr engine::Rgba8 kBlack{0, 0, 0, 255};

class RenderTest : public EngineTest {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    RenderTest();

    // At the origin looking along +z from z = -10, 5 units up and down: 10 pixels a unit.
    engine::Camera& camera(engine::Rgba8 background = kBlack, float depth = 0);
    // A square of `size` world units in one colour.
    engine::SpriteRenderer& square(engine::Rgba8 colour, engine::Vec3 position, float size = 1);
    std::shared_ptr<const engine::Texture> plain(engine::Rgba8 colour);
    // Draws the current state.
    engine::Image shot();
    // A pixel of the current state, from the lower-left corner as screen points are.
    engine::Rgba8 at(int x, int y);
};

} // namespace testing_support
