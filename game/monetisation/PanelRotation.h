// Which icon the cross-promotion panel shows next: the one after the current, round to the
// first, except that from the fifth icon on the panel jumps back to the first with a chance
// that grows with the index ((next - 3) in (next + 3): 1 in 7 at index 4, 2 in 8 at index 5),
// so the first apps of the list are seen most.
#pragma once

namespace engine {
class Random;
}

namespace game {

int nextPanelIndex(int appIndex, int iconCount, engine::Random& random);

} // namespace game
