/*
 * Moves scenery along one axis and puts it back once it has crossed the far limit. awake()
 * measures the view and the object in world units, start() makes the tiles if the complete form is
 * chosen and begins the motion, and update() passes the object or each tile to move(), which calls
 * replace() when the limit is reached. The state field gates all of this: nothing moves unless it
 * is MOVE. Both axes share the same code through size() and axisOf().
 */
#include "game/common/Parallax.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"

#include <cmath>

namespace game {

using engine::Vec3;

void Parallax::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("parallaxOrientation", parallaxOrientation);
    fields("parallaxType", parallaxType);
    fields("velocity", velocity);
    fields("reverse", reverse);
    fields("autoplay", autoplay);
    fields("autorestart", autorestart);
}

void Parallax::visitOperations(engine::OperationVisitor& ops) {
    ops("play", [this] { play(); });
    ops("stop", [this] { stop(); });
    ops("setInitPosition", [this] { setInitPosition(); });
}

void Parallax::awake() {
    configured = measure();
}

bool Parallax::measure() {
    auto* renderer = gameObject().getComponent<engine::Drawable>();
    const engine::Camera* camera = engine::Camera::main();
    if (renderer == nullptr || camera == nullptr) {
        engine::Log::error("Parallax on '{}' needs a renderer on its object and a main camera",
                           gameObject().path());
        return false;
    }
    const engine::Rect bounds = renderer->bounds();
    width = bounds.width;
    height = bounds.height;
    // The screen's two opposite corners in world space give the view's extent. They are taken
    // once, so a camera that moves or zooms later does not shift the limits.
    const Vec3 b = camera->screenToWorldPoint(
        {float(engine::Screen::width()), float(engine::Screen::height()), 0});
    const Vec3 a = camera->screenToWorldPoint({0, 0, 0});
    pointA = {a.x, a.y};
    pointB = {b.x, b.y};
    screenWidth = pointB.x - pointA.x;
    screenHeight = pointB.y - pointA.y;
    direction = reverse ? 1 : -1;

    float low = 0;
    float high = 0;
    switch (parallaxOrientation) {
    case ParallaxOrientation::X:
        // Enough tiles to fill the view, plus one to cover the gap while another passes out. A
        // view 20 wide with tiles 8 wide needs ceil(2.5) + 1 = 4.
        quantity = static_cast<int>(std::ceil(screenWidth / width)) + 1;
        // Half a tile is added on each side because positions are taken as tile centres. For a
        // view from -10 to 10 and a width of 8 the limits are -14 and 14.
        low = pointA.x - width / 2;
        high = pointB.x + width / 2;
        break;
    case ParallaxOrientation::Y:
        quantity = static_cast<int>(std::ceil(screenHeight / height)) + 1;
        low = pointA.y - height / 2;
        high = pointB.y + height / 2;
        break;
    default:
        engine::Log::error("Select orientation");
        return false;
    }
    // Each tile starts just beyond the edge it comes in by and has left once beyond the other.
    originPosition = reverse ? low : high;
    limitPosition = reverse ? high : low;
    return true;
}

void Parallax::start() {
    if (!configured) {
        return;
    }
    tmpPosition = transform().position();
    if (parallaxType == ParallaxType::complete) {
        makeTiles();
    }
    if (autoplay) {
        state = MOVE;
    }
}

void Parallax::makeTiles() {
    for (int k = 0; k < quantity; ++k) {
        Vec3 at = transform().position();
        // Tiles are laid from the entry edge forwards, so higher indexes are further ahead: origin
        // 14, size 8 and direction -1 give 14, 6, -2 and -10. replace() relies on this order.
        axisOf(at) = originPosition + size() * float(direction) * float(k);
        // The clone includes this component, which must be removed below or each tile would carry
        // a driver of its own.
        engine::GameObject& tile =
            world().instantiate(gameObject(), at, transform().rotation(), transform().parent());
        // Only the template drives the tiles.
        if (auto* copied = tile.getComponent<Parallax>()) {
            copied->setEnabled(false);
            world().destroy(*copied);
        }
        tiles.emplace_back(tile);
    }
    // The template only drives and no longer shows.
    if (auto* renderer = gameObject().getComponent<engine::Drawable>()) {
        renderer->setEnabled(false);
    }
}

void Parallax::update() {
    if (state != MOVE) {
        return;
    }
    if (parallaxType == ParallaxType::simple) {
        move(transform(), 0);
        return;
    }
    // If a tile sets the state to STOP during this loop, the remaining tiles still take their
    // step, and the halt comes with the next update.
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        if (engine::GameObject* tile = tiles[k].get()) {
            move(tile->transform(), k);
        }
    }
}

void Parallax::move(engine::Transform& tile, std::size_t k) {
    tmpPosition = tile.position();
    if (hasLeft(axisOf(tmpPosition))) {
        replace(tile, k);
        tmpPosition = tile.position();
    }
    // The sign comes from direction, so velocity is a plain speed: 2 units per second over 0.05 s
    // with direction -1 adds -0.1.
    axisOf(tmpPosition) += velocity * engine::Engine::time().deltaTime() * float(direction);
    tile.setPosition(tmpPosition);
}

void Parallax::replace(engine::Transform& tile, std::size_t k) {
    Vec3 at = tile.position();
    // The check for no tiles also keeps the modulo below from dividing by zero.
    if (parallaxType == ParallaxType::simple || tiles.empty()) {
        axisOf(at) = originPosition;
    } else {
        // Directly behind the tile that follows it in the chain, so no seam shows.
        const engine::GameObject* next = tiles[(k + 1) % tiles.size()].get();
        // The index wraps, so the last tile follows on from tile 0. With that one at 10, size 8
        // and direction -1, the new place is 10 + 8 = 18. If the neighbour is gone, the tile steps
        // back one size from its own place.
        Vec3 behind = next != nullptr ? next->transform().position() : at;
        axisOf(at) = axisOf(behind) - size() * float(direction);
    }
    tile.setPosition(at);
    // The re-placement itself is still carried out, so the object ends at its new place plus one
    // last step when called from move().
    if (!autorestart) {
        state = STOP;
    }
}

void Parallax::setInitPosition() {
    replace(transform(), 0);
}

float Parallax::size() const {
    return parallaxOrientation == ParallaxOrientation::Y ? height : width;
}

// Returns a reference into the given point, so callers can write the coordinate as well as read
// it.
float& Parallax::axisOf(Vec3& point) const {
    return parallaxOrientation == ParallaxOrientation::Y ? point.y : point.x;
}

bool Parallax::hasLeft(float coordinate) const {
    return reverse ? coordinate >= limitPosition : coordinate <= limitPosition;
}

} // namespace game
