/*
 * Feeds invented frames to the frame statistics and checks the summary they produce. The figures
 * are read back out of the summary's text with regular expressions, so its wording and units are
 * part of what is tested. Percentiles are compared with a margin, while the mean and maximum of
 * overdraw must match the exact value.
 */
#include "engine/host/FrameStats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <regex>
#include <string>

using namespace engine;

namespace {

struct Figures {
    double median;
    double p99;
};

// The median and 99th percentile, in milliseconds, the summary gives for one of its lines.
Figures figures(const std::string& summary, const std::string& what) {
    const std::regex pattern(what + R"(: median ([0-9.]+) ms, p99 ([0-9.]+) ms)");
    std::smatch match;
    EXPECT_TRUE(std::regex_search(summary, match, pattern)) << summary;
    // A missing line has already failed the expectation above; the zeros let the test carry on
    // instead of having std::stod throw on empty text.
    return match.empty() ? Figures{0, 0} : Figures{std::stod(match[1]), std::stod(match[2])};
}

TEST(FrameStatsTest, SummarisesEachPartOfTheFrameToWithinHalfAPercent) {
    FrameStats stats(FrameStats::Clock::now());
    // Whole frames of 0.01 to 10 ms, a tenth of each submitting, a fifth uploading and a half
    // presenting.
    for (int i = 1; i <= 1000; ++i) {
        // In seconds, so i steps of 0.01 ms: the thousand frames are spread evenly, with a median
        // near 5 ms and a 99th percentile near 9.9 ms.
        const double whole = i * 10e-6;
        // The order is whole frame, submission, presentation, uploads, then overdraw; the times
        // are in seconds.
        stats.record({whole, whole * 0.1, whole * 0.5, whole * 0.2, 0});
    }
    const std::string summary = stats.summary();
    EXPECT_NE(summary.find("over 1000 frames"), std::string::npos) << summary;
    // Simulation is never recorded. It is what the other parts leave of the whole frame: 1 - 0.5 -
    // 0.1 - 0.2 = 0.2.
    const struct {
        const char* what;
        double share;
    } parts[] = {{"whole frame", 1},
                 {"presentation", 0.5},
                 {"render submission", 0.1},
                 {"texture uploads", 0.2},
                 {"simulation", 0.2}};
    for (const auto& part : parts) {
        const Figures f = figures(summary, part.what);
        // The margin grows with the figure: 0.03 ms for the whole frame's 5 ms, 0.015 ms for
        // presentation's 2.5 ms.
        EXPECT_NEAR(f.median, 5.0 * part.share, 5.0 * part.share * 0.006) << part.what;
        EXPECT_NEAR(f.p99, 9.9 * part.share, 9.9 * part.share * 0.006) << part.what;
    }
}

TEST(FrameStatsTest, SteadyFramesGiveOneFigureAndNoFramesGiveNaught) {
    FrameStats steady(FrameStats::Clock::now());
    for (int i = 0; i < 100000; ++i) {
        steady.record({2e-3, 0, 0, 0, 0});
    }
    const Figures f = figures(steady.summary(), "whole frame");
    EXPECT_NEAR(f.median, 2.0, 0.01);
    EXPECT_EQ(f.median, f.p99);
    // Without frames the line must still be there with plain zeros, since the pattern accepts
    // digits and dots and would not match "nan".
    const Figures none = figures(FrameStats(FrameStats::Clock::now()).summary(), "whole frame");
    EXPECT_EQ(none.median, 0);
    EXPECT_EQ(none.p99, 0);
}

TEST(FrameStatsTest, OverdrawIsSummarisedAsMeanMedianAndMax) {
    FrameStats stats(FrameStats::Clock::now());
    // Nine frames filling the screen 1.5 times over and one filling it 6 times.
    for (int i = 0; i < 9; ++i) {
        stats.record({1e-3, 0, 0, 0, 1.5});
    }
    stats.record({1e-3, 0, 0, 0, 6});
    const std::regex pattern(R"(Overdraw: mean ([0-9.]+), median ([0-9.]+), max ([0-9.]+))");
    const std::string summary = stats.summary();
    std::smatch match;
    ASSERT_TRUE(std::regex_search(summary, match, pattern)) << summary;
    // (9 * 1.5 + 6) / 10 = 1.95. The one heavy frame raises the mean but not the median.
    EXPECT_DOUBLE_EQ(std::stod(match[1]), 1.95);
    EXPECT_NEAR(std::stod(match[2]), 1.5, 0.01);
    EXPECT_DOUBLE_EQ(std::stod(match[3]), 6);
}

TEST(FrameStatsTest, ThePicturesOnTheRendererAreGivenAtTheirMost) {
    FrameStats stats(FrameStats::Clock::now());
    // The largest value stands in the middle, so keeping the first or the last one would not pass.
    for (const std::size_t bytes : {1'000'000u, 5'500'000u, 2'000'000u}) {
        stats.record({1e-3, 0, 0, 0, 1, bytes});
    }
    EXPECT_THAT(stats.summary(), testing::HasSubstr("Pictures on the renderer at most 5.5 MB"));
}

} // namespace
