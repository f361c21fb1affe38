// The game's built-in resources: files under one root folder, named by '/'-separated paths
// without extension, read as text or bytes, and loaded once as assets that every user shares.
// Resource paths come from scenes and remote values, so none may lead out of the root.
//
// Thread safety: `find`, `contains`, `loadText` and `loadBytes` only read files and may be called
// from any thread (scene files are parsed and images decoded on workers), and so may `uncached`
// and `makeAll`; `load`, `preload`, `adopt` and what the cache holds belong to the frame
// thread. The cache is locked only so that a worker may ask what it lacks.
#pragma once

#include "engine/resources/Asset.h"
#include "engine/resources/ResourceRead.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Resources {
public:
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& root() const { return m_root; }

    // Tries `path` with each extension in turn. A name that already ends in one of them stands
    // for itself at that turn, and "" stands for a file without extension. An absolute path, an
    // empty one, or one with ".." or a backslash is refused with an error. A resource that is not
    // there is none without a word: whether that is wrong is the caller's call.
    std::optional<std::filesystem::path> find(std::string_view path,
                                              std::span<const std::string_view> extensions) const;
    // Whether `path` names a resource with one of the extensions, without a word for any text:
    // a path that could leave the root names nothing.
    bool contains(std::string_view path, std::span<const std::string_view> extensions) const;

    // .txt, .json, .xml, .csv or .md. Says nothing: a failure carries why, for the caller's
    // own line of error, which names what the resource was for.
    ResourceRead<std::string> loadText(std::string_view path) const;
    // .bytes, .bin, .png, .wav, .ogg, .mp4 or no extension.
    ResourceRead<std::vector<std::uint8_t>> loadBytes(std::string_view path) const;
    // The first `atMost` bytes of it (all of a shorter one): a header, without reading the rest.
    ResourceRead<std::vector<std::uint8_t>> loadBytes(std::string_view path,
                                                      std::size_t atMost) const;

    // Why the root cannot serve resources (it is missing, not a folder or unreadable), or
    // nothing when it can.
    std::optional<std::string> rootProblem() const;

    // The asset of type T at `path`, made once by `static std::shared_ptr<T> T::loadAsset(
    // Resources&, std::string_view path)` and shared from then on. loadAsset returns null having
    // logged why; failures are not kept, so a resource added later is found.
    template <class T> std::shared_ptr<const T> load(std::string_view path) {
        if (std::shared_ptr<const void> asset = findCached(typeid(T), path)) {
            return std::static_pointer_cast<const T>(asset);
        }
        std::shared_ptr<T> asset = T::loadAsset(*this, path);
        if (!asset) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Asset, T>) {
            asset->setResourcePath(std::string(path));
        }
        remember(typeid(T), path, asset);
        return asset;
    }

    // Makes the assets of type T at `paths` that are not cached yet, several at once on their
    // own threads, and caches them, so that later loads find them. For types whose loadAsset
    // reads only files (Texture's decodes an image): it must not load other assets.
    template <class T> void preload(std::span<const std::string> paths) {
        const std::vector<std::string> missing = uncached<T>(paths);
        adopt<T>(missing, makeAll<T>(missing));
    }

    // The preload's three steps, for a worker that decodes ahead of the frame that needs the
    // assets. `paths` that the cache lacks; any thread.
    template <class T> std::vector<std::string> uncached(std::span<const std::string> paths) const {
        std::vector<std::string> missing;
        for (const std::string& path : paths) {
            if (!isCached(typeid(T), path)) {
                missing.push_back(path);
            }
        }
        return missing;
    }
    // The assets of `paths`, made several at once on their own threads, none for a failure;
    // any thread. Only the frame thread may let go of them: a texture may be on its way to the
    // renderer.
    template <class T> std::vector<std::shared_ptr<T>> makeAll(std::span<const std::string> paths) {
        std::vector<std::shared_ptr<T>> made(paths.size());
        onThreads(paths.size(), [&](std::size_t i) { made[i] = T::loadAsset(*this, paths[i]); });
        return made;
    }
    // Caches what `makeAll` made of `paths`; an asset cached meanwhile keeps its place, so that
    // every user shares one. Frame thread.
    template <class T>
    void adopt(std::span<const std::string> paths, std::vector<std::shared_ptr<T>> made) {
        for (std::size_t i = 0; i < paths.size() && i < made.size(); ++i) {
            if (made[i] && !isCached(typeid(T), paths[i])) {
                if constexpr (std::is_base_of_v<Asset, T>) {
                    made[i]->setResourcePath(paths[i]);
                }
                remember(typeid(T), paths[i], std::move(made[i]));
            }
        }
    }

    // Runs `job(0)` ... `job(count - 1)` on a few threads and returns when all are done. The
    // caller works beside its helpers and waits for the jobs, never for a helper that has not
    // started (in the browser one may start only once the main thread is idle). Any thread.
    static void onThreads(std::size_t count, const std::function<void(std::size_t)>& job);

    // Assets still held elsewhere live on; the next load makes a new one.
    void clearCache();
    // Forgets the assets that only the cache still holds, so their memory is freed; returns
    // how many went.
    int unloadUnusedAssets();

private:
    using Assets = std::map<std::string, std::shared_ptr<const void>, std::less<>>;

    template <class Buffer>
    ResourceRead<Buffer> read(std::string_view path, std::span<const std::string_view> extensions,
                              std::uintmax_t atMost) const;
    std::shared_ptr<const void> findCached(std::type_index type, std::string_view path) const;
    bool isCached(std::type_index type, std::string_view path) const;
    void remember(std::type_index type, std::string_view path, std::shared_ptr<const void> asset);

    std::filesystem::path m_root;
    mutable std::mutex m_cacheMutex;
    std::unordered_map<std::type_index, Assets> m_cache;
};

} // namespace engine
