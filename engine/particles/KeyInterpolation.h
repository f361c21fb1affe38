// Piecewise-linear reading of keys sorted by time, each key's first element its time: before
// the first key its value holds, after the last key that one's, and in between the two
// neighbours are mixed linearly. Curves and gradients share it, so they agree at and between keys.
#pragma once

#include "engine/particles/ParticleFieldCheck.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace engine {

template <class Key, class ValueOf>
auto interpolateKeys(const std::vector<Key>& keys, float t, ValueOf valueOf)
    -> decltype(valueOf(keys.front())) {
    if (t <= keys.front()[0]) {
        return valueOf(keys.front());
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i][0]) {
            const float span = keys[i][0] - keys[i - 1][0];
            const float f = (t - keys[i - 1][0]) / span;
            return valueOf(keys[i - 1]) + (valueOf(keys[i]) - valueOf(keys[i - 1])) * f;
        }
    }
    return valueOf(keys.back());
}

// Keeps key times in 0..1 and in order (keys at the same time keep their order), logging
// what it had to change.
template <class Key>
void sanitizeKeys(std::vector<Key>& keys, ParticleFieldCheck& check, std::string_view field) {
    bool moved = false;
    for (Key& key : keys) {
        moved |= ParticleFieldCheck::fit(key[0], 0.0f, 1.0f);
    }
    if (moved) {
        check.report(field, "have times outside 0..1, so they are moved to the nearest end");
    }
    auto earlier = [](const Key& a, const Key& b) {
        return a[0] < b[0];
    };
    if (!std::is_sorted(keys.begin(), keys.end(), earlier)) {
        std::stable_sort(keys.begin(), keys.end(), earlier);
        check.report(field, "are out of time order, so they are sorted by time");
    }
}

} // namespace engine
