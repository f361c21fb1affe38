// Lets a finger that comes down on the object drag it: its transform follows the finger, or,
// with a 2D rigid body, the body is moved through the physics world (pushing what it meets)
// and, on release, handed back to the simulation with the finger's last velocity reported.
#pragma once

#include "engine/core/FieldRef.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/touch/TouchHandlerInterface.h"

#include <functional>

namespace game {

// Pivot: the object's position follows the finger exactly. Delta: it keeps the offset it had
// from the finger when the drag began.
enum class DragType { Pivot = 0, Delta = 1 };

} // namespace game

template <> struct engine::EnumInfo<game::DragType> {
    static constexpr EnumMember members[] = {{"Pivot", 0}, {"Delta", 1}};
};

namespace game {

class DragGameObject : public TouchHandlerInterface {
public:
    // Told the finger's velocity, in world units per second, when a drag of a body ends.
    using OnEndDragCallback = std::function<void(engine::Vec2 finalVelocity)>;

    DragType dragType = DragType::Pivot;

    bool isTouch() const { return dragFingerId != -1; }
    void setOnEndDragCallback(OnEndDragCallback callback) {
        onEndDragCallback = std::move(callback);
    }

    void onTouchBegan(int touchFingerId, engine::Vec2 touchPosition) override;
    void ontouchStationary(int, engine::Vec2) override {}
    void onTouchMoved(int, engine::Vec2) override {}
    void onTouchEnded(int touchFingerId, engine::Vec2 touchPosition) override;
    // Every moved and stationary frame: a still finger measures a velocity of zero.
    void onTouchPressed(int touchFingerId, engine::Vec2 touchPosition) override;

    void visitFields(engine::FieldVisitor& fields) override;
    void visitLiveState(engine::LiveStateVisitor& live) const override;

protected:
    void start() override;

    engine::Ref<engine::Rigidbody2D> rigidbody2D;

private:
    // Where the finger at p puts the object, its depth kept.
    engine::Vec3 targetFor(engine::Vec2 p) const;

    OnEndDragCallback onEndDragCallback;
    engine::RaycastHit2D touchOn;
    int dragFingerId = -1;
    engine::Vec3 positionTemp{0, 0, 0};
    engine::Vec2 lastTouchPosition{0, 0};
    engine::Vec2 finalVelocity{0, 0};
    engine::Vec2 touchDelta{0, 0};
    engine::RigidbodyType2D rigidbodyType2D = engine::RigidbodyType2D::Dynamic;
};

} // namespace game
