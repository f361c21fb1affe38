// The keys of one animated value: times in ascending order, a value at each, and the curve
// that eases from each key to the next. Before the first key the value is the first key's,
// after the last key it is the last key's.
#pragma once

#include "engine/math/Math.h"
#include "engine/skeleton/Curve.h"

#include <algorithm>
#include <vector>

namespace engine {

template <class T> struct Keys {
    std::vector<float> times;
    std::vector<T> values;
    std::vector<Curve> curves;

    void add(float time, T value, Curve curve) {
        times.push_back(time);
        values.push_back(value);
        curves.push_back(curve);
    }
    float lastTime() const { return times.empty() ? 0.0f : times.back(); }

    T sample(float time) const {
        // The first key after `time`; the one before it starts the span `time` is in.
        const auto after = std::upper_bound(times.begin(), times.end(), time);
        if (after == times.begin()) {
            return values.front();
        }
        if (after == times.end()) {
            return values.back();
        }
        const std::size_t next = std::size_t(after - times.begin());
        const std::size_t key = next - 1;
        const float span = times[next] - times[key];
        const float eased = curves[key].ease(span > 0 ? (time - times[key]) / span : 1.0f);
        return glm::mix(values[key], values[next], eased);
    }
};

} // namespace engine
