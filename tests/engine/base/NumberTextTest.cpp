/*
 * Checks the reading of numbers from text, where the whole text must be one number or the result
 * is empty. A shared table of real-number cases goes first through numberFrom and then through
 * realFromC, whose results are held against std::from_chars for both double and float. The
 * remaining tests cover the limits of float, infinity and NaN, and integers.
 */
#include "engine/base/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string_view>

using engine::numberFrom;
using engine::realFromC;

namespace {

// An empty value means that the text must be refused.
struct RealCase {
    std::string_view text;
    std::optional<double> value;
};

// Whole texts only, by std::from_chars's rules; none where the text is not one number.
const RealCase kRealCases[] = {
    {"0", 0.0},
    {"-2.5", -2.5},
    {"1.", 1.0},
    {".25", 0.25},
    {"1e3", 1000.0},
    {"6.02E-2", 0.0602},
    {"", std::nullopt},
    {"+1", std::nullopt},
    {" 1", std::nullopt},
    {"\t1", std::nullopt},
    {"1 ", std::nullopt},
    {"1e", std::nullopt},
    {"0x10", std::nullopt},
    {"-0X1p3", std::nullopt},
    {".", std::nullopt},
    {"-", std::nullopt},
    {"--1", std::nullopt},
    {"1,5", std::nullopt},
    {"one", std::nullopt},
    {"1e999", std::nullopt},
};

TEST(NumberTextTest, ARealIsReadFromTheWholeTextOrNotAtAll) {
    for (const RealCase& c : kRealCases) {
        const std::optional<double> read = numberFrom<double>(c.text);
        // Stops the test on a mismatch, so that neither optional is dereferenced below while
        // empty.
        ASSERT_EQ(read.has_value(), c.value.has_value()) << "'" << c.text << "'";
        if (c.value) {
            EXPECT_DOUBLE_EQ(*read, *c.value) << "'" << c.text << "'";
        }
    }
}

// The C library's reading stands in where std::from_chars reads no reals; it must refuse and
// accept exactly what std::from_chars does, to the same value.
TEST(NumberTextTest, TheCLibrarysReadingAgreesWithFromChars) {
    for (const RealCase& c : kRealCases) {
        // These extra texts separate the two widths. The largest float is about 3.4028e38, so
        // 3.4e38 fits and 3.5e38 does not, while a double holds both; 0.1 rounds to a different
        // value in each type.
        for (const std::string_view text :
             {c.text, std::string_view("3.4e38"), std::string_view("3.5e38"),
              std::string_view("-inf"), std::string_view("0.1")}) {
            const std::optional<double> c64 = realFromC<double>(text);
            const std::optional<float> c32 = realFromC<float>(text);
            double d = 0;
            const auto d64 = std::from_chars(text.data(), text.data() + text.size(), d);
            // from_chars reports success even if it stops early: for "1,5" it reads 1 and leaves
            // the pointer at the comma. Checking that it reached the end is what makes this a
            // whole-text reading.
            const bool whole64 = d64.ec == std::errc{} && d64.ptr == text.data() + text.size();
            float f = 0;
            const auto d32 = std::from_chars(text.data(), text.data() + text.size(), f);
            const bool whole32 = d32.ec == std::errc{} && d32.ptr == text.data() + text.size();
            ASSERT_EQ(c64.has_value(), whole64) << "'" << text << "' as a double";
            ASSERT_EQ(c32.has_value(), whole32) << "'" << text << "' as a float";
            if (whole64) {
                // Compared exactly, since both readings must round to the same double.
                EXPECT_EQ(*c64, d) << "'" << text << "'";
            }
            if (whole32) {
                EXPECT_EQ(*c32, f) << "'" << text << "'";
            }
        }
    }
}

TEST(NumberTextTest, AFloatOutOfItsRangeIsRefusedThoughADoubleHoldsIt) {
    // 1e39 lies beyond the largest float, and the answer is a refusal, not infinity.
    EXPECT_FALSE(numberFrom<float>("1e39"));
    EXPECT_FALSE(realFromC<float>("1e39"));
    ASSERT_TRUE(numberFrom<double>("1e39"));
    EXPECT_DOUBLE_EQ(*numberFrom<double>("1e39"), 1e39);
}

TEST(NumberTextTest, InfinityAndNotANumberAreNumbersAsFromCharsReadsThem) {
    ASSERT_TRUE(realFromC<double>("-inf"));
    EXPECT_TRUE(std::isinf(*realFromC<double>("-inf")));
    ASSERT_TRUE(realFromC<float>("nan"));
    // NaN is unequal to itself, so it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(*realFromC<float>("nan")));
}

TEST(NumberTextTest, WholeNumbersKeepTheirTypesRange) {
    EXPECT_EQ(numberFrom<int>("-42"), -42);
    // The largest 64-bit value, 2^64 - 1, is accepted; one more is refused instead of wrapping to
    // 0, and "-1" is refused instead of wrapping to the top.
    EXPECT_EQ(numberFrom<std::uint64_t>("18446744073709551615"),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(numberFrom<std::uint64_t>("18446744073709551616"));
    EXPECT_FALSE(numberFrom<std::uint64_t>("-1"));
    EXPECT_FALSE(numberFrom<int>("2.5"));
    EXPECT_FALSE(numberFrom<int>(""));
    EXPECT_FALSE(numberFrom<int>("7 "));
}

} // namespace
