/*
 * Rebuilds the list of pointer samples from the touches, followed by the mouse where it acts as a
 * finger.
 */
#include "engine/ui/PointerInput.h"

#include "engine/input/Input.h"

namespace engine::ui {

void pointerSamples(const Input& input, std::vector<PointerSample>& samples) {
    samples.clear();
    for (const Touch& touch : input.touches()) {
        // An ended or cancelled touch is still listed, as not down, so the caller can see the
        // release.
        const bool lifted =
            touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
        samples.push_back({touch.fingerId, touch.position, !lifted, false});
    }
    if (mouseActsAsFinger(input.platform())) {
        samples.push_back(
            {PointerEventData::kMouse, input.mousePosition(), input.getMouseButton(0), true});
    }
}

} // namespace engine::ui
