// World poses, skins, tint and the draw list of a posed skeleton.
#include "engine/host/HostOptions.h"
#include "engine/log/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonDrawList.h"
#include "engine/skeleton/SkeletonFiles.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;
using testing_support::minimalSkeleton;
using testing_support::SkeletonFiles;

namespace {

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

class SkeletonPoseTest : public testing::Test {
protected:
    // a turns 90° and stretches x by 2; b, on a, stretches its y by 3; c, on b, turns back -90°.
    nlohmann::json chain() {
        nlohmann::json document = minimalSkeleton();
        document["bones"] = nlohmann::json::parse(R"([
            {"name": "a", "position": [10, 0], "rotation": 90, "scale": [2, 1]},
            {"name": "c", "parent": "b", "position": [0, 2], "rotation": -90},
            {"name": "b", "parent": "a", "position": [5, 0], "scale": [1, 3]}])");
        document["slots"][0]["bone"] = "c";
        return document;
    }

    SkeletonFiles m_files;
};

TEST_F(SkeletonPoseTest, ChainComposesRotationAndNonUniformScale) {
    Skeleton skeleton(m_files.load(chain()));
    const Bone& a = *skeleton.findBone("a");
    const Bone& b = *skeleton.findBone("b");
    const Bone& c = *skeleton.findBone("c");

    expectNear(a.world.translation, {10, 0});
    // a's x axis points up and is twice as long, so b sits 10 above a.
    expectNear(b.world.translation, {10, 10});
    // b's y axis is a's (pointing left) stretched by 3, so c sits 6 left of b.
    expectNear(c.world.translation, {4, 10});
    EXPECT_NEAR(c.world.rotation(), 0, 1e-3f);
    // c's axes have lengths 3 and 2: the scales of a and b, swapped by the turns between them.
    expectNear(c.world.apply({1, 1}), {7, 12});
}

TEST_F(SkeletonPoseTest, NonUniformParentScaleShearsARotatedChild) {
    nlohmann::json document = minimalSkeleton();
    document["bones"] = nlohmann::json::parse(R"([
        {"name": "root", "scale": [2, 1]},
        {"name": "child", "parent": "root", "rotation": 45}])");
    Skeleton skeleton(m_files.load(document));
    const Affine2& world = skeleton.findBone("child")->world;
    const float h = std::sqrt(0.5f);
    // The child's axes come out stretched along x only: no longer at right angles.
    expectNear(world.apply({1, 0}), {2 * h, h});
    expectNear(world.apply({0, 1}), {-2 * h, h});
}

TEST_F(SkeletonPoseTest, DrawListPlacesAttachmentsInTheWorld) {
    Skeleton skeleton(m_files.load(chain()));
    SkeletonDrawList list;
    list.build(skeleton, Affine2::fromParts({100, 50}, 0, {1, 1}));

    ASSERT_EQ(list.quads().size(), 1u);
    const SkeletonQuad& quad = list.quads()[0];
    // The 10 × 10 square around c, whose axes are 3 and 2 long, moved by (100, 50).
    expectNear(quad.corners[0], {89, 50});
    expectNear(quad.corners[1], {119, 50});
    expectNear(quad.corners[2], {119, 70});
    expectNear(quad.corners[3], {89, 70});
    // The region's texture coordinates, rows from the top of the image.
    expectNear(quad.uvs[0], {0, 0.5f});
    expectNear(quad.uvs[2], {0.25f, 0});
}

