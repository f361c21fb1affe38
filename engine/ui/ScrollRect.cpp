/*
 * Scrolls by changing the content's anchored position, from drag events and from lateUpdate.
 * onBeginDrag records where the cursor and content were, onDrag places the content relative to
 * that record, and onEndDrag only clears the flag, leaving the glide or spring back to lateUpdate.
 * While a drag lasts, lateUpdate measures the velocity that the glide starts with. Bounds are
 * compared in the view's space, and offsetFor gives the correction that both dragging and gliding
 * use.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/base/Service.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>
#include <limits>

namespace engine::ui {
namespace {

// How far content dragged `overStretch` past its edge shows: less and less as it goes on.
float rubberDelta(float overStretch, float viewSize) {
    // The result nears viewSize but never reaches it: in a view of 100, a stretch of 100 shows as
    // about 35 and one of 200 as about 52.
    const float resisted = 1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1);
    return resisted * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the usual smooth-damp step).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below from meeting a zero time.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from the side it started on; stopping there
    // prevents a swing past it.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

} // namespace

void ScrollRect::visitFields(FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("content", content);
    fields("viewport", viewport);
    fields("horizontal", horizontal);
    fields("vertical", vertical);
    fields("movementType", movementType);
    fields("elasticity", elasticity);
    fields("inertia", inertia);
    fields("decelerationRate", decelerationRate);
}

RectTransform& ScrollRect::view() const {
    RectTransform* set = viewport.get();
    // The fallback relies on RequiredComponents, which names RectTransform for this object.
    return set ? *set : *gameObject().getComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
    const Rect r = view().rect();
    return {r.min(), r.max()};
}

// Takes the box around all four corners in the view's space, so scaled or rotated content is
// measured as it appears. It dereferences content, so callers check that first.
ScrollRect::Bounds ScrollRect::contentBounds() const {
    const RectTransform& v = view();
    const auto corners = content->worldCorners();
    Vec2 low = v.screenToLocal(Vec2(corners[0]));
    Vec2 high = low;
    for (const Vec3& corner : corners) {
        const Vec2 local = v.screenToLocal(Vec2(corner));
        low = glm::min(low, local);
        high = glm::max(high, local);
    }
    const Bounds viewed = viewBounds();
    const Vec2 excess = (viewed.max - viewed.min) - (high - low);
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0) {
            // Pads small content around its pivot. Content from 0 to 60 in a view of 100 has an
            // excess of 40: pivot 0 gives 0 to 100, pivot 1 gives -40 to 60, so the edge at the
            // pivot stays put.
            const float shift = -excess[axis] * content->pivot[axis];
            low[axis] += shift;
            high[axis] += shift + excess[axis];
        }
    }
    return {low, high};
}

Vec2 ScrollRect::offsetFor(Vec2 delta) const {
    const Bounds viewed = viewBounds();
    const Bounds bounds = contentBounds();
    const bool moves[2] = {horizontal, vertical};
    Vec2 offset{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        if (!moves[axis]) {
            continue;
        }
        const float low = bounds.min[axis] + delta[axis];
        const float high = bounds.max[axis] + delta[axis];
        // With a view of 0 to 100 and content of -50 to 150, a delta of 70 puts the low edge at
        // 20, a gap that an offset of -20 closes.
        if (low > viewed.min[axis]) {
            offset[axis] = viewed.min[axis] - low;
        } else if (high < viewed.max[axis]) {
            offset[axis] = viewed.max[axis] - high;
        }
    }
    return offset;
}

Vec2 ScrollRect::localCursor(const PointerEventData& event) const {
    return view().screenToLocal(event.position);
}

void ScrollRect::moveContentTo(Vec2 anchoredPosition) {
    if (!horizontal) {
        anchoredPosition.x = content->anchoredPosition.x;
    }
    if (!vertical) {
        anchoredPosition.y = content->anchoredPosition.y;
    }
    content->anchoredPosition = anchoredPosition;
    // Laid out at once, because contentBounds reads the transform and would otherwise measure the
    // old place.
    content->applyLayout();
}

void ScrollRect::onBeginDrag(const PointerEventData& event) {
    if (!content) {
        return;
    }
    m_velocity = Vec2(0);
    m_cursorStart = localCursor(event);
    m_contentStart = content->anchoredPosition;
    m_dragging = true;
}

void ScrollRect::onDrag(const PointerEventData& event) {
    if (!content || !m_dragging) {
        return;
    }
    // Measured from the start of the drag rather than added up per event, so the rubber resistance
    // is not applied to its own earlier result.
    Vec2 position = m_contentStart + (localCursor(event) - m_cursorStart);
    // The bounds show the content where it is now, so the delta is counted from there.
    const Vec2 offset = offsetFor(position - content->anchoredPosition);
    if (movementType == MovementType::Clamped) {
        position += offset;
    } else if (movementType == MovementType::Elastic) {
        const Bounds viewed = viewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0) {
                // The offset goes back to the edge, and taking off rubberDelta leaves part of the
                // stretch: 20 past the edge of a view of 100 shows as about 10.
                position[axis] +=
                    offset[axis] - rubberDelta(offset[axis], viewed.max[axis] - viewed.min[axis]);
            }
        }
    }
    moveContentTo(position);
}

void ScrollRect::onEndDrag(const PointerEventData&) {
    m_dragging = false;
}

void ScrollRect::lateUpdate() {
    if (!content) {
        return;
    }
    const float dt = service<Time>().unscaledDeltaTime();
    // A zero step would divide by zero in the velocity below.
    if (dt <= 0) {
        return;
    }
    const Vec2 offset = offsetFor(Vec2(0));
    if (!m_dragging && (offset != Vec2(0) || m_velocity != Vec2(0))) {
        Vec2 position = content->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            // The spring goes first, so stretched content returns even with inertia off.
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = m_velocity[axis];
                position[axis] = smoothDamp(position[axis], position[axis] + offset[axis], speed,
                                            elasticity, dt);
                // Speeds under 1 unit a second count as rest; otherwise the motion would fade
                // without ending.
                m_velocity[axis] = std::abs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // The power makes the slowing independent of frame rate: at a rate of 0.135, a
                // speed of 1000 is 135 after one second, however many frames that took.
                m_velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(m_velocity[axis]) < 1) {
                    m_velocity[axis] = 0;
                }
                position[axis] += m_velocity[axis] * dt;
            } else {
                m_velocity[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checks the new position, since the offset above was found before the glide moved it.
            position += offsetFor(position - content->anchoredPosition);
        }
        moveContentTo(position);
    }
    if (m_dragging && inertia) {
        const Vec2 moved = (content->anchoredPosition - m_previousPosition) / dt;
        // Blends towards the latest speed to even out jerky input: a sixth of the way at 60 frames
        // a second, all the way once a frame takes 0.1 seconds or more.
        m_velocity += (moved - m_velocity) * std::min(1.0f, dt * 10);
    }
    // Kept up to date outside drags too, so the first frame of a drag does not count earlier
    // movement.
    m_previousPosition = content->anchoredPosition;
}

Vec2 ScrollRect::normalizedPosition() const {
    if (!content) {
        return Vec2(0);
    }
    const Bounds viewed = viewBounds();
    const Bounds bounds = contentBounds();
    Vec2 result{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const float range =
            (bounds.max[axis] - bounds.min[axis]) - (viewed.max[axis] - viewed.min[axis]);
        // With content 300 wide in a view of 100 the range is 200, and a left edge 50 before the
        // view's gives 0.25. Without a range to scroll, the result is just 0 or 1.
        result[axis] = range > 0 ? (viewed.min[axis] - bounds.min[axis]) / range
                                 : (viewed.min[axis] > bounds.min[axis] ? 1.0f : 0.0f);
    }
    return result;
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
    if (!content) {
        return;
    }
    const Bounds viewed = viewBounds();
    const Bounds bounds = contentBounds();
    Vec2 anchored = content->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        const float range =
            (bounds.max[axis] - bounds.min[axis]) - (viewed.max[axis] - viewed.min[axis]);
        // The reverse of normalizedPosition: 0.25 of a range of 200 wants the content's edge 50
        // before the view's.
        const float wantedMin = viewed.min[axis] - position[axis] * range;
        anchored[axis] += wantedMin - bounds.min[axis];
    }
    moveContentTo(anchored);
    // A glide still under way would carry the content off the position just set.
    m_velocity = Vec2(0);
}

} // namespace engine::ui
