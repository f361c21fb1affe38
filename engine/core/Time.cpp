#include "engine/core/Time.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Time::setTimeScale(double scale) {
    if (!(scale >= 0 && scale <= kMaximumTimeScale)) {
        Log::error("Time scale {} refused: it must be a number from 0 to {}", scale,
                   kMaximumTimeScale);
        return false;
    }
    m_timeScale = float(scale);
    return true;
}

void Time::beginFrame(double realSeconds) {
    // Written so that NaN advances nothing.
    const double clamped =
        realSeconds > 0 ? std::min(realSeconds, double(m_maximumDeltaTime)) : 0.0;
    m_unscaledDeltaTime = clamped;
    m_deltaTime = clamped * m_timeScale;
    m_clock.unscaledTime += clamped;
    m_clock.time += m_deltaTime;
    m_fixedAccumulator += m_deltaTime;
    ++m_clock.frameCount;
}

int Time::takeFixedSteps() {
    // The tolerance keeps a frame time equal to the fixed step from drifting into zero or
    // two steps through rounding.
    constexpr double kTolerance = 1e-7;
    int steps = 0;
    while (m_fixedAccumulator + kTolerance >= m_fixedDeltaTime && steps < kMaximumFixedSteps) {
        m_fixedAccumulator -= m_fixedDeltaTime;
        ++steps;
    }
    if (steps == kMaximumFixedSteps) {
        // What the cap left owing is dropped, not carried into the next frame.
        m_fixedAccumulator = std::fmod(m_fixedAccumulator, double(m_fixedDeltaTime));
    }
    if (m_fixedAccumulator < 0) {
        m_fixedAccumulator = 0;
    }
    return steps;
}

} // namespace engine