TEST_F(SkeletonPoseTest, TintMultipliesSlotAndAttachmentColours) {
    nlohmann::json document = minimalSkeleton();
    document["slots"][0]["colour"] = {1, 0.5, 1, 1};
    document["skins"]["default"]["main"]["square"]["colour"] = {1, 1, 0.5, 0.8};
    Skeleton skeleton(m_files.load(document));
    skeleton.setTint({0.5f, 1, 1, 1});
    SkeletonDrawList list;
    list.build(skeleton, {});

    ASSERT_EQ(list.quads().size(), 1u);
    const Color colour = list.quads()[0].colour;
    EXPECT_FLOAT_EQ(colour.r, 0.5f);
    EXPECT_FLOAT_EQ(colour.g, 0.5f);
    EXPECT_FLOAT_EQ(colour.b, 0.5f);
    EXPECT_FLOAT_EQ(colour.a, 0.8f);

    skeleton.setTint(Color::clear());
    list.build(skeleton, {});
    EXPECT_TRUE(list.quads().empty()) << "a fully transparent skeleton draws nothing";
}

class SkinTest : public SkeletonPoseTest {
protected:
    void SetUp() override {
        nlohmann::json document = minimalSkeleton();
        document["slots"].push_back({{"name", "extra"}, {"bone", "root"}, {"attachment", "hat"}});
        document["skins"]["big"] = nlohmann::json::parse(R"({
            "main": {"square": {"image": "wide"}},
            "extra": {"hat": {"image": "square"}}})");
        m_data = m_files.load(document);
        ASSERT_TRUE(m_data);
    }
    std::string regionShown(const Skeleton& skeleton, int slot) {
        const RegionAttachment* region = skeleton.slots()[std::size_t(slot)].region;
        return region ? m_data->regions[std::size_t(region->region)].name : "nothing";
    }

    std::shared_ptr<const SkeletonData> m_data;
};

TEST_F(SkinTest, NamedSkinShowsAtOnceAndFallsBackToTheDefault) {
    Skeleton skeleton(m_data);
    EXPECT_EQ(regionShown(skeleton, 0), "square");
    EXPECT_EQ(regionShown(skeleton, 1), "nothing") << "the default skin has no hat";

    ASSERT_TRUE(skeleton.setSkin("big"));
    EXPECT_EQ(regionShown(skeleton, 0), "wide");
    EXPECT_EQ(regionShown(skeleton, 1), "square");

    ASSERT_TRUE(skeleton.setSkin("default"));
    EXPECT_EQ(regionShown(skeleton, 0), "square");
}

TEST_F(SkinTest, UnknownSkinIsLoggedAndChangesNothing) {
    Skeleton skeleton(m_data);
    skeleton.setSkin("big");
    const std::uint64_t from = Log::nextSequence();
    EXPECT_FALSE(skeleton.setSkin("tartan"));
    EXPECT_EQ(skeleton.skin().name(), "big");
    EXPECT_EQ(regionShown(skeleton, 0), "wide");
    const std::vector<LogLine> lines = Log::linesSince(from);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("no skin named 'tartan'"), std::string::npos) << lines[0].text;
}

// The robot shipped in assets/skeletons/robot, as the build made it.
TEST(SampleSkeletonTest, LoadsWithItsSkinsAndAnimations) {
    Resources built(defaultResourceRoot("/proc/self/exe"));
    const auto data = built.load<SkeletonData>("Game/skeletons/robot/skeleton");
    ASSERT_TRUE(data) << "build the orv_assets target first";
    EXPECT_NE(data->findSkin("sunny"), nullptr);
    EXPECT_NE(data->findSkin("minty"), nullptr);
    ASSERT_NE(data->findAnimation("idle"), nullptr);
    ASSERT_NE(data->findAnimation("wave"), nullptr);
    EXPECT_FLOAT_EQ(data->findAnimation("idle")->duration, 1.2f);

    Skeleton skeleton(data);
    SkeletonDrawList list;
    list.build(skeleton, {});
    const std::size_t sharedParts = list.quads().size();
    for (const char* skin : {"sunny", "minty"}) {
        skeleton.setSkin(skin);
        list.build(skeleton, {});
        EXPECT_EQ(list.quads().size(), sharedParts + 2) << skin << " adds a body and a head";
    }
}

} // namespace
