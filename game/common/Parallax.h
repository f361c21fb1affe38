// Scrolls scenery endlessly along one screen axis at a constant speed. The simple form moves
// the object itself and puts it back at the start once it has left the view; the complete
// form copies the object into enough tiles to cover the view and one more and runs them as a
// seamless conveyor, each tile that leaves the view lining up behind the one that follows it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldRef.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class Parallax : public engine::Behaviour {
public:
    enum class ParallaxOrientation { X = 0, Y = 1 };
    enum class ParallaxType { simple = 0, complete = 1 };

    static constexpr int INIT = 0;
    static constexpr int STOP = 1;
    static constexpr int MOVE = 2;

    ParallaxOrientation parallaxOrientation = ParallaxOrientation::X;
    ParallaxType parallaxType = ParallaxType::simple;
    // World units per second.
    float velocity = 1;
    // Off: towards decreasing x (or y); on: towards increasing.
    bool reverse = false;
    bool autoplay = true;
    // Off: everything stops at the first re-placement.
    bool autorestart = true;

    void setInitPosition();
    void setVelocity(float speed) { velocity = speed; }
    void stop() { state = STOP; }
    void play() { state = MOVE; }
    int getState() const { return state; }

    // The complete form's tiles, index 0 first.
    const std::vector<engine::Ref<engine::GameObject>>& getTiles() const { return tiles; }

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    bool measure();
    void makeTiles();
    void move(engine::Transform& tile, std::size_t k);
    void replace(engine::Transform& tile, std::size_t k);
    float size() const;
    float& axisOf(engine::Vec3& point) const;
    bool hasLeft(float coordinate) const;

    int state = INIT;
    // Set when the view, the object and the orientation could be measured.
    bool configured = false;
    float screenWidth = 0;
    float screenHeight = 0;
    float width = 0;
    float height = 0;
    engine::Vec2 pointA{0, 0};
    engine::Vec2 pointB{0, 0};
    int quantity = 0;
    float originPosition = 0;
    float limitPosition = 0;
    int direction = -1;
    engine::Vec3 tmpPosition{0, 0, 0};
    std::vector<engine::Ref<engine::GameObject>> tiles;
};

} // namespace game

template <> struct engine::EnumInfo<game::Parallax::ParallaxOrientation> {
    static constexpr EnumMember members[] = {{"X", 0}, {"Y", 1}};
};
template <> struct engine::EnumInfo<game::Parallax::ParallaxType> {
    static constexpr EnumMember members[] = {{"simple", 0}, {"complete", 1}};
};
