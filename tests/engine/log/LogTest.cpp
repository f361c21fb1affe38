/*
 * Writes lines to the log and reads them back from the capture it keeps in memory. The log is
 * shared by the whole process, so each test notes the next sequence number first and reads only
 * from there, and it turns the console back on when its lines are written.
 */
#include "engine/log/Log.h"

#include <gmock/gmock.h>

using engine::Log;
using engine::LogLevel;

namespace {

TEST(LogTest, TheCaptureKeepsEachLineWithItsLevelInOrder) {
    Log::setConsoleEnabled(false);
    const auto from = Log::nextSequence();
    Log::info("loaded {} objects", 3);
    Log::warning("slow frame");
    Log::error("missing '{}'", "plop");
    Log::setConsoleEnabled(true);

    const auto lines = Log::linesSince(from);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "loaded 3 objects");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[2].text, "missing 'plop'");
    EXPECT_EQ(lines[2].sequence, lines[0].sequence + 2);
    EXPECT_TRUE(Log::linesSince(Log::nextSequence()).empty());
}

TEST(LogTest, TheCaptureDropsTheOldestLinesOnly) {
    Log::setConsoleEnabled(false);
    const auto from = Log::nextSequence();
    for (int i = 0; i < 25000; ++i) {
        Log::info("line {}", i);
    }
    Log::setConsoleEnabled(true);
    const auto lines = Log::linesSince(from);
    ASSERT_FALSE(lines.empty());
    EXPECT_LT(lines.size(), 25000u) << "a long run does not grow the capture without bound";
    EXPECT_EQ(lines.back().text, "line 24999");
    // Sequence numbers rise by one per line, so this holds only when no line between the first and
    // the last is gone.
    EXPECT_EQ(lines.back().sequence - lines.front().sequence + 1, lines.size())
        << "what is kept has no gaps";
}

} // namespace
