/*
 * Tests finding and reading files under a resources root, and the cache of typed assets built on
 * those reads. Each test gets its own temporary folder, filled in SetUp and removed in TearDown.
 * The log position is noted once the folder is filled, so a test can tell which errors came from
 * its own steps. The cache tests use a small asset type that counts its loads, which shows whether
 * a result was made anew or came from the cache.
 */
#include "engine/resources/Resources.h"

#include "engine/log/Log.h"
#include "support/Logged.h"

#include <array>
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Pass a value taken from Log::nextSequence() before the step under test, so that errors from
// earlier steps are left out.
std::vector<std::string> errorsSince(std::uint64_t since) {
    return testing_support::logged(LogLevel::Error, since);
}

// The process id keeps test programs running side by side apart, and the counter does the same for
// fixtures within one process.
fs::path uniqueFolder() {
    static int counter = 0;
    return fs::temp_directory_path() /
           ("orv-resources-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A run that died early may have left a folder with the same process id and number.
        fs::remove_all(folder_);
        write("text/greeting.txt", "hello");
        write("text/greeting.json", "{\"hello\": true}");
        write("levels/level.1.json", "[1]");
        write("dots/..x.txt", "dots");
        // The length is given because the bytes contain a zero; without it the string would end
        // after RIFF.
        write("sounds/beep.wav", std::string("RIFF\0\xff\x01", 7));
        write("data/blob", std::string("\0\x01\x02", 3));
        write("data/blob.bin", "bin");
        write("plain", "no extension");
        // A folder whose name looks like a file: looking up 'folder' with .txt must not return it.
        fs::create_directories(folder_ / "root" / "folder.txt");
        // Where the refused paths would lead, so that a refusal is not just a file not found.
        write("../outside.txt", "outside");
        logStart_ = Log::nextSequence();
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Paths are relative to the root, and '..' is allowed here so that SetUp can put a file
    // outside it. Binary mode keeps the bytes exactly as given.
    void write(const std::string& path, std::string_view bytes) {
        const fs::path file = folder_ / "root" / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::ssize(bytes));
    }
    // Gives the found file relative to the root, with forward slashes, so the expected values do
    // not depend on the temporary folder.
    std::optional<std::string> found(std::string_view path,
                                     std::initializer_list<std::string_view> extensions) const {
        const std::optional<fs::path> file = resources_.find(path, extensions);
        if (!file) {
            return std::nullopt;
        }
        return file->lexically_relative(resources_.root()).generic_string();
    }
    // Drops the reason for a failed read and leaves only the contents or nothing; tests of the
    // reason use the ResourceRead itself.
    template <class T> static std::optional<T> contents(ResourceRead<T> read) {
        return read ? std::optional<T>(std::move(*read)) : std::nullopt;
    }
    std::optional<std::string> text(std::string_view path) const {
        return contents(resources_.loadText(path));
    }
    std::optional<std::vector<std::uint8_t>> bytes(std::string_view path) const {
        return contents(resources_.loadBytes(path));
    }

    // Must stay declared before resources_, whose initialiser uses it. The root need not exist at
    // that point, as SetUp creates it.
    const fs::path folder_ = uniqueFolder();
    Resources resources_{folder_ / "root"};
    std::uint64_t logStart_ = 0;
};

TEST_F(ResourcesTest, FindsTheFirstExtensionThatExists) {
    struct Case {
        std::string_view path;
        std::initializer_list<std::string_view> extensions;
        std::optional<std::string> expected;
    };
    // The order of the extensions decides, not the order on disk. A path that already ends in a
    // listed extension is taken as it stands, while in 'level.1' the '.1' is not listed and .json
    // is added. An empty extension stands only for a file that has none: 'plain' is found, but
    // 'text/greeting.txt' with {""} is not, although that file exists. '..x' is an ordinary name,
    // not a step upwards.
    const Case cases[] = {
        {"text/greeting", {".json", ".txt"}, "text/greeting.json"},
        {"text/greeting", {".txt", ".json"}, "text/greeting.txt"},
        {"text/greeting", {".xml", ".md", ".txt"}, "text/greeting.txt"},
        {"text/greeting", {".xml"}, std::nullopt},
        {"text/greeting.json", {".txt", ".json"}, "text/greeting.json"},
        {"text/greeting.json", {".txt"}, std::nullopt},
        {"levels/level.1", {".json"}, "levels/level.1.json"},
        {"dots/..x", {".txt"}, "dots/..x.txt"},
        {"data/blob", {".bin", ""}, "data/blob.bin"},
        {"data/blob", {"", ".bin"}, "data/blob"},
        {"data/blob", {".txt"}, std::nullopt},
        {"plain", {""}, "plain"},
        {"text/greeting.txt", {""}, std::nullopt},
        {"folder", {".txt"}, std::nullopt},
        {"text/missing", {".txt", ".json", ""}, std::nullopt},
        {"missing/folder/file", {".txt"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path));
        EXPECT_EQ(found(c.path, c.extensions), c.expected);
    }
    EXPECT_TRUE(errorsSince(logStart_).empty()) << "absence is not an error";
}

