#include "engine/platform/web/WebUrlOpener.h"

#include "engine/log/Log.h"

#include <emscripten/em_asm.h>

namespace engine::platform {

UrlOpener::Outcome WebUrlOpener::openWithSystem(const std::string& url) {
    // The page's window is the main thread's: a worker's call waits for it there. window.open
    // throws only when the page may not open one; with noopener it returns no window at all.
    const int opened = MAIN_THREAD_EM_ASM_INT(
        {
            try {
                window.open(UTF8ToString($0), "_blank", "noopener");
                return 1;
            } catch (error) {
                console.error("window.open: " + error);
                return 0;
            }
        },
        url.c_str());
    if (opened == 0) {
        Log::error("Could not open '{}': the browser refused a new tab", url);
        return Outcome::Failed;
    }
    Log::info("Opened '{}'", url);
    return Outcome::Opened;
}

} // namespace engine::platform
