// Where the app keeps what must outlive a run (stored preferences): a folder of its own that
// the platform gives it.
#pragma once

#include <filesystem>

namespace engine::platform {

class DataFolder {
public:
    virtual ~DataFolder() = default;
    // Empty when the run keeps nothing.
    virtual std::filesystem::path path() const = 0;
};

} // namespace engine::platform
