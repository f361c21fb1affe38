// Turns the pointers of each frame into pointer events on the objects under them: enter and
// exit as a pointer moves over objects, down, up and click (down and up on the same object),
// and drags once a pressed pointer has moved far enough. What lies under a pointer comes from
// the raycasters, front to back; the first hit takes the events.
#pragma once

#include "engine/ui/PointerEventData.h"
#include "engine/ui/Raycaster.h"

#include <map>
#include <span>
#include <vector>

namespace engine::ui {

// One pointer as the input adapter saw it this frame. A touch is reported while its finger is
// down and in the frame it lifts (pressed false); the mouse is always there.
struct PointerSample {
    int id = PointerEventData::kMouse;
    Vec2 position{0, 0};
    bool pressed = false;
    // Whether the pointer is over things while not pressed (the mouse hovers, a finger not).
    bool hovers = false;
};

class EventSystem {
public:
    // Pixels a pressed pointer moves before a drag begins.
    float dragThreshold = 10;

    // Raycasters are asked in the order they were added; they must outlive their entry.
    void addRaycaster(const Raycaster& raycaster);
    void removeRaycaster(const Raycaster& raycaster);

    std::vector<RaycastResult> raycastAll(Vec2 screenPoint) const;
    // Whether a pointer (any, or that one) was over a UI element at the last processing.
    bool isPointerOverUI() const;
    bool isPointerOverUI(int pointerId) const;

    // Pointers missing from `pointers` that were known are released and leave.
    void process(std::span<const PointerSample> pointers);

    // The state of a pointer seen at the last processing; none for one not seen.
    const PointerEventData* pointer(int pointerId) const;

private:
    void processPointer(PointerEventData& data, const PointerSample& sample);
    void enterAndExit(PointerEventData& data, GameObject* over);
    void press(PointerEventData& data, GameObject* hit);
    void drag(PointerEventData& data);
    void release(PointerEventData& data, const Ref<GameObject>& over);
    void leave(PointerEventData& data);

    std::vector<const Raycaster*> m_raycasters;
    std::map<int, PointerEventData> m_pointers;
};

} // namespace engine::ui
