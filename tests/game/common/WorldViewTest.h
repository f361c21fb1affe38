// A fixture with a 1000 × 500 screen and a main camera whose view spans x -5 … 5 and
// y -2.5 … 2.5, and plain sprites of a given size in world units.
#pragma once

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"

#include <vector>

namespace testing_support {

class WorldViewTest : public EngineTest {
protected:
    WorldViewTest() {
        engine::Engine::renderer().setScreenSize(1000, 500);
        engine::GameObject& eye = object("Main Camera");
        eye.setTag(std::string(engine::Camera::kMainCameraTag));
        eye.transform().setPosition({0, 0, -10});
        eye.addComponent<engine::Camera>().orthographicSize = 2.5f;
    }

    // A white sprite `width` × `height` units, at one pixel a unit.
    engine::GameObject& sprite(std::string name, int width, int height,
                               engine::Vec3 at = {0, 0, 0}) {
        engine::GameObject& o = object(std::move(name));
        o.transform().setPosition(at);
        const std::vector<engine::Color> white(std::size_t(width * height), {1, 1, 1, 1});
        o.addComponent<engine::SpriteRenderer>().sprite =
            engine::Sprite::create(engine::Texture::fromPixels(width, height, white),
                                   {0, 0, float(width), float(height)}, {0.5f, 0.5f}, 1);
        return o;
    }
};

} // namespace testing_support
