/*
 * Builds the whole file in memory by appending fields in order, each integer split by shifts, so
 * host byte order never matters.
 */
#include "Wav.h"

#include <string_view>

namespace synth {

namespace {

void put16(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}

// Low half first: 0x11223344 comes out as 44 33 22 11.
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

void putTag(std::vector<unsigned char>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

} // namespace

std::vector<unsigned char> wavBytes(const std::vector<std::int16_t>& samples, int sampleRate,
                                    int channels) {
    // Counts samples across all channels, so the channel count must not be multiplied in again.
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataSize);
    putTag(out, "RIFF");
    // Excludes the tag and this field, 8 of the 44 header bytes: three samples give 42 in a
    // 50-byte file.
    put32(out, 36 + dataSize);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // integer PCM
    put16(out, static_cast<std::uint32_t>(channels));
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataSize);
    for (const std::int16_t s : samples) {
        // Keeps the two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
        put16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

} // namespace synth
