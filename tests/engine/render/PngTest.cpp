/*
 * Checks that PNG encoding and decoding give back the same pixels, and that bad input ends in an
 * error text rather than in pixels. Images made here in memory cover the round trip, decoding into
 * the caller's memory and the size limits. Damaged files from the test resources go through one
 * parameterised test that expects the same refusal from each.
 */
#include "engine/render/Png.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;
using testing::HasSubstr;

namespace {

// A file that cannot be opened gives an empty vector, not a failure, so the caller has to check
// for that.
std::vector<std::uint8_t> fixture(const std::string& name) {
    std::ifstream in(std::string(ORV_TEST_RESOURCES) + "/render/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PngTest, PixelsComeBackAsTheyWereWritten) {
    std::vector<Rgba8> pixels;
    // Every pixel differs, and the odd ones are partly transparent: pixel 1 is {17, 254, 3, 9}.
    // Colour scaled by alpha on the way would not come back equal.
    for (int i = 0; i < 3 * 5; ++i) {
        pixels.push_back({std::uint8_t(i * 17), std::uint8_t(255 - i), std::uint8_t(i * 3),
                          std::uint8_t(i % 2 == 0 ? 255 : i * 9)});
    }
    const EncodedPng encoded = encodePng(3, 5, pixels);
    ASSERT_TRUE(encoded.ok()) << encoded.error;
    const DecodedPng decoded = decodePng(encoded.bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.height, 5);
    EXPECT_EQ(decoded.pixels, pixels);
}

// Straight into the caller's memory, asked for once the size is known; without room there
// is no decode.
TEST(PngTest, DecodesIntoTheRoomTheCallerGives) {
    const std::vector<Rgba8> pixels{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    const EncodedPng encoded = encodePng(3, 1, pixels);
    std::vector<Rgba8> room;
    const std::string error = decodePngInto(encoded.bytes, [&](int width, int height) {
        // The resize has to come before data() is taken, since it may move the storage. Each Rgba8
        // gives room for four bytes.
        room.resize(std::size_t(width) * std::size_t(height));
        return reinterpret_cast<std::uint8_t*>(room.data());
    });
    EXPECT_EQ(error, "");
    EXPECT_EQ(room, pixels);
    // A null pointer from the callback means that there is no room, and it is reported as an error
    // with the size asked for.
    EXPECT_THAT(decodePngInto(encoded.bytes, [](int, int) { return nullptr; }),
                HasSubstr("no room for 3x1 pixels"));
    bool asked = false;
    // Twenty bytes hold the 8-byte signature, the header chunk's length and type, and the width,
    // but not yet the height.
    const std::vector<std::uint8_t> truncated(encoded.bytes.begin(), encoded.bytes.begin() + 20);
    EXPECT_FALSE(decodePngInto(truncated, [&](int, int) {
                     asked = true;
                     return nullptr;
                 }).empty());
    EXPECT_FALSE(asked) << "a file that is not a PNG asks for no room";
}

TEST(PngTest, PixelsOfTheWrongCountAreNotEncoded) {
    const std::vector<Rgba8> three(3);
    // 2 × 2 needs four pixels, so three are refused rather than read past their end.
    EXPECT_THAT(encodePng(2, 2, three).error, HasSubstr("3 pixels do not make 2x2"));
    EXPECT_FALSE(encodePng(0, 3, three).ok());
}

// Both limits sit one below what the image needs: width 3 against 4, and 63 bytes against 4 × 4 ×
// 4 = 64. The last decode, under the default limits, shows that the file itself is sound.
TEST(PngTest, LimitsBelowTheImageRefuseIt) {
    const EncodedPng encoded = encodePng(4, 4, std::vector<Rgba8>(16));
    PngLimits narrow;
    narrow.maxWidth = 3;
    EXPECT_FALSE(decodePng(encoded.bytes, narrow).ok());
    PngLimits small;
    small.maxPixelBytes = 63;
    EXPECT_THAT(decodePng(encoded.bytes, small).error, HasSubstr("more than"));
    EXPECT_TRUE(decodePng(encoded.bytes).ok());
}

struct Damage {
    std::string name;
    // Relative to the render folder of the test resources.
    std::string file;
};

class DamagedPngTest : public testing::TestWithParam<Damage> {};

// Each is refused, quickly and with a reason, and nothing of it is kept.
TEST_P(DamagedPngTest, IsRefusedWithAReason) {
    const std::vector<std::uint8_t> bytes = fixture(GetParam().file);
    // Without this a missing fixture would pass, because empty input is no PNG either.
    ASSERT_FALSE(bytes.empty());
    const DecodedPng decoded = decodePng(bytes);
    EXPECT_FALSE(decoded.ok());
    EXPECT_FALSE(decoded.error.empty());
    EXPECT_TRUE(decoded.pixels.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedPngTest,
                         testing::Values(
                             // Debian's libpng through SDL_image loops for ever on this one.
                             Damage{"TruncatedTextChunk", "damaged/truncated-chunk.png"},
                             Damage{"WiderThanTheLimit", "damaged/too-wide.png"},
                             Damage{"ChunkLongerThanTheLimit", "damaged/huge-chunk.png"},
                             // A header alone that asks for 250 MB of pixels.
                             Damage{"TooShortForItsSize", "damaged/header-only-huge.png"},
                             Damage{"WrongChecksum", "damaged/bad-crc.png"},
                             Damage{"BrokenPixelData", "damaged/broken-pixels.png"},
                             Damage{"ABitmapUnderAPngName", "damaged/bitmap.png"},
                             Damage{"NotAnImageAtAll", "notanimage.png"}),
                         [](const testing::TestParamInfo<Damage>& info) {
                             // The name becomes part of the test name, so it must be unique within
                             // the suite.
                             return info.param.name;
                         });

} // namespace
