#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::beginFrame(double realSeconds) {
    const double clamped = std::clamp(realSeconds, 0.0, double(m_maximumDeltaTime));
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
    while (m_fixedAccumulator + kTolerance >= m_fixedDeltaTime) {
        m_fixedAccumulator -= m_fixedDeltaTime;
        ++steps;
    }
    if (m_fixedAccumulator < 0) {
        m_fixedAccumulator = 0;
    }
    return steps;
}

} // namespace engine
