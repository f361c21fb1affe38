#include "game/common/Tools.h"

#include "engine/math/Random.h"
#include "engine/runtime/Engine.h"

#include <cstdlib>
#include <utility>

namespace game {

std::vector<int> Tools::GenerateConsecutiveNumbers(int init, int end) {
    const int step = end >= init ? 1 : -1;
    std::vector<int> numbers;
    numbers.reserve(static_cast<std::size_t>(std::abs(end - init)));
    for (int n = init; n != end; n += step) {
        numbers.push_back(n);
    }
    return numbers;
}

void Tools::ShuffleNumbers(std::vector<int>& numbers) {
    engine::Random& random = engine::Engine::random();
    const int count = static_cast<int>(numbers.size());
    for (int i = 0; i < count; ++i) {
        const int j = random.range(i, count);
        std::swap(numbers[static_cast<std::size_t>(i)], numbers[static_cast<std::size_t>(j)]);
    }
}

} // namespace game
