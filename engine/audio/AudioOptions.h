// How a run makes its sound: through the sound device, or mixed by the engine in step with
// the frames (tests and headless runs), and whether that mix is also written to a file.
#pragma once

#include <filesystem>

namespace engine {

struct AudioOptions {
    enum class Output {
        // The sound device when there is one; the in-step mix otherwise.
        Device,
        // The in-step mix only: reproducible, and what tests listen to.
        Loopback
    };

    Output output = Output::Loopback;
    // A WAV file that receives the in-step mix; empty writes none. Asking for one means the
    // in-step mix, since what a device plays cannot be read back.
    std::filesystem::path recordTo;
};

} // namespace engine
