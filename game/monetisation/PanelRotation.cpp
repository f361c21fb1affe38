/*
 * Picks the panel's next icon index; with four icons or fewer the random draw is never made.
 */
#include "game/monetisation/PanelRotation.h"

#include "engine/math/Random.h"

namespace game {

int nextPanelIndex(int appIndex, int iconCount, engine::Random& random) {
    int next = appIndex + 1;
    if (next >= iconCount) {
        next = 0;
    }
    // At index 4 the draw is 0 to 6, and only 6 jumps back.
    if (next >= 4 && random.range(0, next + 3) >= 6) {
        next = 0;
    }
    return next;
}

} // namespace game
