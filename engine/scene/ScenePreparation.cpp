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

// The skeletons the scene names, each with its atlas's picture.
std::map<std::string, std::string> skeletonsOf(const json& document, const Resources& resources) {
    std::set<std::string> named;
    collectNamed(document, resources, kSkeletons, named);
    std::map<std::string, std::string> skeletons;
    for (const std::string& skeleton : named) {
        if (std::optional<std::string> atlas = SkeletonReader::atlasImageOf(resources, skeleton)) {
            if (resources.contains(*atlas, kImages)) {
                skeletons.emplace(skeleton, std::move(*atlas));
            }
        }
    }
    return skeletons;
}

// The pictures the scene's components will load: those it names and its skeletons' atlases,
// the biggest pictures of all.
std::vector<std::string> picturesOf(const json& document, const Resources& resources,
                                    const std::map<std::string, std::string>& skeletons) {
    std::set<std::string> found;
    collectNamed(document, resources, kImages, found);
    for (const auto& [skeleton, atlas] : skeletons) {
        found.insert(atlas);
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
    m_resources->adopt<SkeletonData>(made.skeletons, std::move(made.skeletonData));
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
        const std::map<std::string, std::string> skeletons = skeletonsOf(*document, resources);
        made.pictures = resources.uncached<Texture>(picturesOf(*document, resources, skeletons));
        made.sounds = resources.uncached<AudioClip>(namedIn(*document, resources, kSounds));
        // Side by side: a scene's few big pictures would otherwise leave most threads idle
        // while its sounds wait their turn.
        const std::size_t pictures = made.pictures.size();
        made.textures.resize(pictures);
        made.clips.resize(made.sounds.size());
        Resources::onThreads(pictures + made.sounds.size(), [&](std::size_t i) {
            if (i < pictures) {
                made.textures[i] = Texture::loadAsset(resources, made.pictures[i]);
            } else {
                made.clips[i - pictures] =
                    AudioClip::loadAsset(resources, made.sounds[i - pictures]);
            }
        });
        readSkeletons(made, skeletons, resources);
    }
    return made;
}

void ScenePreparation::readSkeletons(Made& made,
                                     const std::map<std::string, std::string>& skeletons,
                                     Resources& resources) {
    // Those whose atlas was decoded here: the cache, where any other is, is the frame thread's.
    std::map<std::string, std::shared_ptr<const Texture>> atlases;
    for (std::size_t i = 0; i < made.pictures.size(); ++i) {
        if (made.textures[i]) {
            atlases.emplace(made.pictures[i], made.textures[i]);
        }
    }
    std::vector<std::string> wanted;
    for (const auto& [skeleton, atlas] : skeletons) {
        if (atlases.contains(atlas)) {
            wanted.push_back(skeleton);
        }
    }
    made.skeletons = resources.uncached<SkeletonData>(wanted);
    // A skeleton file is a scene's biggest text: they are read side by side.
    made.skeletonData.resize(made.skeletons.size());
    Resources::onThreads(made.skeletons.size(), [&](std::size_t i) {
        made.skeletonData[i] =
            SkeletonReader(resources, made.skeletons[i], [&atlases](const std::string& image) {
                const auto found = atlases.find(image);
                return found == atlases.end() ? nullptr : found->second;
            }).read();
    });
}

} // namespace engine
