// A scrollable view: dragging moves its content inside the viewport, horizontally, vertically
// or both. Past the content's edge the content stretches like rubber and springs back
// (elastic), stops dead (clamped) or goes on (unrestricted); let go, it glides on and slows by
// its deceleration rate. Times are unscaled, so scrolling works while the game is paused.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldRef.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    using RequiredComponents = std::tuple<RectTransform>;

    Ref<RectTransform> content;
    // Its own rectangle when none is set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the content takes, roughly, to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    // The part of the velocity left after one second.
    float decelerationRate = 0.135f;

    void visitFields(FieldVisitor& fields) override;

    Vec2 velocity() const { return m_velocity; }
    void setVelocity(Vec2 velocity) { m_velocity = velocity; }
    // 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);

    void onBeginDrag(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    void onEndDrag(const PointerEventData& event) override;

protected:
    void lateUpdate() override;

private:
    struct Bounds {
        Vec2 min, max;
    };
    RectTransform& view() const;
    // The content's and the view's bounds in the view's space; content smaller than the view
    // counts as the view's size, so it rests where its pivot puts it.
    Bounds viewBounds() const;
    Bounds contentBounds() const;
    // How far the content must move so it covers the view, if it moved by `delta` first.
    Vec2 offsetFor(Vec2 delta) const;
    Vec2 localCursor(const PointerEventData& event) const;
    void moveContentTo(Vec2 anchoredPosition);

    Vec2 m_velocity{0, 0};
    Vec2 m_cursorStart{0, 0};
    Vec2 m_contentStart{0, 0};
    Vec2 m_previousPosition{0, 0};
    bool m_dragging = false;
};

} // namespace engine::ui

template <> struct engine::EnumInfo<engine::ui::MovementType> {
    static constexpr EnumMember members[] = {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}};
};
