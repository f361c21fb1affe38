// A scene prepared ahead of its load: its file read and its pictures, sounds and skeletons (their
// atlases too) decoded on a worker, so that the load, synchronous as ever, finds them made. The
// proof that they were made ahead is that the load still succeeds once their files are spoilt.
#include "engine/audio/AudioSource.h"
#include "engine/audio/ToneFiles.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "support/EngineTest.h"
#include "support/ScratchFolder.h"

#include <array>
#include <chrono>
#include <fstream>
#include <gmock/gmock.h>
#include <thread>

using namespace engine;
using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// Files are named without their extension here and in the asset fields below; on the disk they end
// in .json, .png or .wav.
constexpr const char* kSceneList = R"({"scenes": [
    {"name": "Start", "file": "scenes/Start"},
    {"name": "Picture", "file": "scenes/Picture"},
    {"name": "Other", "file": "scenes/Other"}
]})";

constexpr const char* kPictureScene = R"({"objects": [
    {"name": "Star", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "art/star"}},
        {"type": "AudioSource", "fields": {"clip": "sounds/ping", "playOnAwake": false}}
    ]},
    {"name": "Corner", "components": [
        {"type": "SkeletonAnimation", "fields": {"skeletonData": "skeletons/corner/skeleton"}}
    ]}
]})";

// One file behind each of the scene's three asset fields. The skeleton's atlas files are not among
// them and stay whole.
constexpr std::array<const char*, 3> kAssetFiles{"art/star.png", "sounds/ping.wav",
                                                 "skeletons/corner/skeleton.json"};

// A resource folder for one test: the constructor writes it in full, the destructor deletes it.
// The skeleton is copied in, so that spoiling it leaves the shared test resources as they were.
struct PreparationFolder {
    PreparationFolder() : root(testing_support::scratchFolder("preparation")) {
        write("scenes/scenes.json", kSceneList);
        write("scenes/Start.json", R"({"objects": [{"name": "Start Root"}]})");
        write("scenes/Other.json", R"({"objects": [{"name": "Other Root"}]})");
        write("scenes/Picture.json", kPictureScene);
        // Three wide and two high, so that a swap of width and height would show in
        // expectTheStarWhole.
        const std::vector<Rgba8> pixels(3 * 2, Rgba8{255, 200, 0, 255});
        const EncodedPng png = encodePng(3, 2, pixels);
        // Built from iterators, as a PNG's bytes include zeros, at which a C string would end.
        write("art/star.png", std::string(png.bytes.begin(), png.bytes.end()));
        audio_test::writeWav(root / "sounds/ping.wav", {.seconds = 0.05});
        fs::create_directories(root / "skeletons/corner");
        for (const char* file : {"skeleton.json", "atlas.json", "atlas.png"}) {
            fs::copy_file(fs::path(ORV_TEST_RESOURCES) / "skeletons/corner" / file,
                          root / "skeletons/corner" / file);
        }
    }
    ~PreparationFolder() {
        // Given an error_code, remove_all reports a failed deletion there instead of throwing; an
        // exception leaving a destructor would end the program.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void write(const std::string& path, const std::string& text) const {
        fs::create_directories((root / path).parent_path());
        // Binary, so that PNG bytes equal to a line feed are not rewritten on Windows; a file
        // already there is emptied first.
        std::ofstream(root / path, std::ios::binary) << text;
    }
    // The picture, the sound and the skeleton of "Picture" become rubbish on the disk.
    void spoilAssetFiles() const {
        for (const char* file : kAssetFiles) {
            write(file, "not what it was");
        }
    }

    fs::path root;
};

// The order of the bases matters: PreparationFolder is built first, so the files are there when
// EngineTest is handed root, and it is destroyed last, once the engine has finished with them.
class ScenePreparationTest : public PreparationFolder, public testing_support::EngineTest {
protected:
    ScenePreparationTest() : EngineTest(root) {}

    // SetUp and not the constructor, where the ASSERT macros cannot be used.
    void SetUp() override {
        ASSERT_TRUE(scenes().loadSceneList());
        ASSERT_TRUE(scenes().loadNow(*scenes().sceneNamed("Start")));
    }
    SceneManager& scenes() { return Engine::scenes(); }

