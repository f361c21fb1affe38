// 16-bit PCM WAV files, written byte by byte so the output is the same on any host.
#pragma once

#include <cstdint>
#include <vector>

namespace synth {

// A canonical 44-byte header and the samples, little-endian, with no metadata chunks that
// could carry a date or a tool version.
std::vector<unsigned char> wavBytes(const std::vector<std::int16_t>& samples, int sampleRate,
                                    int channels = 1);

} // namespace synth
