/*
 * Takes fingerprints of a scratch folder before and after writing to it and compares them. Equal
 * fingerprints must mean that nothing was added, removed, resized or rewritten, in subfolders too.
 * Each test starts with an empty icons folder and removes the whole tree afterwards.
 */
#include "engine/platform/FolderFingerprint.h"

#include "support/ScratchFolder.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>

using engine::platform::fingerprintOf;
namespace fs = std::filesystem;

namespace {

class FolderFingerprintTest : public ::testing::Test {
protected:
    // Opening a file for writing doesn't create its folder, so icons has to be there first.
    void SetUp() override { fs::create_directories(folder / "icons"); }
    void TearDown() override { fs::remove_all(folder); }

    void write(const fs::path& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    // Another time of change than any the file had, without waiting for the clock.
    void touchLater(const fs::path& name) {
        fs::last_write_time(folder / name,
                            fs::last_write_time(folder / name) + std::chrono::seconds(2));
    }

    fs::path folder = testing_support::scratchFolder("fingerprint");
};

TEST_F(FolderFingerprintTest, TwoLooksWithNothingWrittenBetweenAreTheSame) {
    write("preferences.sqlite", "store");
    write("icons/a.png", "icon");
    const auto first = fingerprintOf(folder);
    ASSERT_EQ(first.files.size(), 2u) << "the folder under it counts too";
    // The nested file comes first although it was written second, and its path is relative to the
    // folder looked at.
    EXPECT_EQ(first.files[0].path, (fs::path("icons") / "a.png").string());
    EXPECT_EQ(fingerprintOf(folder), first);
}

TEST_F(FolderFingerprintTest, EveryKindOfWriteChangesIt) {
    write("preferences.sqlite", "store");
    write("icons/a.png", "icon");
    auto before = fingerprintOf(folder);

    write("analytics.jsonl", "{}");
    EXPECT_NE(fingerprintOf(folder), before) << "a new file";
    before = fingerprintOf(folder);

    write("preferences.sqlite", "a larger store");
    EXPECT_NE(fingerprintOf(folder), before) << "a file grown";
    before = fingerprintOf(folder);

    // Four bytes replace four bytes, so the size can't tell the two apart. The time is then moved
    // on by two seconds, as both writes might fall within one tick of the file system's clock.
    write("icons/a.png", "ICON");
    touchLater("icons/a.png");
    EXPECT_NE(fingerprintOf(folder), before) << "a file rewritten at its size";
    before = fingerprintOf(folder);

    fs::remove(folder / "analytics.jsonl");
    EXPECT_NE(fingerprintOf(folder), before) << "a file removed";
}

TEST_F(FolderFingerprintTest, AFolderThatIsNotThereHoldsNothing) {
    EXPECT_TRUE(fingerprintOf(folder / "missing").files.empty());
}

} // namespace
