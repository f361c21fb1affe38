/*
 * Checks the parsers that turn option text into a size, a screenshot request or a frame time. Each
 * has to make sense of the whole text or return an empty optional; nothing is read in part. The
 * size and screenshot cases are tables, and caseName makes their test names from the text under
 * test.
 */
#include "engine/host/HostOptions.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct SizeCase {
    std::string text;
    std::optional<std::pair<int, int>> expected;
};

class ParseSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(ParseSizeTest, Reads) {
    EXPECT_EQ(parseSize(GetParam().text), GetParam().expected);
}

// GoogleTest wants case names that are unique, not empty and free of punctuation. "1280*720"
// becomes "1280_720", so two texts in one table that differ only in punctuation would clash.
std::string caseName(const std::string& text) {
    std::string name;
    for (char c : text) {
        // The cast matters because std::isalnum is undefined for a negative char.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name.empty() ? "empty" : name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseSizeTest,
    testing::Values(SizeCase{"1280x720", std::pair{1280, 720}}, SizeCase{"1x1", std::pair{1, 1}},
                    SizeCase{"0x720", std::nullopt}, SizeCase{"1280x", std::nullopt},
                    SizeCase{"1280*720", std::nullopt}, SizeCase{"-5x10", std::nullopt},
                    SizeCase{"12x10x3", std::nullopt}, SizeCase{"", std::nullopt}),
    [](const testing::TestParamInfo<SizeCase>& info) { return caseName(info.param.text); });

struct ScreenshotCase {
    std::string text;
    std::uint64_t frame; // 0: refused
    std::string file;
};

class ParseScreenshotTest : public testing::TestWithParam<ScreenshotCase> {};

TEST_P(ParseScreenshotTest, Reads) {
    const auto parsed = parseScreenshot(GetParam().text);
    // Zero is free to mark a refusal because a request for frame 0 is itself refused.
    if (GetParam().frame == 0) {
        EXPECT_FALSE(parsed);
        return;
    }
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->frame, GetParam().frame);
    EXPECT_EQ(parsed->file, GetParam().file);
}

// Only the first colon separates: "1:/tmp/a:b.png" is frame 1 with the file "/tmp/a:b.png".
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseScreenshotTest,
    testing::Values(ScreenshotCase{"30:shot.png", 30, "shot.png"},
                    ScreenshotCase{"1:/tmp/a:b.png", 1, "/tmp/a:b.png"},
                    ScreenshotCase{"0:shot.png", 0, ""}, ScreenshotCase{"30:", 0, ""},
                    ScreenshotCase{"shot.png", 0, ""}, ScreenshotCase{"x:shot.png", 0, ""}),
    [](const testing::TestParamInfo<ScreenshotCase>& info) { return caseName(info.param.text); });

TEST(ParseFrameTimeTest, TakesSecondsWithinTheBoundsOnly) {
    EXPECT_EQ(parseFrameTime("0.02"), 0.02);
    // Both bounds are themselves allowed, while 0.0009 and 0.11 just outside them are refused.
    EXPECT_EQ(parseFrameTime("0.001"), HostOptions::kShortestFrameTime);
    EXPECT_EQ(parseFrameTime("0.1"), HostOptions::kLongestFrameTime);
    for (const char* refused :
         {"0", "-0.02", "0.0009", "0.11", "10000", "100000", "1e30", "inf", "nan", "", "0.02s"}) {
        EXPECT_EQ(parseFrameTime(refused), std::nullopt) << refused;
    }
}

} // namespace
