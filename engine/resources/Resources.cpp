/*
 * Finds resource files under one root by path and extension, reads them, and keeps loaded assets
 * in a cache keyed by type and path. A load checks the path, tries a fixed list of extensions in
 * order and reads the first regular file it meets; text and bytes differ only in their list and
 * buffer. The cache functions share one mutex, and a hit leaves as a copied shared_ptr, so
 * dropping an entry does not destroy an asset still held elsewhere. onThreads stands apart from
 * both and spreads numbered jobs over several threads.
 */
#include "engine/resources/Resources.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Order is priority: with both a.txt and a.json present, "a" gives a.txt.
constexpr std::array<std::string_view, 5> kTextExtensions = {".txt", ".json", ".xml", ".csv",
                                                             ".md"};
// The empty entry, tried last, lets a path without an extension name a file that has none.
constexpr std::array<std::string_view, 7> kByteExtensions = {".bytes", ".bin", ".png", ".wav",
                                                             ".ogg",   ".mp4", ""};

// Why `path` could reach outside the root, or nullptr when it cannot.
const char* unsafeBecause(std::string_view path) {
    // Must come first, since front() below needs at least one character.
    if (path.empty()) {
        return "it is empty";
    }
    if (path.find('\\') != std::string_view::npos) {
        return "it has a backslash";
    }
    if (path.front() == '/' || fs::path(path).has_root_path()) {
        return "it is absolute";
    }
    // Whole parts are compared, so "a..b/c" passes while "a/../b" is refused even though it would
    // stay under the root.
    for (const fs::path& part : fs::path(path)) {
        if (part == "..") {
            return "it has a '..' part";
        }
    }
    return nullptr;
}

// The file name `path` stands for at the turn of `extension`, if any.
std::optional<std::string> nameWith(std::string_view path, std::string_view ownExtension,
                                    std::string_view extension) {
    // For "hero.json" the turn of ".txt" gives "hero.json.txt" and the turn of ".json" gives the
    // path as it stands.
    if (ownExtension == extension) {
        return std::string(path);
    }
    // A path with an extension of its own is not tried bare here: "a.dat" can match "a.dat.bytes",
    // but not "a.dat" itself.
    if (extension.empty()) {
        return std::nullopt;
    }
    return std::string(path) + std::string(extension);
}

constexpr std::uintmax_t kWholeFile = std::numeric_limits<std::uintmax_t>::max();

// The file's first `atMost` bytes, or all of a shorter one.
template <class Buffer>
ResourceRead<Buffer> readStart(const fs::path& file, std::uintmax_t atMost) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return ResourceRead<Buffer>::failure(
            fmt::format("could not open {}: {}", file.string(), std::strerror(errno)));
    }
    std::error_code error;
    // On failure file_size returns the largest value, so `size` means nothing until `error` has
    // been checked.
    const std::uintmax_t size = std::min(fs::file_size(file, error), atMost);
    Buffer contents;
    if (!error) {
        contents.resize(size);
        in.read(reinterpret_cast<char*>(contents.data()), static_cast<std::streamsize>(size));
    }
    // A file that shrank after its size was taken gives fewer bytes than asked for and fails here,
    // rather than returning a buffer with a zeroed tail. An empty file succeeds with empty
    // contents.
    if (error || !in || in.gcount() != static_cast<std::streamsize>(size)) {
        return ResourceRead<Buffer>::failure(
            fmt::format("could not read {}: {}", file.string(),
                        error ? error.message() : std::string(std::strerror(errno))));
    }
    return ResourceRead<Buffer>::contents(std::move(contents));
}

} // namespace

Resources::Resources(fs::path root) : m_root(std::move(root)) {}

std::optional<fs::path> Resources::find(std::string_view path,
                                        std::span<const std::string_view> extensions) const {
    if (const char* problem = unsafeBecause(path)) {
        Log::error("Resources: refused the resource path '{}' under {}: {}", path, m_root.string(),
                   problem);
        return std::nullopt;
    }
    const std::string ownExtension = fs::path(path).extension().string();
    for (std::string_view extension : extensions) {
        const std::optional<std::string> name = nameWith(path, ownExtension, extension);
        std::error_code error;
        // The error_code overload returns false where the other would throw, so a file that cannot
        // be examined counts as not found and the next extension is tried.
        if (name && fs::is_regular_file(m_root / *name, error)) {
            return m_root / *name;
        }
    }
    return std::nullopt;
}

template <class Buffer>
ResourceRead<Buffer> Resources::read(std::string_view path,
                                     std::span<const std::string_view> extensions,
                                     std::uintmax_t atMost) const {
    // Checked before find, which would log the refusal and return nothing; the result would then
    // read as absent instead of as a failure.
    if (const char* problem = unsafeBecause(path)) {
        return ResourceRead<Buffer>::failure(fmt::format("the path is refused: {}", problem));
    }
    if (const std::optional<fs::path> file = find(path, extensions)) {
        return readStart<Buffer>(*file, atMost);
    }
    return ResourceRead<Buffer>::absent(
        fmt::format("there is no such resource under {}", m_root.string()));
}

ResourceRead<std::string> Resources::loadText(std::string_view path) const {
    return read<std::string>(path, kTextExtensions, kWholeFile);
}