    // The worker needs no frames; this waits for it, for ten seconds at most.
    bool waitForThePreparation() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Needs a preparation to be under way: preparation() is null without one and is
        // dereferenced here.
        while (!scenes().preparation()->ready() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return scenes().preparation()->ready();
    }
    // The star's picture and sound, as the loaded scene holds them.
    void expectTheStarWhole() {
        GameObject* star = GameObject::find("Star");
        ASSERT_NE(star, nullptr);
        const auto* renderer = star->getComponent<SpriteRenderer>();
        ASSERT_NE(renderer->sprite, nullptr);
        EXPECT_EQ(renderer->sprite->texture().width(), 3);
        EXPECT_EQ(renderer->sprite->texture().height(), 2);
        EXPECT_NE(star->getComponent<AudioSource>()->clip, nullptr);
        GameObject* corner = GameObject::find("Corner");
        ASSERT_NE(corner, nullptr);
        const auto& skeleton = *corner->getComponent<SkeletonAnimation>();
        ASSERT_NE(skeleton.skeletonData, nullptr);
        // The atlas has files of its own beside the skeleton's, so its width shows that it came
        // along.
        EXPECT_EQ(skeleton.skeletonData->atlas->width(), 64);
    }
};

TEST_F(ScenePreparationTest, APreparedSceneLoadsWithWhatWasDecodedAhead) {
    scenes().prepareScene("Picture");
    ASSERT_NE(scenes().preparation(), nullptr);
    EXPECT_EQ(scenes().preparation()->scene().name, "Picture");
    ASSERT_TRUE(waitForThePreparation());
    // After the wait, not before: a worker still reading would find the rubbish.
    spoilAssetFiles();
    frames(2);
    EXPECT_EQ(scenes().activeScene().name, "Start") << "a preparation loads nothing by itself";

    scenes().loadScene("Picture");
    frames(1);
    EXPECT_EQ(scenes().activeScene().name, "Picture");
    expectTheStarWhole();
    EXPECT_EQ(scenes().preparation(), nullptr);
    EXPECT_TRUE(takeErrors().empty());
}

// The counterpart of the test above: it shows that spoilt files do stop a load that has to read
// them, without which the success there would prove nothing.
TEST_F(ScenePreparationTest, AnUnpreparedLoadReadsItsFilesWhenItComes) {
    spoilAssetFiles();
    scenes().loadScene("Picture");
    frames(1);
    EXPECT_EQ(scenes().activeScene().name, "Start");
    const auto errors = takeErrors();
    // The scene is refused at its first broken asset, the picture.
    for (const char* asset : {"art/star", "sounds/ping"}) {
        EXPECT_THAT(errors, testing::Contains(HasSubstr(asset)));
    }
}

TEST_F(ScenePreparationTest, ALoadDuringThePreparationStillMakesTheSceneInItsFrame) {
    scenes().prepareScene("Picture");
    // No wait in between, so the worker may still be busy; one frame has to be enough either way.
    scenes().loadScene("Picture");
    frames(1);
    EXPECT_EQ(scenes().activeScene().name, "Picture");
    expectTheStarWhole();
    EXPECT_EQ(scenes().preparation(), nullptr);
}

// Waits until Picture is ready, so that what Other's load drops is complete; with the files then
// spoilt, Picture can no longer be loaded.
TEST_F(ScenePreparationTest, AnotherScenesLoadDropsThePreparationUnused) {
    scenes().prepareScene("Picture");
    ASSERT_TRUE(waitForThePreparation());
    scenes().loadScene("Other");
    frames(1);
    EXPECT_EQ(scenes().activeScene().name, "Other");
    EXPECT_EQ(scenes().preparation(), nullptr);
    // What it decoded went with it: nothing of it is cached for the next load.
    spoilAssetFiles();
    scenes().loadScene("Picture");
    frames(1);
    EXPECT_EQ(scenes().activeScene().name, "Other");
    EXPECT_FALSE(takeErrors().empty());
}

TEST_F(ScenePreparationTest, PreparingTheSameSceneAgainKeepsItsPreparation) {
    scenes().prepareScene("Picture");
    // Kept to compare addresses: asking again for the scene in preparation leaves the object in
    // place, while another scene's name puts a new preparation in its stead.
    const ScenePreparation* first = scenes().preparation();
    scenes().prepareScene("Picture");
    EXPECT_EQ(scenes().preparation(), first);
    scenes().prepareScene("Other");
    ASSERT_NE(scenes().preparation(), nullptr);
    EXPECT_EQ(scenes().preparation()->scene().name, "Other");
}

TEST_F(ScenePreparationTest, ANameTheListLacksPreparesNothingAndOnlyItsLoadSaysSo) {
    // An unknown name is passed over in silence here; the load that follows reports it, which
    // makes one error for the two calls.
    scenes().prepareScene("Nowhere");
    EXPECT_EQ(scenes().preparation(), nullptr);
    EXPECT_TRUE(takeErrors().empty());
    scenes().loadScene("Nowhere");
    frames(1);
    const auto errors = takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("'Nowhere'"));
}

} // namespace
