// The loop of a run's frames: `frame` until it answers false, then `finished`, once.
//
// On the desktop a paced loop holds each frame to at least `period` (vsync usually holds it
// already; this covers displays without it). In the browser the loop waits for the page's
// next animation frame after each frame instead (Asyncify), so the page stays responsive and
// the browser paces it. Either way the call returns after `finished`.
#pragma once

#include <chrono>
#include <functional>

namespace engine {

void runFrameLoop(const std::function<bool()>& frame, bool paced,
                  std::chrono::duration<double> period, const std::function<void()>& finished);

} // namespace engine