ResourceRead<std::vector<std::uint8_t>> Resources::loadBytes(std::string_view path) const {
    return read<std::vector<std::uint8_t>>(path, kByteExtensions, kWholeFile);
}

// A longer file is cut to `atMost` bytes without any sign of it in the result.
ResourceRead<std::vector<std::uint8_t>> Resources::loadBytes(std::string_view path,
                                                             std::size_t atMost) const {
    return read<std::vector<std::uint8_t>>(path, kByteExtensions, atMost);
}

std::optional<std::string> Resources::rootProblem() const {
    std::error_code error;
    const fs::file_status status = fs::status(m_root, error);
    if (!fs::exists(status)) {
        return fmt::format("the resources folder {} does not exist", m_root.string());
    }
    if (!fs::is_directory(status)) {
        return fmt::format("the resources folder {} is not a folder", m_root.string());
    }
    // Opening a listing is the test: a folder can exist and still not be readable.
    fs::directory_iterator listing(m_root, error);
    if (error) {
        return fmt::format("the resources folder {} cannot be read: {}", m_root.string(),
                           error.message());
    }
    return std::nullopt;
}

void Resources::clearCache() {
    const std::lock_guard lock(m_cacheMutex);
    m_cache.clear();
}

int Resources::unloadUnusedAssets() {
    const std::lock_guard lock(m_cacheMutex);
    int unloaded = 0;
    for (auto& [type, assets] : m_cache) {
        // A count of 1 means that only the cache holds the asset. If one cached asset holds
        // another, the held one may be passed over before its holder goes, and then stays until
        // the next call.
        unloaded += static_cast<int>(
            std::erase_if(assets, [](const auto& entry) { return entry.second.use_count() == 1; }));
    }
    return unloaded;
}

// Asks unsafeBecause first so that a refused path answers false without find's error in the log.
bool Resources::contains(std::string_view path,
                         std::span<const std::string_view> extensions) const {
    return unsafeBecause(path) == nullptr && find(path, extensions).has_value();
}

// Null stands for a miss and for a remembered null alike; isCached tells them apart. The pointer
// is copied under the lock, so unloadUnusedAssets sees it counted.
std::shared_ptr<const void> Resources::findCached(std::type_index type,
                                                  std::string_view path) const {
    const std::lock_guard lock(m_cacheMutex);
    const auto assets = m_cache.find(type);
    if (assets == m_cache.end()) {
        return nullptr;
    }
    const auto asset = assets->second.find(path);
    return asset == assets->second.end() ? nullptr : asset->second;
}

void Resources::onThreads(std::size_t count, const std::function<void(std::size_t)>& job) {
    // hardware_concurrency may return 0, hence the floor of 1. 20 jobs on 12 hardware threads give
    // 8: the caller and 7 helpers. With no jobs, no helper starts and the wait ends at once.
    const std::size_t threads =
        std::min<std::size_t>({count, std::max(1u, std::thread::hardware_concurrency()), 8});
    // The caller works beside its helpers and waits for the jobs, not for the helpers: in the
    // browser a thread beyond the page's ready workers starts only once the main thread is
    // idle, so waiting for it there would wait for ever. A helper that starts late finds no
    // job left and ends without touching the caller's; what it shares lives on with it.
    struct Jobs {
        std::atomic<std::size_t> next{0};
        std::mutex mutex;
        std::condition_variable allDone;
        std::size_t done = 0;
    };
    const auto jobs = std::make_shared<Jobs>();
    // `job` is held by reference, which is sound because it is only called for an index below
    // `count`, and the caller cannot return until all of those are done. Jobs run at the same time
    // and in no set order, and must not throw: on a helper that would end the program.
    const auto work = [jobs, count, &job] {
        // The atomic increment hands each index to one thread only.
        for (std::size_t i = jobs->next++; i < count; i = jobs->next++) {
            job(i);
            const std::lock_guard lock(jobs->mutex);
            // Counted after the job has run and under the mutex, so the caller sees the job's
            // writes once its wait ends.
            if (++jobs->done == count) {
                jobs->allDone.notify_all();
            }
        }
    };
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            std::thread(work).detach();
        } catch (const std::system_error& error) {
            Log::warning("Resources: {} of {} loading threads started ({})", t - 1, threads - 1,
                         error.what());
            // Fewer helpers, even none, only slow the work: the caller takes whatever jobs are
            // left.
            break;
        }
    }
    work();
    std::unique_lock lock(jobs->mutex);
    // The predicate also covers a last job that finished, and notified, before this wait began.
    jobs->allDone.wait(lock, [&] { return jobs->done == count; });
}

bool Resources::isCached(std::type_index type, std::string_view path) const {
    const std::lock_guard lock(m_cacheMutex);
    const auto assets = m_cache.find(type);
    return assets != m_cache.end() && assets->second.find(path) != assets->second.end();
}

void Resources::remember(std::type_index type, std::string_view path,
                         std::shared_ptr<const void> asset) {
    const std::lock_guard lock(m_cacheMutex);
    // A second asset for the same type and path replaces the first, which lives on for those who
    // hold it.
    m_cache[type].insert_or_assign(std::string(path), std::move(asset));
}

} // namespace engine
