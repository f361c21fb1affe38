// Which apps are installed beside this one, by their store package ids ("com.pellora.zoo"),
// as the platform's package manager lists them. The list is read afresh on every call: an app
// may be installed while this one runs.
#pragma once

#include <string>
#include <vector>

namespace engine::platform {

class InstalledPackages {
public:
    virtual ~InstalledPackages() = default;
    virtual std::vector<std::string> list() const = 0;
};

} // namespace engine::platform
