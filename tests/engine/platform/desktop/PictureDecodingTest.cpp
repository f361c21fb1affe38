/*
 * Feeds whole, cut-short and foreign byte strings to decodePicture() and checks that it gives
 * either RGBA pixels of the expected size or an error saying why not. The PNG is read from the
 * test resources, while the JPEGs are encoded on the spot. Every row goes through the same test,
 * which takes the refusal path when the expected width is 0.
 */
#include "engine/platform/desktop/PictureDecoding.h"

#include <fstream>
#include <gmock/gmock.h>
#include <sstream>
#include <turbojpeg.h>

using namespace engine::platform;

namespace {

std::string quadPng() {
    std::ifstream in(ORV_TEST_RESOURCES "/services/cat-quad.png", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A grey JPEG of the given size, made here so the test needs no binary fixture of its own.
std::string jpeg(int width, int height) {
    const std::vector<unsigned char> pixels(std::size_t(width) * height * 3, 128);
    tjhandle encoder = tjInitCompress();
    // A null buffer with size 0 makes TurboJPEG allocate the output itself, so it must be released
    // with tjFree, and only after the bytes have been copied into the string.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // The 0 after the width is the row pitch and means tightly packed rows of width × 3 bytes,
    // which is how the pixels were laid out.
    tjCompress2(encoder, pixels.data(), width, 0, height, TJPF_RGB, &out, &size, TJSAMP_444, 90, 0);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    tjFree(out);
    tjDestroy(encoder);
    return bytes;
}

struct DecodeCase {
    std::string name;
    std::string bytes;
    int maxSide;
    int width; // 0: refused
    int height;
    std::string error;
};

class PictureDecodingTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(PictureDecodingTest, DecodesWithinTheBoundOrSaysWhy) {
    const DecodeCase& c = GetParam();
    const DecodedPicture decoded = decodePicture(c.bytes, c.maxSide);
    // A refused picture leaves nothing to dereference, so this path ends before the size checks.
    if (c.width == 0) {
        EXPECT_FALSE(decoded.picture);
        EXPECT_THAT(decoded.error, testing::HasSubstr(c.error));
        return;
    }
    ASSERT_TRUE(decoded.picture) << decoded.error;
    EXPECT_EQ(decoded.picture->width, c.width);
    EXPECT_EQ(decoded.picture->height, c.height);
    // Four bytes a pixel with no padding between rows: the 4x2 PNG gives 32 bytes.
    EXPECT_EQ(decoded.picture->rgba.size(), std::size_t(c.width) * c.height * 4);
}

// The bound is inclusive and holds for either side: a 4-pixel-wide PNG passes at 4 and fails at 3,
// and a 10x30 JPEG fails at 20 by its height. The cut-short rows keep the start of the file, so
// the error still names the format.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureDecodingTest,
    testing::Values(
        DecodeCase{"png", quadPng(), 4, 4, 2, ""},
        DecodeCase{"png_too_wide", quadPng(), 3, 0, 0, "the picture is 4x2, beyond the 3 pixels"},
        DecodeCase{"png_cut_short", quadPng().substr(0, 40), 64, 0, 0, "PNG"},
        DecodeCase{"jpeg", jpeg(20, 10), 20, 20, 10, ""},
        DecodeCase{"jpeg_too_tall", jpeg(10, 30), 20, 0, 0, "the picture is 10x30, beyond"},
        DecodeCase{"jpeg_cut_short", jpeg(20, 10).substr(0, 30), 64, 0, 0, "JPEG"},
        DecodeCase{"text", "this is not a picture", 64, 0, 0, "neither a PNG nor a JPEG"},
        DecodeCase{"empty", "", 64, 0, 0, "neither a PNG nor a JPEG"}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

} // namespace
