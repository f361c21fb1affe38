// What the decoding worker hands the frame thread: pictures ready to upload and pieces of
// sound ready to queue, each placed on the clip's timeline. A looping clip's timeline runs on
// through every pass, so times only ever grow.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::video {

struct VideoFrame {
    // Seconds on the timeline at which the picture is due.
    double time = 0;
    int width = 0;
    int height = 0;
    // RGBA, rows from the top, width × 4 bytes each.
    std::vector<std::uint8_t> rgba;
};

struct AudioChunk {
    // Seconds on the timeline at which its first sample is due.
    double time = 0;
    // Interleaved stereo at the audio system's frequency.
    std::vector<std::int16_t> samples;
};

} // namespace engine::video
