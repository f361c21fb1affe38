/*
 * Keeps one state record per pointer id and compares it with each new sample to decide which
 * events to send. A call to process first closes the pointers that have vanished, then raycasts
 * for each sample, updates the hover and handles press, drag or release. The press picks the
 * objects that later receive up, click and drag events, and the release clears them. Objects are
 * held through Ref handles between events, since handlers may destroy them while a pointer is
 * still being processed.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/HandlersOn.h"

#include <algorithm>
#include <utility>

namespace engine::ui {
namespace {

// The object itself or its nearest ancestor with a live handler of kind H.
template <class H> GameObject* handlerTarget(GameObject* from) {
    // Starts at the object itself, so its own handler wins over an ancestor's. A null start gives
    // null, which is how a pointer over nothing finds no target.
    for (Transform* t = from ? &from->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (!handlersOn<H>(t->gameObject()).empty()) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

std::vector<Ref<GameObject>> chainOf(GameObject* object) {
    std::vector<Ref<GameObject>> chain;
    // Ordered from the object up to its root; null gives an empty chain, which enterAndExit takes
    // as being over nothing.
    for (Transform* t = object ? &object->transform() : nullptr; t != nullptr; t = t->parent()) {
        chain.emplace_back(t->gameObject());
    }
    return chain;
}

bool contains(const std::vector<Ref<GameObject>>& chain, const Ref<GameObject>& object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
}

} // namespace

void EventSystem::addRaycaster(const Raycaster& raycaster) {
    m_raycasters.push_back(&raycaster);
}

void EventSystem::removeRaycaster(const Raycaster& raycaster) {
    // Removes every entry for this raycaster, so one removal is enough even if it was added twice.
    std::erase(m_raycasters, &raycaster);
}

std::vector<RaycastResult> EventSystem::raycastAll(Vec2 screenPoint) const {
    std::vector<RaycastResult> hits;
    // Each raycaster appends to the same list, so an earlier one's hits come before a later one's.
    // As processPointer takes the front hit, the order of adding sets the priority between
    // raycasters.
    for (const Raycaster* raycaster : m_raycasters) {
        raycaster->raycast(screenPoint, hits);
    }
    return hits;
}

bool EventSystem::isPointerOverUI() const {
    return std::any_of(m_pointers.begin(), m_pointers.end(),
                       [](const auto& entry) { return entry.second.pointerCurrentRaycast.isUI; });
}

bool EventSystem::isPointerOverUI(int pointerId) const {
    const PointerEventData* data = pointer(pointerId);
    return data != nullptr && data->pointerCurrentRaycast.isUI;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second;
}

void EventSystem::process(std::span<const PointerSample> pointers) {
    // Vanished pointers are closed before the new samples are handled, so their up and exit events
    // precede this frame's events for other pointers.
    for (auto it = m_pointers.begin(); it != m_pointers.end();) {
        const bool seen = std::any_of(pointers.begin(), pointers.end(),
                                      [&](const PointerSample& s) { return s.id == it->first; });
        if (seen) {
            ++it;
            continue;
        }
        if (it->second.pressed) {
            // With nothing given as under the pointer, the release sends up and any end of drag,
            // but cannot click.
            release(it->second, {});
        }
        leave(it->second);
        it = m_pointers.erase(it);
    }
    for (const PointerSample& sample : pointers) {
        auto [it, added] = m_pointers.try_emplace(sample.id);
        if (added) {
            it->second.pointerId = sample.id;
            // Starting from the sample's own position makes the first delta zero instead of a jump
            // from the default position.
            it->second.position = sample.position;
        }
        processPointer(it->second, sample);
    }
}

void EventSystem::processPointer(PointerEventData& data, const PointerSample& sample) {
    data.delta = sample.position - data.position;
    data.position = sample.position;
    const std::vector<RaycastResult> hits = raycastAll(sample.position);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    // Through the handle at each use: a handler may destroy what the pointer is over at once.
    const Ref<GameObject>& hit = data.pointerCurrentRaycast.gameObject;

    // Both changes are read against the previous state, so they must be worked out before it is
    // overwritten on the way to the handlers.
    const bool pressedNow = sample.pressed && !data.pressed;
    const bool releasedNow = !sample.pressed && data.pressed;
    data.pressed = sample.pressed;
    if (releasedNow) {
        // The press is closed (up, click, end drag) before the hover follows the pointer, so
        // the pressed object hears its up before it hears the pointer leave.
        release(data, hit);
        enterAndExit(data, sample.hovers ? hit.get() : nullptr);
    } else {
        // A finger lands on its element before pressing it, so enter comes before down.
        enterAndExit(data, sample.pressed || sample.hovers ? hit.get() : nullptr);
        if (pressedNow) {
            press(data, hit.get());
        }
        if (sample.pressed) {
            drag(data);
        }
    }
    // A lifted finger is over nothing, yet its record stays until a later call no longer lists it.
    // Clearing the hit keeps isPointerOverUI from counting it meanwhile.
    if (!sample.pressed && !sample.hovers) {
        data.pointerCurrentRaycast = {};
    }
}

void EventSystem::enterAndExit(PointerEventData& data, GameObject* over) {
    if (data.pointerEnter.get() == over) {
        return;
    }
    std::vector<Ref<GameObject>> chain = chainOf(over);
    // Only the differences between the old and new chains are told. Moving from one button to its
    // sibling in a panel sends exit to the first and enter to the second, while the panel, being
    // in both chains, hears nothing. Exits come before enters, and each runs from the innermost
    // object outwards.
    const std::vector<Ref<GameObject>> previous = std::exchange(data.hovered, {});
    for (const Ref<GameObject>& old : previous) {
        if (!contains(chain, old)) {
            execute<PointerExitHandler>(old, [&](auto& h) { h.onPointerExit(data); });
        }
    }
    data.pointerEnter = Ref<GameObject>(over);
    for (const Ref<GameObject>& now : chain) {
        if (!contains(previous, now)) {
            execute<PointerEnterHandler>(now, [&](auto& h) { h.onPointerEnter(data); });
        }
    }
    data.hovered = std::move(chain);
}

void EventSystem::press(PointerEventData& data, GameObject* hit) {
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.eligibleForClick = true;
    data.dragging = false;
    data.rawPointerPress = Ref<GameObject>(hit);
    GameObject* down = handlerTarget<PointerDownHandler>(hit);
    // The object taking the down is preferred; a click handler is the fallback, so an element that
    // handles only clicks can still be pressed and clicked.
    data.pointerPress = Ref<GameObject>(down ? down : handlerTarget<PointerClickHandler>(hit));
    execute<PointerDownHandler>(Ref<GameObject>(down), [&](auto& h) { h.onPointerDown(data); });
    // Looked up after down, whose handler may have changed what lies under the pointer.
    data.pointerDrag = Ref<GameObject>(handlerTarget<DragHandler>(data.rawPointerPress.get()));
    execute<InitializePotentialDragHandler>(data.pointerDrag,
                                            [&](auto& h) { h.onInitializePotentialDrag(data); });
}

void EventSystem::drag(PointerEventData& data) {
    if (!data.pointerDrag) {
        return;
    }
    if (!data.dragging) {
        // Measured in a straight line from where the press began, not summed over frames. At a
        // threshold of 10, an offset of (6, 8) is exactly 10 and starts the drag.
        if (glm::distance(data.position, data.pressPosition) < dragThreshold) {
            return;
        }
        data.dragging = true;
        execute<BeginDragHandler>(data.pointerDrag, [&](auto& h) { h.onBeginDrag(data); });
        // The drag takes the pointer over: whatever else was pressed will not be clicked.
        if (data.pointerPress != data.pointerDrag) {
            // Up is sent here because the handle is cleared next; the later release then has no
            // pressed object to send a second up or a click to.
            execute<PointerUpHandler>(data.pointerPress, [&](auto& h) { h.onPointerUp(data); });
            data.pointerPress.reset();
            data.rawPointerPress.reset();
            data.eligibleForClick = false;
        }
    }
    // A pointer held still sends no drag events. The frame that begins the drag can send both
    // begin and drag.
    if (data.delta != Vec2(0)) {
        execute<DragHandler>(data.pointerDrag, [&](auto& h) { h.onDrag(data); });
    }
}

void EventSystem::release(PointerEventData& data, const Ref<GameObject>& over) {
    data.pressed = false;
    execute<PointerUpHandler>(data.pointerPress, [&](auto& h) { h.onPointerUp(data); });
    // The click target is looked up after the up handlers have run, so it reflects any change they
    // made to the hierarchy.
    GameObject* clickTarget = handlerTarget<PointerClickHandler>(over.get());
    if (data.eligibleForClick && clickTarget != nullptr && data.pointerPress.get() == clickTarget) {
        execute<PointerClickHandler>(data.pointerPress, [&](auto& h) { h.onPointerClick(data); });
    }
    if (data.dragging) {
        execute<EndDragHandler>(data.pointerDrag, [&](auto& h) { h.onEndDrag(data); });
    }
    // Cleared only after up, click and end drag, whose handlers receive this same record and can
    // still read what was pressed and dragged.
    data.pointerPress.reset();
    data.rawPointerPress.reset();
    data.pointerDrag.reset();
    data.eligibleForClick = false;
    data.dragging = false;
}

void EventSystem::leave(PointerEventData& data) {
    enterAndExit(data, nullptr);
}

} // namespace engine::ui
