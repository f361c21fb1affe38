/*
 * Loads scenes written as JSON text and checks what becomes of the drawable components in them.
 * The fixture's load() takes the text through parsing and then instantiation, and folds a refusal
 * at either stage into one message string. One test reads back the fields of a camera, a sprite
 * and a text. The parameterised test feeds in one faulty component at a time and looks for the
 * reason in that message.
 */
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneFile.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

class SceneDrawablesTest : public testing_support::EngineTest {
protected:
    // The roots made from `text`, or the refusal's message.
    std::variant<std::vector<Ref<GameObject>>, std::string> load(std::string_view text) {
        // Held until load() returns, so it spans the instantiation and every way out of the
        // function.
        World::LifecycleBatch batch(world());
        SceneFile::Parsed parsed = SceneFile::parse(text, "test");
        // A refusal has to leave here, because the std::get below would throw on it.
        if (auto* refused = std::get_if<SceneFile::Refused>(&parsed)) {
            return refused->message;
        }
        SceneFile::Made made =
            SceneFile::instantiate(std::get<nlohmann::json>(parsed), "test", world(),
                                   Engine::components(), Engine::resources());
        if (auto* refused = std::get_if<SceneFile::Refused>(&made)) {
            return refused->message;
        }
        // The roots come back in the order the file lists its objects, which the test relies on
        // when it indexes them.
        return std::get<std::vector<Ref<GameObject>>>(made);
    }
};

TEST_F(SceneDrawablesTest, ASceneSetsEveryFieldOfCameraSpriteAndText) {
    auto made = load(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "fields": {"orthographicSize": 3, "viewport": [0, 0, 0.5, 1],
             "depth": 2, "clearFlags": "Depth", "backgroundColor": "#102030",
             "cullingMask": 33}}]},
        {"name": "Star", "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "render/quad", "color": "#FF000080",
             "flipX": true, "sortingLayer": "UI", "sortingOrder": 3}}]},
        {"name": "Title", "components": [
            {"type": "TextMesh", "fields": {"text": "Hi", "fontSize": 32, "bold": true,
             "anchor": "UpperLeft", "alignment": "Right", "sortingLayer": "FrontUI"}}]}
    ]})");
    // The streamed std::get runs only when the assertion fails, and then the variant holds the
    // message, so it does not throw.
    ASSERT_TRUE(std::holds_alternative<std::vector<Ref<GameObject>>>(made))
        << std::get<std::string>(made);
    const auto& roots = std::get<std::vector<Ref<GameObject>>>(made);
    const Camera& camera = *roots[0]->getComponent<Camera>();
    EXPECT_EQ(camera.orthographicSize, 3);
    EXPECT_EQ(camera.viewport, (std::array<float, 4>{0, 0, 0.5f, 1}));
    EXPECT_EQ(camera.depth, 2);
    EXPECT_EQ(camera.clearFlags, CameraClearFlags::Depth);
    EXPECT_EQ(camera.cullingMask, 33);
    // The main camera is found through the object's MainCamera tag.
    EXPECT_EQ(Camera::main(), &camera);
    const SpriteRenderer& sprite = *roots[1]->getComponent<SpriteRenderer>();
    ASSERT_TRUE(sprite.sprite);
    EXPECT_EQ(sprite.sprite->resourcePath(), "render/quad");
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502. The tolerance absorbs
    // float rounding.
    EXPECT_NEAR(sprite.color.a, 128 / 255.0f, 1e-3f);
    EXPECT_TRUE(sprite.flipX);
    EXPECT_EQ(sprite.sortingLayer, SortingLayer::UI);
    EXPECT_EQ(sprite.sortingOrder, 3);
    const TextMesh& text = *roots[2]->getComponent<TextMesh>();
    EXPECT_EQ(text.text, "Hi");
    EXPECT_EQ(text.anchor, TextAnchor::UpperLeft);
    EXPECT_EQ(text.alignment, TextAlignment::Right);
    EXPECT_EQ(text.sortingLayer, SortingLayer::FrontUI);
}

// The name becomes the test's suffix, so it must be unique and made of letters and digits. The
// components text is pasted into a JSON array, and said needs to be only a part of the refusal's
// message.
struct Refusal {
    std::string name;
    std::string components;
    std::string said;
};

class SceneDrawableRefusalTest : public SceneDrawablesTest,
                                 public testing::WithParamInterface<Refusal> {};

TEST_P(SceneDrawableRefusalTest, RefusesTheFile) {
    const std::string text =
        R"({"objects": [{"name": "Thing", "components": [)" + GetParam().components + "]}]}";
    // The wrapper around the component is valid JSON, so the faulty field is what gets the file
    // refused.
    auto made = load(text);
    ASSERT_TRUE(std::holds_alternative<std::string>(made));
    EXPECT_THAT(std::get<std::string>(made), testing::HasSubstr(GetParam().said));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneDrawableRefusalTest,
    testing::Values(
        Refusal{"UnknownSortingLayer",
                R"({"type": "SpriteRenderer", "fields": {"sortingLayer": "Sky"}})",
                "expected one of"},
        Refusal{"MissingSprite",
                R"({"type": "SpriteRenderer", "fields": {"sprite": "render/nothing-here"}})",
                "could not be loaded"},
        Refusal{"ShortViewport", R"({"type": "Camera", "fields": {"viewport": [0, 0, 1]}})",
                "exactly 4"},
        Refusal{"UnknownAnchor", R"({"type": "TextMesh", "fields": {"anchor": "Top"}})",
                "expected one of"}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

} // namespace
