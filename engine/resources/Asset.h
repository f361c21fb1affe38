// The base of assets loaded from built-in resources (sprites, clips, skeleton data): each
// remembers the resource path it came from, which scene copies and diagnostics report.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& resourcePath() const { return m_resourcePath; }
    void setResourcePath(std::string path) { m_resourcePath = std::move(path); }

private:
    std::string m_resourcePath;
};

// A scene field holding an asset.
template <class T> using AssetRef = std::shared_ptr<const T>;

} // namespace engine
