/*
 * Converts a vibration pattern, which begins with a wait, into the millisecond lists a browser
 * takes, which begin with a buzz. A zero-length buzz is put in front wherever a list would
 * otherwise start with a wait.
 */
#include "engine/platform/BrowserVibration.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::platform::browserVibration;
using engine::platform::Vibrator;
using Ms = std::chrono::milliseconds;

namespace {

struct Case {
    std::string what;
    Vibrator::Pattern pattern;
    // Index in the pattern to loop from, or -1 for none. Odd entries are buzzes, so looping from 1
    // needs no leading zero, while looping from 2 does.
    int repeat;
    std::vector<int> once;
    std::vector<int> loop;
};

TEST(BrowserVibrationTest, APatternStartsWithABuzzAndItsLoopIsInTheSameTerms) {
    const Case cases[] = {
        {"one buzz", {Ms(0), Ms(400)}, -1, {0, 0, 400}, {}},
        {"a wait, then a buzz", {Ms(100), Ms(200)}, -1, {0, 100, 200}, {}},
        {"looping from the start", {Ms(100), Ms(200)}, 0, {0, 100, 200}, {0, 100, 200}},
        {"looping from a buzz",
         {Ms(50), Ms(100), Ms(150), Ms(200)},
         1,
         {0, 50, 100, 150, 200},
         {100, 150, 200}},
        {"looping from a later wait",
         {Ms(50), Ms(100), Ms(150), Ms(200)},
         2,
         {0, 50, 100, 150, 200},
         {0, 150, 200}},
        {"a loop that lasts no time", {Ms(10), Ms(20), Ms(0)}, 2, {0, 10, 20, 0}, {}},
        {"an empty pattern", {}, -1, {0}, {}},
    };
    for (const Case& c : cases) {
        const auto vibration = browserVibration(c.pattern, c.repeat);
        EXPECT_EQ(vibration.once, c.once) << c.what;
        EXPECT_EQ(vibration.loop, c.loop) << c.what;
    }
}

} // namespace
