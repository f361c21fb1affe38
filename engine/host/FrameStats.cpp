/*
 * Condenses per-frame timings into a fixed-size summary. Each record files one frame's figures in
 * logarithmic histograms and updates a few running totals; summary only reads them, so it also
 * works before the first frame. Percentiles are rebuilt from bucket counts, since no sample is
 * stored.
 */
#include "engine/host/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace engine {
namespace {

// Histogram is private to FrameStats, so this free function takes it by deduced type.
std::string line(const char* what, const auto& seconds) {
    return fmt::format("{}: median {:.3f} ms, p99 {:.3f} ms", what, seconds.percentile(0.5) * 1000,
                       seconds.percentile(0.99) * 1000);
}

} // namespace

void FrameStats::record(const Frame& frame) {
    if (!m_firstFrameAt) {
        m_firstFrameAt = Clock::now();
        m_firstFrameWallClock = std::chrono::system_clock::now();
    }
    m_whole.add(frame.seconds);
    m_submit.add(frame.submitSeconds);
    m_present.add(frame.presentSeconds);
    m_upload.add(frame.uploadSeconds);
    // Simulation is what the three timed parts leave of the whole: 16 ms less 4, 3 and 1 ms gives
    // 8 ms. The clamp covers parts that add up to more than the frame.
    m_simulation.add(std::max(0.0, frame.seconds - frame.submitSeconds - frame.presentSeconds -
                                       frame.uploadSeconds));
    m_overdraw.add(frame.overdraw);
    m_overdrawSum += frame.overdraw;
    m_overdrawMax = std::max(m_overdrawMax, frame.overdraw);
    m_pictureBytesMax = std::max(m_pictureBytesMax, frame.pictureBytes);
}

void FrameStats::Histogram::add(double seconds) {
    // 16 ms is 16000 times kLowest, and ln 16000 / ln 1.01 is about 972.9, so it lands in bucket
    // 973. The inner max keeps the logarithm defined for a zero duration.
    const double steps = std::log(std::max(seconds, kLowest) / kLowest) / std::log(kStep);
    // Bucket 0 holds everything up to a microsecond; bucket b the durations 1.01^(b - 1) to
    // 1.01^b microseconds.
    const int bucket = seconds <= kLowest ? 0 : std::min(kBuckets - 1, int(steps) + 1);
    ++m_counts[std::size_t(bucket)];
    ++m_total;
}

double FrameStats::Histogram::percentile(double fraction) const {
    if (m_total == 0) {
        return 0;
    }
    // Ranks count from 0: of 100 samples the 99th percentile has rank 98. The walk stops where the
    // running count first exceeds it, or at the last bucket.
    const auto rank = static_cast<std::uint64_t>(fraction * static_cast<double>(m_total - 1));
    std::uint64_t seen = 0;
    int bucket = 0;
    for (; bucket < kBuckets - 1; ++bucket) {
        seen += m_counts[std::size_t(bucket)];
        if (seen > rank) {
            break;
        }
    }
    // The bucket's geometric middle: 973 gives 1.01^972.5 microseconds, about 15.94 ms.
    return kLowest * std::pow(kStep, std::max(0.0, double(bucket) - 0.5));
}

std::string FrameStats::summary() const {
    const double firstFrameMs =
        m_firstFrameAt
            ? std::chrono::duration<double>(*m_firstFrameAt - m_processStart).count() * 1000
            : 0;
    const double firstFrameEpoch =
        m_firstFrameAt
            ? std::chrono::duration<double>(m_firstFrameWallClock.time_since_epoch()).count()
            : 0;
    const double meanOverdraw =
        m_whole.count() == 0 ? 0 : m_overdrawSum / static_cast<double>(m_whole.count());
    return fmt::format("Frame times over {} frames\n  {}\n  {}\n  {}\n  {}\n  {}\n"
                       "Overdraw: mean {:.2f}, median {:.2f}, max {:.2f}\n"
                       "First frame presented {:.1f} ms after the process started "
                       "(at {:.6f} s since the epoch)\n"
                       "Peak resident memory {:.1f} MB\n"
                       "Pictures on the renderer at most {:.1f} MB",
                       m_whole.count(), line("simulation", m_simulation),
                       line("render submission", m_submit), line("presentation", m_present),
                       line("texture uploads", m_upload), line("whole frame", m_whole),
                       meanOverdraw, m_overdraw.percentile(0.5), m_overdrawMax, firstFrameMs,
                       firstFrameEpoch, peakResidentMegabytes(),
                       static_cast<double>(m_pictureBytesMax) / 1e6);
}

double FrameStats::residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    // The kernel gives both figures in pages; the first is read only to reach the second.
    if (!(statm >> pages >> resident)) {
        return 0;
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

double FrameStats::peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6; // kibibytes on Linux
}

} // namespace engine
