#include "engine/scene/ScenePreparation.h"

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonReader.h"

#include <array>
#include <chrono>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <utility>

namespace engine {

using json = nlohmann::json;

namespace {

constexpr std::array<std::string_view, 1> kImages{".png"};
constexpr std::array<std::string_view, 2> kSounds{".wav", ".ogg"};
constexpr std::array<std::string_view, 1> kSkeletons{".json"};

void collectNamed(const json& node, const Resources& resources,
                  std::span<const std::string_view> extensions, std::set<std::string>& found) {
    if (node.is_structured()) {
        for (const json& child : node) {
            collectNamed(child, resources, extensions, found);
        }
    } else if (node.is_string()) {
        const std::string& text = node.get_ref<const std::string&>();
        // Any other text (names, tags, colours) names nothing, without a word: a path the
        // resources would refuse is for the field that really loads it to report.
        if (resources.contains(text, extensions)) {
            found.insert(text);
        }
    }
}

// Every string in a scene file that names a resource of these kinds: the pictures and sounds its
// components will load.
std::vector<std::string> namedIn(const json& document, const Resources& resources,
                                 std::span<const std::string_view> extensions) {
    std::set<std::string> found;
    collectNamed(document, resources, extensions, found);
    return std::vector<std::string>(found.begin(), found.end());
}

// The pictures the scene's components will load: those it names and its skeletons' atlases,
// the biggest pictures of all.
std::vector<std::string> picturesOf(const json& document, const Resources& resources) {
    std::set<std::string> found;
    collectNamed(document, resources, kImages, found);
    std::set<std::string> skeletons;
    collectNamed(document, resources, kSkeletons, skeletons);
    for (const std::string& skeleton : skeletons) {
        if (std::optional<std::string> atlas = SkeletonReader::atlasImageOf(resources, skeleton)) {
            if (resources.contains(*atlas, kImages)) {
                found.insert(std::move(*atlas));
            }
        }
    }
    return std::vector<std::string>(found.begin(), found.end());
}

} // namespace

ScenePreparation ScenePreparation::begin(const SceneInfo& scene, Resources& resources) {
    return ScenePreparation(scene, resources, std::launch::async);
}

ScenePreparation ScenePreparation::deferred(const SceneInfo& scene, Resources& resources) {
    return ScenePreparation(scene, resources, std::launch::deferred);
}

ScenePreparation::ScenePreparation(const SceneInfo& scene, Resources& resources, std::launch policy)
    : m_scene(scene), m_resources(&resources),
      m_made(std::async(policy, [scene, &resources] { return prepare(scene, resources); })) {}

bool ScenePreparation::ready() const {
    return m_made.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

SceneFile::Parsed ScenePreparation::take() {
    Made made = m_made.get();
    m_resources->adopt<Texture>(made.pictures, std::move(made.textures));
    m_resources->adopt<AudioClip>(made.sounds, std::move(made.clips));
    return std::move(made.parsed);
}

ScenePreparation::Made ScenePreparation::prepare(const SceneInfo& scene, Resources& resources) {
    Made made;
    const auto text = resources.loadText(scene.file);
    if (!text) {
        made.parsed = SceneFile::Refused{
            fmt::format("Scene file '{}' of scene '{}': {}", scene.file, scene.name, text.error())};
        return made;
    }
    made.parsed = SceneFile::parse(*text, scene.file);
    if (const auto* document = std::get_if<json>(&made.parsed)) {
        made.pictures = resources.uncached<Texture>(picturesOf(*document, resources));
        made.textures = resources.makeAll<Texture>(made.pictures);
        made.sounds = resources.uncached<AudioClip>(namedIn(*document, resources, kSounds));
        made.clips = resources.makeAll<AudioClip>(made.sounds);
    }
    return made;
}

} // namespace engine
