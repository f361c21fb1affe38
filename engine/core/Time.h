// Frame time: scaled (stretched by the time scale, frozen at 0) and real, time since start,
// the frame count, and the fixed step that physics and fixedUpdate run at. Every clock is
// bounded: a frame advances the game by at most maximumDeltaTime of real time, scaled by at
// most kMaximumTimeScale, in at most kMaximumFixedSteps fixed steps (docs/architecture.md).
#pragma once

#include "engine/base/FrameClock.h"

#include <cstdint>

namespace engine {

class Time {
public:
    // Seconds of the current frame; during a fixed step, the fixed step.
    float deltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : float(m_deltaTime); }
    float unscaledDeltaTime() const { return float(m_unscaledDeltaTime); }
    float timeScale() const { return m_timeScale; }
    // From 0 (frozen) to kMaximumTimeScale; any other value, infinity and NaN among them, is
    // refused with a logged error and leaves the scale as it was.
    bool setTimeScale(double scale);
    static constexpr double kMaximumTimeScale = 100;

    // Scaled and real seconds from the start to the current frame.
    float time() const { return float(m_clock.time); }
    double preciseTime() const { return m_clock.time; }
    float unscaledTime() const { return float(m_clock.unscaledTime); }
    double preciseUnscaledTime() const { return m_clock.unscaledTime; }
    // Frames begun so far; the first frame is frame 1.
    std::uint64_t frameCount() const { return m_clock.frameCount; }
    // The three above in one place, for the parts of the engine below this one.
    const FrameClock& clock() const { return m_clock; }

    // Both setters ignore a value that is not a number of seconds above 0, up to an hour.
    float fixedDeltaTime() const { return m_fixedDeltaTime; }
    void setFixedDeltaTime(float seconds) {
        m_fixedDeltaTime = isSpan(seconds) ? seconds : m_fixedDeltaTime;
    }
    // A stall longer than this advances the game by this much only.
    float maximumDeltaTime() const { return m_maximumDeltaTime; }
    void setMaximumDeltaTime(float seconds) {
        m_maximumDeltaTime = isSpan(seconds) ? seconds : m_maximumDeltaTime;
    }

    // The host's side: starts a frame that lasted `realSeconds`, and counts the fixed steps
    // the frame owes. A frame owing more than kMaximumFixedSteps takes that many and drops the
    // rest of its time, so a slow frame never makes the next one slower still.
    void beginFrame(double realSeconds);
    int takeFixedSteps();
    static constexpr int kMaximumFixedSteps = 8;
    void setInFixedStep(bool inStep) { m_inFixedStep = inStep; }

private:
    static bool isSpan(float seconds) { return seconds > 0 && seconds <= 3600; }

    double m_deltaTime = 0;
    double m_unscaledDeltaTime = 0;
    FrameClock m_clock;
    double m_fixedAccumulator = 0;
    float m_timeScale = 1;
    float m_fixedDeltaTime = 1.0f / 60.0f;
    float m_maximumDeltaTime = 0.1f;
    bool m_inFixedStep = false;
};

} // namespace engine
