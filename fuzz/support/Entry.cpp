// The entry points libFuzzer calls (Replay.cpp calls them too).
#include "engine/log/Log.h"
#include "support/Target.h"

#include <cstddef>
#include <cstdlib>

// Once, before the first input. The console would take most of a run's time, and what counts
// is the fuzzer's own report, so the engine's log stays in memory; ORV_FUZZ_LOG=1 shows it,
// to see what a loader says about one input.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    const char* show = std::getenv("ORV_FUZZ_LOG");
    engine::Log::setConsoleEnabled(show != nullptr && std::string_view(show) == "1");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::testOneInput({data, size});
    // The lines an input logged are kept in memory, which libFuzzer's leak check would take for
    // memory the input leaked, and check for at length after every input.
    engine::Log::clearCapture();
    return 0;
}
