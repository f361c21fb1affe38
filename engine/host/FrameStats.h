// The run's own measurement of where its frames' time goes: each frame split into the
// simulation (everything before drawing), the render submission (issuing the draws) and the
// presentation (headless, the software rasteriser finishing the picture, which a phone's GPU
// does on its own), summarised as median and 99th percentile, with the time to the first
// presented frame and the peak resident memory.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameStats(Clock::time_point processStart) : m_processStart(processStart) {}

    void record(double frameSeconds, double submitSeconds, double presentSeconds);
    std::string summary() const;

    // Resident memory now and at its peak, in megabytes (Linux; 0 where unknown).
    static double residentMegabytes();
    static double peakResidentMegabytes();

private:
    Clock::time_point m_processStart;
    std::optional<double> m_firstFrameAfter; // seconds from process start
    std::vector<double> m_simulation;
    std::vector<double> m_submit;
    std::vector<double> m_present;
    std::vector<double> m_whole;
};

} // namespace engine
