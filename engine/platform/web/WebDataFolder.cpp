/*
 * Fingerprints the folder at the end of a frame and asks the page to save only when it differs
 * from the last one kept.
 */
#include "engine/platform/web/WebDataFolder.h"

#include <emscripten/em_asm.h>

namespace engine::platform {

WebDataFolder::WebDataFolder() : m_kept(fingerprintOf(path())) {}

void WebDataFolder::endFrame() {
    FolderFingerprint now = fingerprintOf(path());
    if (now == m_kept) {
        return;
    }
    m_kept = std::move(now);
    MAIN_THREAD_ASYNC_EM_ASM({ Module.orvKeepData(); });
}

} // namespace engine::platform
