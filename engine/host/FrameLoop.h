// The loop of a run's frames: `frame` until it answers false, then `finished`, once.
//
// On the desktop the loop is here and the call returns after `finished`; a paced loop holds
// each frame to at least `period` (vsync usually holds it already; this covers displays
// without it). In the browser the page's animation frames drive it, one frame each, so the
// page stays responsive and the browser paces it: the call never returns (what the caller
// holds on its stack stays as it is for the frames to use), and the page's run ends with
// `finished`.
#pragma once

#include <chrono>
#include <functional>

namespace engine {

void runFrameLoop(const std::function<bool()>& frame, bool paced,
                  std::chrono::duration<double> period, const std::function<void()>& finished);

} // namespace engine
