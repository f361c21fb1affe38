// A start value of particles: one constant, or a fresh random pick between two values for every
// particle. A colour pick is one point on the line between the two colours, so a random start
// colour never strays outside the pair the designer chose.
#pragma once

#include "engine/core/FieldRef.h"
#include "engine/math/Random.h"

#include <string>
#include <string_view>

namespace engine {

enum class MinMaxMode { Constant, RandomBetweenTwo };

template <> struct EnumInfo<MinMaxMode> {
    static constexpr EnumMember members[] = {{"Constant", 0}, {"RandomBetweenTwo", 1}};
};

template <class T> struct MinMax {
    MinMaxMode mode = MinMaxMode::Constant;
    T constant{};
    T min{};
    T max{};

    static MinMax of(T value) { return {MinMaxMode::Constant, value, value, value}; }
    static MinMax between(T low, T high) { return {MinMaxMode::RandomBetweenTwo, low, low, high}; }

    // Draws from `random` only in random mode, so constants leave the sequence of draws alone.
    T sample(Random& random) const {
        if (mode == MinMaxMode::Constant) {
            return constant;
        }
        if constexpr (std::is_same_v<T, float>) {
            return random.range(min, max);
        } else {
            const float t = random.value();
            return {mix(min.r, max.r, t), mix(min.g, max.g, t), mix(min.b, max.b, t),
                    mix(min.a, max.a, t)};
        }
    }

    // "<name>" is the constant; "<name>.mode", "<name>.min" and "<name>.max" the rest.
    void visitFields(FieldVisitor& fields, std::string_view name) {
        std::string key(name);
        fields(key, constant);
        fields(key + ".mode", mode);
        fields(key + ".min", min);
        fields(key + ".max", max);
    }

private:
    static float mix(float from, float to, float t) { return from + (to - from) * t; }
};

} // namespace engine