TEST_F(ResourcesTest, RefusesPathsThatCouldLeaveTheRoot) {
    // Refusal goes by the form of the path, not by where it leads: an absolute path is refused
    // even when it points into the root, and so is 'text/..', which would stay inside. A backslash
    // is refused anywhere in the path.
    const std::string unsafe[] = {
        "",     "/",           "/etc/passwd",        (folder_ / "root/plain").string(),
        "..",   "../outside",  "text/../../outside", "text/..",
        "a\\b", "..\\outside", "text\\greeting",
    };
    for (const std::string& path : unsafe) {
        SCOPED_TRACE(path);
        // Taken anew for each path, so the count below covers this one lookup.
        const std::uint64_t before = Log::nextSequence();
        EXPECT_EQ(found(path, {".txt", ""}), std::nullopt);
        const std::vector<std::string> errors = errorsSince(before);
        // Stops here unless there is exactly one error, since the next line indexes the list.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("'" + path + "'"), std::string::npos) << errors[0];
    }
}

TEST_F(ResourcesTest, ContainsSaysWhetherAResourceIsThereWithoutAWord) {
    constexpr std::array<std::string_view, 2> kText{".txt", ""};
    EXPECT_TRUE(resources_.contains("text/greeting", kText));
    EXPECT_FALSE(resources_.contains("text/absent", kText));
    // find() logs an error for paths like these; contains() answers false and logs nothing.
    for (const std::string path : {"", "../outside", "a\\b", "/etc/passwd"}) {
        EXPECT_FALSE(resources_.contains(path, kText)) << path;
    }
    EXPECT_TRUE(errorsSince(logStart_).empty());
}

TEST_F(ResourcesTest, LoadsTextAndBytes) {
    // Both greeting.txt and greeting.json exist, and text loading prefers .txt. 'levels/level.1'
    // shows that it also tries .json.
    EXPECT_EQ(text("text/greeting"), "hello");
    EXPECT_EQ(text("text/greeting.json"), "{\"hello\": true}");
    EXPECT_EQ(text("levels/level.1"), "[1]");
    EXPECT_EQ(bytes("sounds/beep"),
              (std::vector<std::uint8_t>{'R', 'I', 'F', 'F', 0x00, 0xff, 0x01}));
    // Bytes come from blob.bin, not from the blob without an extension beside it. 'plain' shows
    // that such a file is still used when there is no other.
    EXPECT_EQ(bytes("data/blob"), (std::vector<std::uint8_t>{'b', 'i', 'n'}));
    EXPECT_EQ(bytes("plain"), (std::vector<std::uint8_t>{'n', 'o', ' ', 'e', 'x', 't', 'e', 'n',
                                                         's', 'i', 'o', 'n'}));
    EXPECT_TRUE(errorsSince(logStart_).empty());
}

// A header is read without the rest; a file shorter than asked for is read whole.
TEST_F(ResourcesTest, ReadsTheStartOfAFile) {
    // A failed read and an empty one look the same through this helper, so the missing file below
    // is checked on loadBytes() directly.
    const auto start = [&](std::string_view path, std::size_t atMost) {
        const auto read = resources_.loadBytes(path, atMost);
        return read ? *read : std::vector<std::uint8_t>{};
    };
    EXPECT_EQ(start("plain", 4), (std::vector<std::uint8_t>{'n', 'o', ' ', 'e'}));
    EXPECT_EQ(start("data/blob", 100), (std::vector<std::uint8_t>{'b', 'i', 'n'}));
    EXPECT_TRUE(start("plain", 0).empty());
    EXPECT_FALSE(resources_.loadBytes("no/such", 4));
    EXPECT_TRUE(errorsSince(logStart_).empty());
}

