#include "engine/host/FrameLoop.h"

#include <thread>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)
namespace {

struct PageLoop {
    const std::function<bool()>& frame;
    const std::function<void()>& finished;
};

void pageFrame(void* loop) {
    const PageLoop& page = *static_cast<PageLoop*>(loop);
    if (!page.frame()) {
        emscripten_cancel_main_loop();
        page.finished();
    }
}

} // namespace

void runFrameLoop(const std::function<bool()>& frame, bool, std::chrono::duration<double>,
                  const std::function<void()>& finished) {
    PageLoop loop{frame, finished};
    // 0 frames a second: the browser's animation frames. Simulating an endless loop leaves
    // this stack as it is, for the frames.
    emscripten_set_main_loop_arg(pageFrame, &loop, 0, 1);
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
