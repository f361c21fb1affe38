// The run's own measurement of where its frames' time goes: each frame split into the
// simulation (everything before drawing), the render submission (issuing the draws), the
// presentation (headless, the software rasteriser finishing the picture, which a phone's GPU
// does on its own) and the texture uploads, summarised as median and 99th percentile, with
// the frames' overdraw, the time to the first presented frame and the peak resident memory.
// docs/render.md says what each figure means.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameStats(Clock::time_point processStart) : m_processStart(processStart) {}

    struct Frame {
        double seconds = 0; // the whole frame
        double submitSeconds = 0;
        double presentSeconds = 0;
        double uploadSeconds = 0;
        double overdraw = 0;          // pixels filled over screen pixels
        std::size_t pictureBytes = 0; // the textures on the renderer
    };

    void record(const Frame& frame);
    std::string summary() const;

    // Resident memory now and at its peak, in megabytes (Linux; 0 where unknown).
    static double residentMegabytes();
    static double peakResidentMegabytes();

private:
    // Durations in buckets 1% wide from a microsecond up: a run of any length summarised in
    // fixed memory (a measurement must not grow the memory it reports), to within half a
    // percent.
    class Histogram {
    public:
        void add(double seconds);
        // The duration below which `fraction` of those added lie; 0 when there are none.
        double percentile(double fraction) const;
        std::uint64_t count() const { return m_total; }

    private:
        static constexpr double kLowest = 1e-6;
        static constexpr double kStep = 1.01;
        static constexpr int kBuckets = 1700; // up to about 20 s
        std::array<std::uint32_t, kBuckets> m_counts{};
        std::uint64_t m_total = 0;
    };

    Clock::time_point m_processStart;
    std::size_t m_pictureBytesMax = 0;
    std::optional<Clock::time_point> m_firstFrameAt;
    // The same moment on the wall clock, which a script that started the process can compare.
    std::chrono::system_clock::time_point m_firstFrameWallClock;
    Histogram m_simulation;
    Histogram m_submit;
    Histogram m_present;
    Histogram m_upload;
    Histogram m_whole;
    // A ratio, not seconds: the buckets serve it as well, from a millionth up.
    Histogram m_overdraw;
    double m_overdrawSum = 0;
    double m_overdrawMax = 0;
};

} // namespace engine
