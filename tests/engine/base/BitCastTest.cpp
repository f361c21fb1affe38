/*
 * Checks that bitCast carries a value's bits over unchanged between floating-point and unsigned
 * types, at run time and in constant expressions. A memcpy of the same float serves as the
 * reference.
 */
#include "engine/base/BitCast.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

using engine::bitCast;

namespace {

std::uint32_t copiedBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(BitCastTest, AFloatsBitsAreTheOnesItIsStoredIn) {
    // The bits are compared, not the floats: NaN is unequal to itself, and -0.0f equals 0.0f
    // although their sign bits differ.
    for (const float value :
         {0.0f, -0.0f, 1.0f, -2.5f, std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(bitCast<std::uint32_t>(value), copiedBits(value)) << value;
    }
}

TEST(BitCastTest, BitsReadBackAsTheSameValue) {
    EXPECT_EQ(bitCast<float>(bitCast<std::uint32_t>(-3.75f)), -3.75f);
    EXPECT_EQ(bitCast<double>(std::uint64_t{0x3ff0000000000000}), 1.0);
    static_assert(bitCast<std::uint32_t>(1.0f) == 0x3f800000u, "usable in constant expressions");
}

} // namespace
