#include "engine/host/FrameLoop.h"

#include <thread>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)
namespace {

// Hands the page back to the browser until its next animation frame; Asyncify keeps the
// program's stack as it is meanwhile.
EM_ASYNC_JS(void, nextAnimationFrame, (),
            { await new Promise(function(resolve) { requestAnimationFrame(resolve); }); });

} // namespace

// A loop as on the desktop, paced by the browser. emscripten_set_main_loop's simulated endless
// loop keeps no stack once the engine's C++ exceptions are on: each frame that unwinds through
// restores the stack pointer, so what the caller holds would be overwritten.
void runFrameLoop(const std::function<bool()>& frame, bool, std::chrono::duration<double>,
                  const std::function<void()>& finished) {
    while (frame()) {
        nextAnimationFrame();
    }
    finished();
}
#else
void runFrameLoop(const std::function<bool()>& frame, bool paced,
                  std::chrono::duration<double> period, const std::function<void()>& finished) {
    using Clock = std::chrono::steady_clock;
    for (auto began = Clock::now(); frame(); began = Clock::now()) {
        if (paced) {
            std::this_thread::sleep_until(began +
                                          std::chrono::duration_cast<Clock::duration>(period));
        }
    }
    finished();
}
#endif

} // namespace engine
