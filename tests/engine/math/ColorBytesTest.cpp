#include "engine/math/Math.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(ColorBytesTest, ChannelsRoundToTheNearestStepAndStayInRange) {
    EXPECT_EQ(toRgba8({0.5f, 0.499f, -0.25f, 1.5f}), (Rgba8{128, 127, 0, 255}));
}

// A picture read in and written out again keeps every byte it had.
TEST(ColorBytesTest, EveryByteComesBackThroughAColour) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        const Rgba8 bytes{b, b, b, b};
        ASSERT_EQ(toRgba8(toColor(bytes)), bytes) << byte;
    }
}

} // namespace