// Reads say nothing themselves: the caller's one line of error names what the resource was
// for and carries why there is none.
TEST_F(ResourcesTest, AReadThatGivesNothingSaysWhy) {
    struct Case {
        std::string_view path;
        bool text;
        bool missing;
        std::string why;
    };
    const std::string root = (folder_ / "root").string();
    // The first three files exist, but not for the kind of read asked for: text does not take .wav
    // or a file without an extension, and bytes do not take .txt or .json. Refused paths are not
    // counted as missing, so a caller can tell absence from a bad path.
    const Case cases[] = {
        {"sounds/beep", true, true, "there is no such resource under " + root},
        {"plain", true, true, "there is no such resource under " + root},
        {"text/greeting", false, true, "there is no such resource under " + root},
        {"nothing", false, true, "there is no such resource under " + root},
        {"../outside", true, false, "the path is refused: it has a '..' part"},
        {"", false, false, "the path is refused: it is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path));
        if (c.text) {
            const ResourceRead<std::string> read = resources_.loadText(c.path);
            EXPECT_FALSE(read);
            EXPECT_EQ(read.missing(), c.missing);
            EXPECT_EQ(read.error(), c.why);
        } else {
            const ResourceRead<std::vector<std::uint8_t>> read = resources_.loadBytes(c.path);
            EXPECT_FALSE(read);
            EXPECT_EQ(read.missing(), c.missing);
            EXPECT_EQ(read.error(), c.why);
        }
    }
    EXPECT_TRUE(errorsSince(logStart_).empty());
}

TEST_F(ResourcesTest, AFileThatCannotBeReadSaysWhichAndWhy) {
    // Root may open the file whatever its permissions, so the read would succeed and prove
    // nothing.
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root from reading";
    }
    const fs::path file = folder_ / "root/text/greeting.txt";
    fs::permissions(file, fs::perms::none);
    const ResourceRead<std::string> read = resources_.loadText("text/greeting");
    // The read has already finished with its result, so access can be given back before the
    // checks.
    fs::permissions(file, fs::perms::owner_all);
    EXPECT_FALSE(read);
    // The file is there, so this failure must not pass for an absent resource.
    EXPECT_FALSE(read.missing());
    EXPECT_EQ(read.error(), "could not open " + file.string() + ": Permission denied");
}

TEST_F(ResourcesTest, TellsWhyARootCannotServe) {
    write("a-file", "not a folder");
    const std::string base = folder_.string();
    // The fixture's own root is a real folder and has no problem to report; the two below are a
    // path that does not exist and a plain file.
    EXPECT_EQ(resources_.rootProblem(), std::nullopt);
    EXPECT_EQ(Resources(folder_ / "none").rootProblem(),
              "the resources folder " + base + "/none does not exist");
    EXPECT_EQ(Resources(folder_ / "root/a-file").rootProblem(),
              "the resources folder " + base + "/root/a-file is not a folder");
}

// Counts the assets it makes; each test type stands for one kind of asset.
template <int Kind> struct CountedAsset {
    // One counter per Kind, shared by all loads of that type. Being atomic, it stays right if
    // assets are made on several threads at once.
    inline static std::atomic<int> loads = 0;
    std::string text;

    // Resources::load<T>() calls this when the cache has no asset for the path. A null result
    // means failure, and the error is logged here because the read itself logs nothing.
    static std::shared_ptr<CountedAsset> loadAsset(Resources& resources, std::string_view path) {
        // Counted before the read, so failed attempts are included in the totals the tests expect.
        ++loads;
        ResourceRead<std::string> text = resources.loadText(path);
        if (!text) {
            Log::error("CountedAsset '{}': {}", path, text.error());
            return nullptr;
        }
        return std::make_shared<CountedAsset>(CountedAsset{std::move(*text)});
    }
};
using Greeting = CountedAsset<0>;
using OtherKind = CountedAsset<1>;

class AssetCacheTest : public ResourcesTest {
protected:
    void SetUp() override {
        // The base builds the files first. The counters are static and outlive each fixture, so
        // they are set back to zero for every test.
        ResourcesTest::SetUp();
        Greeting::loads = 0;
        OtherKind::loads = 0;
    }
};

TEST_F(AssetCacheTest, LoadsEachAssetOnceAndSharesIt) {
    const std::shared_ptr<const Greeting> first = resources_.load<Greeting>("text/greeting");
    const std::shared_ptr<const Greeting> second = resources_.load<Greeting>("text/greeting");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "hello");
    // Comparing shared pointers compares addresses, so this means one shared object and not merely
    // equal text.
    EXPECT_EQ(first, second);
    EXPECT_EQ(Greeting::loads.load(), 1);
}

