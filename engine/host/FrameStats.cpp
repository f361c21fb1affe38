#include "engine/host/FrameStats.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace engine {
namespace {

// The value below which `fraction` of the samples lie (nearest rank).
double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) {
        return 0;
    }
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank),
                     samples.end());
    return samples[rank];
}

std::string line(const char* what, const std::vector<double>& seconds) {
    return fmt::format("{}: median {:.3f} ms, p99 {:.3f} ms", what, percentile(seconds, 0.5) * 1000,
                       percentile(seconds, 0.99) * 1000);
}

} // namespace

void FrameStats::record(double frameSeconds, double submitSeconds, double presentSeconds) {
    if (!m_firstFrameAfter) {
        m_firstFrameAfter = std::chrono::duration<double>(Clock::now() - m_processStart).count();
    }
    m_whole.push_back(frameSeconds);
    m_submit.push_back(submitSeconds);
    m_present.push_back(presentSeconds);
    m_simulation.push_back(std::max(0.0, frameSeconds - submitSeconds - presentSeconds));
}

std::string FrameStats::summary() const {
    return fmt::format("Frame times over {} frames\n  {}\n  {}\n  {}\n  {}\n"
                       "First frame presented {:.1f} ms after the process started\n"
                       "Peak resident memory {:.1f} MB",
                       m_whole.size(), line("simulation", m_simulation),
                       line("render submission", m_submit), line("presentation", m_present),
                       line("whole frame", m_whole), m_firstFrameAfter.value_or(0) * 1000,
                       peakResidentMegabytes());
}

double FrameStats::residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) {
        return 0;
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

double FrameStats::peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1000.0; // kilobytes on Linux
}

} // namespace engine
