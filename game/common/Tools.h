// Static helpers the game shares: runs of consecutive numbers and their shuffle, which deal
// out holes, figure spots, capsule colours and cat coats.
#pragma once

#include <vector>

namespace game {

class Tools {
public:
    // The |end - init| numbers from init towards end, end itself left out: (0, 9) gives
    // 0 … 8, (5, 2) gives 5, 4, 3, (3, 3) gives none.
    static std::vector<int> GenerateConsecutiveNumbers(int init, int end);

    // Shuffles in place with the engine's random numbers: for each i, an entry drawn from
    // i … n - 1 swaps with entry i, so every order is equally likely.
    static void ShuffleNumbers(std::vector<int>& numbers);
};

} // namespace game