TEST_F(AssetCacheTest, KeepsAssetsApartByTypeAndPath) {
    const auto greeting = resources_.load<Greeting>("text/greeting");
    const auto json = resources_.load<Greeting>("text/greeting.json");
    const auto other = resources_.load<OtherKind>("text/greeting");
    ASSERT_NE(greeting, nullptr);
    ASSERT_NE(json, nullptr);
    ASSERT_NE(other, nullptr);
    // Two paths give two assets of one type, and below, one path gives an asset for each type.
    // That makes two Greeting loads and one OtherKind load, and repeated loads still find their
    // own entry.
    EXPECT_NE(greeting, json);
    EXPECT_EQ(json->text, "{\"hello\": true}");
    EXPECT_EQ(other->text, "hello");
    EXPECT_EQ(Greeting::loads.load(), 2);
    EXPECT_EQ(OtherKind::loads.load(), 1);
    EXPECT_EQ(resources_.load<OtherKind>("text/greeting"), other);
    EXPECT_EQ(resources_.load<Greeting>("text/greeting"), greeting);
}

TEST_F(AssetCacheTest, TriesAFailedAssetAgain) {
    EXPECT_EQ(resources_.load<Greeting>("text/later"), nullptr);
    // Written only after the first load has failed, so a remembered failure would show as a null
    // below. The two loads are the failed one and the good one.
    write("text/later.txt", "now here");
    const auto later = resources_.load<Greeting>("text/later");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->text, "now here");
    EXPECT_EQ(Greeting::loads.load(), 2);
}

TEST_F(AssetCacheTest, ClearingTheCacheMakesTheNextLoadAfresh) {
    const auto before = resources_.load<Greeting>("text/greeting");
    // The test still holds the first asset, so it stays valid after the cache lets go, and the new
    // one cannot take its address.
    resources_.clearCache();
    const auto after = resources_.load<Greeting>("text/greeting");
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(before, after);
    EXPECT_EQ(before->text, "hello");
    EXPECT_EQ(Greeting::loads.load(), 2);
}

TEST_F(AssetCacheTest, UnloadingUnusedAssetsKeepsThoseStillHeld) {
    const auto held = resources_.load<Greeting>("text/greeting");
    resources_.load<OtherKind>("text/greeting"); // dropped at once: only the cache holds it
    // The return value is the number of assets dropped: the OtherKind one, since the test still
    // holds the Greeting.
    EXPECT_EQ(resources_.unloadUnusedAssets(), 1);
    EXPECT_EQ(resources_.load<Greeting>("text/greeting"), held);
    resources_.load<OtherKind>("text/greeting");
    // The dropped asset had to be made a second time, while the held one came from the cache just
    // above.
    EXPECT_EQ(OtherKind::loads.load(), 2);
}

TEST_F(AssetCacheTest, PreloadingMakesTheMissingAssetsAtOnceForLaterLoadsToFind) {
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i) {
        paths.push_back("many/greeting-" + std::to_string(i));
        write(paths.back() + ".txt", "hello " + std::to_string(i));
    }
    // Loaded ahead of the preload to show that an asset already in the cache is kept and not
    // replaced.
    const auto cached = resources_.load<Greeting>(paths[3]);
    paths.push_back("many/absent");
    resources_.preload<Greeting>(paths);
    // One early load, 11 of the 12 files that were not yet cached, and the absent path: 13 in all.
    EXPECT_EQ(Greeting::loads.load(), 1 + 11 + 1); // the cached one is not made again
    EXPECT_EQ(errorsSince(logStart_).size(), 1u);
    // With the files gone, the loads below can succeed only from the cache.
    fs::remove_all(folder_ / "root" / "many");
    for (int i = 0; i < 12; ++i) {
        const auto greeting = resources_.load<Greeting>(paths[std::size_t(i)]);
        ASSERT_NE(greeting, nullptr) << i;
        EXPECT_EQ(greeting->text, "hello " + std::to_string(i));
    }
    EXPECT_EQ(resources_.load<Greeting>(paths[3]), cached);
    EXPECT_EQ(Greeting::loads.load(), 13);
    // The absent path is tried again, which takes the count from 13 to 14.
    EXPECT_EQ(resources_.load<Greeting>("many/absent"), nullptr); // failures are not kept
    EXPECT_EQ(Greeting::loads.load(), 14);
}

} // namespace
} // namespace engine
