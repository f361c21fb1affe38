#include "engine/platform/web/WebVibrator.h"

#include "engine/platform/BrowserVibration.h"

#include <emscripten/em_asm.h>

namespace engine::platform {

// The page's timer and navigator are the main thread's: a worker's call waits for it there.
WebVibrator::WebVibrator()
    : m_hasVibrator(MAIN_THREAD_EM_ASM_INT({ return typeof navigator.vibrate == "function"; }) !=
                    0) {}

WebVibrator::~WebVibrator() {
    if (m_played) {
        stop();
    }
}

bool WebVibrator::play(const Pattern& pattern, int repeat) {
    if (!m_hasVibrator) {
        return false;
    }
    const BrowserVibration vibration = browserVibration(pattern, repeat);
    m_played = true;
    // The code is a macro's argument, so it keeps to what the C preprocessor passes whole: no
    // arrow functions.
    MAIN_THREAD_EM_ASM(
        {
            function part(at, count) {
                return Array.from(HEAP32.subarray(at >> 2, (at >> 2) + count));
            }
            function lasting(entries) {
                return entries.reduce(
                    function(sum, entry) { return sum + entry; }, 0);
            }
            const once = part($0, $1);
            const loop = part($2, $3);
            clearTimeout(Module.orvVibrationTimer);
            navigator.vibrate(once);
            if (loop.length > 0) {
                function again() {
                    navigator.vibrate(loop);
                    Module.orvVibrationTimer = setTimeout(again, lasting(loop));
                }
                Module.orvVibrationTimer = setTimeout(again, lasting(once));
            }
        },
        vibration.once.data(), int(vibration.once.size()), vibration.loop.data(),
        int(vibration.loop.size()));
    return true;
}

void WebVibrator::stop() {
    if (m_hasVibrator) {
        MAIN_THREAD_EM_ASM({
            clearTimeout(Module.orvVibrationTimer);
            navigator.vibrate(0);
        });
    }
}

} // namespace engine::platform
