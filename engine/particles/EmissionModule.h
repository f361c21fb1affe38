// When a particle system gives birth: a steady rate per second of cycle time, and bursts of
// many particles at once at set times of the cycle, optionally repeated at an interval.
#pragma once

#include "engine/core/FieldRef.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

class ParticleFieldCheck;

struct EmissionModule {
    // Whole particles only: a rate tick that floating-point sums miss by a hair still counts.
    static constexpr double kTickSlack = 1e-6;

    bool enabled = true;
    float rateOverTime = 10; // particles per second
    // (time, count, cycles, interval): `count` particles at `time` seconds into the cycle,
    // `cycles` times in all (0: for as long as the cycle lasts), `interval` seconds apart.
    std::vector<std::array<float, 4>> bursts;

    void visitFields(FieldVisitor& fields);
    void sanitize(ParticleFieldCheck& check);

    // Calls emit(time, count) for what is due between `from` and `to`, seconds into one cycle:
    // rate ticks after `from` up to `to`, bursts from `from` up to before `to`, so that a
    // burst at 0 comes with the first frame and each tick comes once.
    template <class Emit> void forEachEmission(double from, double to, Emit&& emit) const;
};

template <class Emit>
void EmissionModule::forEachEmission(double from, double to, Emit&& emit) const {
    if (!enabled) {
        return;
    }
    if (rateOverTime > 0) {
        const double rate = rateOverTime;
        const auto first = static_cast<long long>(std::floor(rate * from + kTickSlack)) + 1;
        const auto last = static_cast<long long>(std::floor(rate * to + kTickSlack));
        for (long long tick = first; tick <= last; ++tick) {
            emit(double(tick) / rate, 1);
        }
    }
    for (const auto& [time, count, cycles, interval] : bursts) {
        // Without an interval there is nothing to repeat. Cycles before `from` are skipped by
        // arithmetic rather than walked through (all but
        // the last, which rounding may put on either side of `from`).
        const double total = interval <= 0 ? 1.0 : cycles == 0 ? HUGE_VAL : double(cycles);
        const double skipped = interval > 0 ? std::floor((from - time) / interval) : 0;
        for (double cycle = std::max(skipped, 0.0); cycle < total; ++cycle) {
            const double at = time + cycle * interval;
            if (at >= to) {
                break;
            }
            if (at >= from) {
                emit(at, static_cast<int>(count));
            }
        }
    }
}

} // namespace engine
