// Skeleton files written into a fresh folder for one test, read back through Resources, so
// that tests exercise the real loading path. A small atlas comes with them: regions
// "square" (10 × 10 px) and "wide" (20 × 10 px) on a 40 × 20 image.
#pragma once

#include "engine/render/Image.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonData.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace testing_support {

class SkeletonFiles {
public:
    SkeletonFiles()
        : m_folder(std::filesystem::temp_directory_path() /
                   ("orv-skeleton-" + std::to_string(getpid()) + "-" + std::to_string(s_count++))) {
        std::filesystem::create_directories(m_folder);
        engine::Image(40, 20, std::vector<engine::Rgba8>(40 * 20, {255, 255, 255, 255}))
            .savePng(m_folder / "atlas.png");
        write("atlas.json", R"({"image": "atlas", "width": 40, "height": 20, "regions": {
            "square": {"x": 0, "y": 0, "width": 10, "height": 10},
            "wide": {"x": 10, "y": 0, "width": 20, "height": 10}}})");
    }
    ~SkeletonFiles() { std::filesystem::remove_all(m_folder); }
    SkeletonFiles(const SkeletonFiles&) = delete;
    SkeletonFiles& operator=(const SkeletonFiles&) = delete;

    void write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((m_folder / name).parent_path());
        std::ofstream(m_folder / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(m_folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Writes `document` as NAME.json and loads it; null when it is refused.
    std::shared_ptr<const engine::SkeletonData> load(const nlohmann::json& document,
                                                     const std::string& name = "skeleton") {
        write(name + ".json", document.dump());
        return m_resources.load<engine::SkeletonData>(name);
    }

    engine::Resources& resources() { return m_resources; }

private:
    static inline std::atomic<int> s_count{0};
    std::filesystem::path m_folder;
    engine::Resources m_resources{m_folder};
};

// One bone, one slot showing "square" at 1 pixel per unit, and no animations.
inline nlohmann::json minimalSkeleton() {
    return nlohmann::json::parse(R"({
        "atlas": "atlas", "pixelsPerUnit": 1,
        "bones": [{"name": "root"}],
        "slots": [{"name": "main", "bone": "root", "attachment": "square"}],
        "skins": {"default": {"main": {"square": {}}}}
    })");
}

} // namespace testing_support
