// The page's data folder: "/data", the browser's storage for this page (IndexedDB, through
// Emscripten's IDBFS). The page reads it in before the program starts (DataFolder.js); after a
// frame that wrote anything in it (the stored preferences, the event file, cached icons) it is
// written back, one copy at a time, so what a frame wrote outlives a page closed after it.
#pragma once

#include "engine/platform/DataFolder.h"
#include "engine/platform/FolderFingerprint.h"

namespace engine::platform {

class WebDataFolder final : public DataFolder {
public:
    WebDataFolder();
    std::filesystem::path path() const override { return "/data"; }
    void endFrame() override;

private:
    FolderFingerprint m_kept;
};

} // namespace engine::platform
