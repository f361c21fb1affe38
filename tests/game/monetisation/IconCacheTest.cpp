// The cross-promotion's icon files: written whole through a temporary name, read back, and
// removed once they no longer decode.
#include "game/monetisation/IconCache.h"

#include "engine/platform/null/NullDataFolder.h"
#include "support/EngineTest.h"
#include "support/ScratchFolder.h"

#include <fstream>
#include <gmock/gmock.h>

using engine::platform::Picture;
namespace IconCache = game::IconCache;
namespace fs = std::filesystem;

namespace {

// Writes icons into a scratch folder that stands in for the app's data folder and reads them back.
// The same small picture serves as input and as expected result, so a round trip is checked byte
// for byte. The failure cases look at the folder as well as at the return value, because a failed
// write or read must leave no file behind.
Picture checker() {
    Picture picture{2, 3, {}};
    for (int i = 0; i < 6; ++i) {
        // Pixel 0 is 0, 200, 255, 128 and pixel 5 is 200, 200, 250, 255. The differing values
        // reveal swapped channels or rows, and the half-transparent ones a lost alpha.
        picture.rgba.insert(picture.rgba.end(), {std::uint8_t(40 * i), 200, std::uint8_t(255 - i),
                                                 std::uint8_t(i % 2 ? 255 : 128)});
    }
    return picture;
}

class IconCacheTest : public testing_support::EngineTest {
protected:
    IconCacheTest() : m_folder(testing_support::scratchFolder("icons")) {
        fs::create_directories(m_folder);
    }
    ~IconCacheTest() override { fs::remove_all(m_folder); }

    // Must stay declared before m_data, whose initializer reads it; members are built in the order
    // of their declaration.
    fs::path m_folder;
    engine::Installed<engine::platform::DataFolder> m_data{
        std::make_unique<engine::platform::NullDataFolder>(m_folder)};
};

TEST_F(IconCacheTest, AWrittenIconReadsBackAsTheSamePicture) {
    const fs::path file = *IconCache::fileFor("com.pellora.capsules");
    EXPECT_EQ(file, m_folder / "com.pellora.capsules.png");
    ASSERT_TRUE(IconCache::write(file, checker()));
    const std::optional<Picture> read = IconCache::read(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 2);
    EXPECT_EQ(read->height, 3);
    EXPECT_EQ(read->rgba, checker().rgba);
}

TEST_F(IconCacheTest, WritingLeavesNoTemporaryFile) {
    ASSERT_TRUE(IconCache::write(m_folder / "com.pellora.a.png", checker()));
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(m_folder)) {
        files.push_back(entry.path().filename());
    }
    // Comparing the whole listing also catches a leftover under a name the test does not know.
    EXPECT_EQ(files, std::vector<fs::path>{"com.pellora.a.png"});
}

TEST_F(IconCacheTest, AMissingFileIsNoPicture) {
    EXPECT_FALSE(IconCache::read(m_folder / "com.pellora.none.png"));
}

TEST_F(IconCacheTest, AFileThatNoLongerDecodesIsRemoved) {
    ASSERT_TRUE(IconCache::write(m_folder / "com.pellora.a.png", checker()));
    // The file is cut short rather than replaced, so it still begins like a proper icon.
    fs::resize_file(m_folder / "com.pellora.a.png", 40);
    EXPECT_FALSE(IconCache::read(m_folder / "com.pellora.a.png"));
    EXPECT_FALSE(fs::exists(m_folder / "com.pellora.a.png"));
}

TEST_F(IconCacheTest, AFolderThatCannotBeWrittenLeavesNothing) {
    // The folder "gone" is never created, so the file cannot be opened for writing.
    const fs::path missing = m_folder / "gone" / "com.pellora.a.png";
    EXPECT_FALSE(IconCache::write(missing, checker()));
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("could not write")));
}

TEST_F(IconCacheTest, ANameThatReachesElsewhereHasNoFile) {
    EXPECT_FALSE(IconCache::fileFor("../x"));
    EXPECT_FALSE(IconCache::fileFor("a/b"));
    takeErrors();
}

TEST(IconCacheDecodeTest, BytesThatAreNotAPictureSayWhy) {
    const std::string text = "this is not a picture\n";
    std::string error;
    // The bytes are a view into text, which must stay alive during the call.
    EXPECT_FALSE(IconCache::decode(
        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
