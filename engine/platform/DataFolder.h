// Where the app keeps what must outlive a run (stored preferences, cached icons): a folder of
// its own that the platform gives it.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::platform {

class DataFolder {
public:
    virtual ~DataFolder() = default;
    // Empty when the run keeps nothing.
    virtual std::filesystem::path path() const = 0;
    // The host's, after every frame: what the frame wrote is made to last, where the files
    // do not last on their own (the browser's, kept in its storage only when copied there).
    virtual void endFrame() {}

    // The file of that name directly in the folder. Names may come from outside (a package id
    // of a remote value), so one that could reach elsewhere (empty, ".", "..", a separator, a
    // NUL) is refused and logged; none as well when the run keeps nothing.
    std::optional<std::filesystem::path> fileNamed(std::string_view name) const;
};

} // namespace engine::platform
