/*
 * Takes scene files from text to living objects, and scenes through their changes. The first tests
 * load a fixture scene and read back its fields, references and event bindings; the parameterized
 * ones put faulty texts through parse and instantiate and want a message naming the place, with
 * the world unchanged. The last group asks the manager for loads by name, by number and
 * asynchronously, steps frames so that the requests take effect, and checks what remains when a
 * load fails. The scene list is loaded ahead of the first scene, which is looked up in it.
 */
#include "engine/scene/SceneFile.h"

#include "engine/core/Layers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineTest.h"
#include "support/TestComponents.h"

#include <chrono>
#include <gmock/gmock.h>
#include <thread>

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::Everything;
using testing_support::Mood;
using testing_support::Recorder;

namespace {

class SceneFileTest : public testing_support::EngineTest {
protected:
    void loadFirst() {
        // sceneNamed looks in the list, so the list comes first; loadNow makes the scene at once,
        // without a frame being stepped.
        ASSERT_TRUE(Engine::scenes().loadSceneList());
        ASSERT_TRUE(Engine::scenes().loadNow(*Engine::scenes().sceneNamed("First")));
    }
};

TEST_F(SceneFileTest, SetsEveryKindOfField) {
    loadFirst();
    GameObject* machine = GameObject::find("Machine");
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->layer(), Layer::UI);
    EXPECT_NEAR(machine->transform().eulerAngles().z, 90, 1e-3);
    EXPECT_EQ(machine->transform().localScale(), Vec3(2, 2, 2));

    const auto& e = *machine->getComponent<Everything>();
    EXPECT_TRUE(e.flag);
    EXPECT_EQ(e.count, 7);
    EXPECT_FLOAT_EQ(e.speed, 2.5f);
    EXPECT_EQ(e.title, "hello");
    EXPECT_EQ(e.offset, Vec2(1, 2));
    EXPECT_EQ(e.target, Vec3(3, 4, 5));
    EXPECT_FLOAT_EQ(e.tint.r, 1.0f);
    // A channel of 128 becomes 128 / 255, about 0.502, a rounded fraction, hence the tolerance.
    EXPECT_NEAR(e.tint.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(e.tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(e.mood, Mood::Grumpy);
    EXPECT_THAT(e.numbers, ElementsAre(3, 1, 2));
    EXPECT_THAT(e.weights, ElementsAre(0.5f, 1.0f, 1.5f));

    Transform* spots = machine->transform().find("Spots");
    ASSERT_EQ(e.spots.size(), 2u);
    EXPECT_EQ(e.spots[0].get(), spots->find("A"));
    EXPECT_EQ(e.spots[1].get(), spots->find("B"));
    // The buddy is the parent of the two spots. It is inactive, and the references to it and to
    // its children are set all the same.
    EXPECT_EQ(e.buddy.get(), &spots->gameObject());
    EXPECT_FALSE(spots->gameObject().activeSelf());

    GameObject* helper = GameObject::find("Helper");
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(e.other.get(), helper->getComponent<Everything>());
    EXPECT_FALSE(e.other->enabled());
    EXPECT_EQ(e.other->tint, (Color{0, 1, 0, 1}));
    EXPECT_EQ(helper->getComponent<Recorder>()->label, "helper");
}

TEST_F(SceneFileTest, EventListsCallTheBoundOperationsInOrder) {
    loadFirst();
    auto& e = *GameObject::find("Machine")->getComponent<Everything>();
    auto& helper = *GameObject::find("Helper")->getComponent<Everything>();
    int runtimeCalls = 0;
    // Joins the bindings made by the scene file instead of replacing them: one invoke reaches Add
    // 4 here, Poke on the helper and this closure.
    const auto id = e.onPoke.addListener([&] { ++runtimeCalls; });
    e.onPoke.invoke();
    EXPECT_THAT(e.calls, ElementsAre("Add 4"));
    EXPECT_THAT(helper.calls, ElementsAre("Poke"));
    EXPECT_EQ(runtimeCalls, 1);
    e.onPoke.removeListener(id);
    // Removal by id takes away the runtime listener alone, so its count stays at 1 while the
    // file's Add 4 is recorded a second time.
    e.onPoke.invoke();
    EXPECT_EQ(runtimeCalls, 1);
    EXPECT_THAT(e.calls, ElementsAre("Add 4", "Add 4"));
}

TEST_F(SceneFileTest, ObjectsAwakeOnlyOnceTheWholeFileIsMade) {
    std::vector<std::string> journal;
    // In place before the load, because awake and onEnable come within it; no frame is stepped in
    // this test.
    Recorder::journal = &journal;
    loadFirst();
    // The vector is local and dies before the fixture does, so the shared pointer must let go of
    // it.
    Recorder::journal = nullptr;
    // The label was set from the file before awake ran.
    EXPECT_THAT(journal, ElementsAre("helper.awake", "helper.onEnable"));
}

struct Refusal {
    // Becomes part of the test's name, so it has to be unique among the cases and made of letters,
    // digits or underscores.
    const char* name;
    const char* text;
    // Has to occur somewhere in the message; a case gives as much of the place and the reason as
    // it wants fixed.
    const char* where;
};

class SceneFileRefusalTest : public testing_support::EngineTest,
                             public testing::WithParamInterface<Refusal> {};

// A fault can come to light in either of two steps: parse, which turns the text into JSON, or
// instantiate, which makes objects from it. The message is taken from whichever refuses, and the
// demands are the same for both: file and place named, the object count as before, no lifecycle
// call recorded.
TEST_P(SceneFileRefusalTest, RefusesTheWholeFileNamingThePlace) {
    const Refusal& r = GetParam();
    std::vector<std::string> journal;
    Recorder::journal = &journal;
    const std::size_t before = world().objectCount();

    std::string message;
    auto parsed = SceneFile::parse(r.text, "scenes/Test");
    if (auto* refused = std::get_if<SceneFile::Refused>(&parsed)) {
        message = refused->message;
    } else {
        // The batch closes with this block, before the object count and the journal are checked,
        // so a lifecycle call let out by its closing would be seen there.
        World::LifecycleBatch batch(world());
        auto made = SceneFile::instantiate(std::get<nlohmann::json>(parsed), "scenes/Test", world(),
                                           Engine::components(), Engine::resources());
        ASSERT_TRUE(std::holds_alternative<SceneFile::Refused>(made));
        message = std::get<SceneFile::Refused>(made).message;
    }
    Recorder::journal = nullptr;
    EXPECT_THAT(message, HasSubstr("scenes/Test"));
    EXPECT_THAT(message, HasSubstr(r.where));
    EXPECT_EQ(world().objectCount(), before) << "nothing half-loads";
    EXPECT_TRUE(journal.empty()) << "no component of a refused file ever runs";
}

// Places are JSON pointers counted from 0: /objects/1/children/0/active belongs to the first child
// of the second object. 4294967301 is 2^32 + 5, which would pass as 5 if it were cut to 32 bits,
// so the range has to be checked before the value is narrowed. 1e999 is beyond the largest double,
// about 1.8e308. LaterObjectFaulty puts a sound object with a Recorder ahead of the fault, so that
// the empty journal shows the earlier object was held back too.
INSTANTIATE_TEST_SUITE_P(
    Faults, SceneFileRefusalTest,
    testing::Values(
        Refusal{"MalformedJson", R"({"objects": [ {"name": "a",} ]})", "malformed JSON"},
        Refusal{"NumberTooLargeForADouble",
                R"({"objects": [{"name": "a", "children": [{"name": "c"}]},
                                {"name": "b", "layer": 1e999}]})",
                "at /objects/1/layer: "},
        Refusal{"NotAnObjectList", R"({"objects": 3})", "at /objects: expected an array"},
        Refusal{"UnknownKey", R"({"objects": [{"name": "a", "nmae": 1}]})", "/objects/0/nmae"},
        Refusal{"MissingName", R"({"objects": [{"tag": "a"}]})", "/objects/0/name"},
        Refusal{"UnknownLayer", R"({"objects": [{"name": "a", "layer": "Nope"}]})",
                "/objects/0/layer"},
        Refusal{"UnknownComponent",
                R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
                "/objects/0/components/0/type: unknown component type 'Nope'"},
        Refusal{
            "UnknownField",
            R"({"objects": [{"name": "a", "components": [{"type": "Everything", "fields": {"nope": 1}}]}]})",
            "/objects/0/components/0/fields/nope"},
        Refusal{
            "WrongType",
            R"({"objects": [{"name": "a", "components": [{"type": "Everything", "fields": {"count": 1.5}}]}]})",
            "/objects/0/components/0/fields/count: expected a whole number"},
        Refusal{
            "WholeNumberPastTheIntRange",
            R"({"objects": [{"name": "a", "components": [{"type": "Everything", "fields": {"count": 4294967301}}]}]})",
            "/objects/0/components/0/fields/count: expected a whole number from"},
        Refusal{"LayerPastTheIntRange", R"({"objects": [{"name": "a", "layer": 4294967301}]})",
                "/objects/0/layer"},
        Refusal{
            "BadEnum",
            R"({"objects": [{"name": "a", "components": [{"type": "Everything", "fields": {"mood": "Sad"}}]}]})",
            "fields/mood: expected one of \"Calm\", \"Happy\", \"Grumpy\""},
        Refusal{
            "FixedArraySize",
            R"({"objects": [{"name": "a", "components": [{"type": "Everything", "fields": {"weights": [1]}}]}]})",
            "fields/weights: expected exactly 3 entries"},
        Refusal{
            "BadColour",
            R"({"objects": [{"name": "a", "components": [{"type": "Everything", "fields": {"tint": "#12345"}}]}]})",
            "fields/tint"},
        Refusal{
            "DanglingId",
            R"({"objects": [{"name": "a", "components": [{"type": "Everything", "fields": {"buddy": "#ghost"}}]}]})",
            "fields/buddy: no object or component has the id 'ghost'"},
        Refusal{
            "DanglingPath",
            R"({"objects": [{"name": "a", "components": [{"type": "Everything", "fields": {"spots": ["a/b"]}}]}]})",
            "fields/spots/0: no object at 'a/b'"},
        Refusal{
            "WrongComponentReferenced",
            R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "id": "rec"}, {"type": "Everything", "fields": {"other": "#rec"}}]}]})",
            "components/1/fields/other: the component there is a 'Recorder'"},
        Refusal{"DuplicateId",
                R"({"objects": [{"name": "a", "id": "x"}, {"name": "b", "id": "x"}]})",
                "/objects/1/id"},
        Refusal{
            "UnknownOperation",
            R"({"objects": [{"name": "a", "components": [{"type": "Everything", "fields": {"onPoke": [{"target": "a", "component": "Everything", "call": "Nope"}]}}]}]})",
            "fields/onPoke/0/call"},
        Refusal{
            "LaterObjectFaulty",
            R"({"objects": [{"name": "r", "components": [{"type": "Recorder"}]}, {"name": "b", "children": [{"name": "c", "active": "yes"}]}]})",
            "/objects/1/children/0/active"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- scene changes ---

class SceneManagerTest : public testing_support::EngineTest {
protected:
    // EXPECT stands here because the ASSERT macros return from their function and cannot be used
    // in a constructor.
    SceneManagerTest() {
        EXPECT_TRUE(scenes().loadSceneList());
        EXPECT_TRUE(scenes().loadNow(*scenes().sceneNamed("First")));
    }
    SceneManager& scenes() { return Engine::scenes(); }
};

TEST_F(SceneManagerTest, ALoadReplacesTheSceneAtTheEndOfTheFrameKeepingSurvivors) {
    // Refs and not plain pointers: they turn false once their object is destroyed, which the
    // checks below rely on.
    Ref<GameObject> machine(GameObject::find("Machine"));
    Ref<Everything> brain(machine->getComponent<Everything>());
    GameObject& survivor = object("Survivor");
    world().dontDestroyOnLoad(survivor);
    std::vector<std::string> loaded;
    scenes().sceneLoaded.add([&](const SceneInfo& info) {
        loaded.push_back(info.name);
        EXPECT_NE(GameObject::find(info.name == "Second" ? "Second Root" : "Machine"), nullptr)
            << "the new scene's objects are there when the notification comes";
    });

    scenes().loadScene("Second");
    EXPECT_TRUE(machine) << "nothing changes before the frame ends";
    frames(1);
    EXPECT_FALSE(machine);
    EXPECT_FALSE(brain);
    EXPECT_EQ(GameObject::find("Survivor"), &survivor);
    EXPECT_EQ(scenes().activeScene().name, "Second");
    EXPECT_EQ(scenes().activeScene().index, 1);
    // The two are Second Root and Survivor, so the objects of First have all gone.
    EXPECT_EQ(world().objectCount(), 2u);

    // By number this time, counted from 0 in the scene list: Second was 1 and First is 0.
    scenes().loadScene(0);
    frames(1);
    EXPECT_EQ(scenes().activeScene().name, "First");
    EXPECT_EQ(GameObject::find("Second Root"), nullptr);
    EXPECT_THAT(loaded, ElementsAre("Second", "First"));
}

TEST_F(SceneManagerTest, ScenesTheListLacksLoadNothing) {
    const std::size_t before = world().objectCount();
    scenes().loadScene("Nowhere");
    // Past the end of the fixtures' list, however many scenes it gains.
    scenes().loadScene(999);
    auto operation = scenes().loadSceneAsync("Nowhere");
    frames(3);
    EXPECT_EQ(scenes().activeScene().name, "First");
    EXPECT_EQ(world().objectCount(), before);
    // A failed operation does not count as done, so code that waits on isDone alone would go on
    // waiting.
    EXPECT_FALSE(operation->isDone());
    EXPECT_TRUE(operation->failed());
    const auto errors = takeErrors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors[0], HasSubstr("'Nowhere'"));
    EXPECT_THAT(errors[1], HasSubstr("999"));
}

TEST_F(SceneManagerTest, ARefusedFileLeavesTheCurrentSceneAsItWas) {
    // Both names lead to a file, unlike Nowhere above: Broken to one with a fault in it, Missing
    // to scenes/NoSuchFile, which gives an error of its own.
    for (const char* name : {"Broken", "Missing"}) {
        scenes().loadScene(name);
        frames(1);
        EXPECT_EQ(scenes().activeScene().name, "First");
        EXPECT_NE(GameObject::find("Machine"), nullptr);
        EXPECT_EQ(GameObject::find("Half"), nullptr);
    }
    const auto errors = takeErrors();
    ASSERT_EQ(errors.size(), 2u);
    // The fault sits in the second object, so a loader that kept what it had made up to there
    // would leave objects behind.
    EXPECT_THAT(errors[0],
                HasSubstr("scenes/Broken' refused: at /objects/1/components/0/fields/count"));
    EXPECT_THAT(errors[1], HasSubstr("scenes/NoSuchFile"));
}

TEST_F(SceneManagerTest, AnAsynchronousLoadSetsItsDoneFlagWhenTheSceneIsMade) {
    auto operation = scenes().loadSceneAsync("Second");
    EXPECT_FALSE(operation->isDone());
    // The parse runs on a worker thread; frames go on, a little apart, until it is in.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline also ends the loop for a load that fails, as isDone then stays false; the
    // ASSERT below reports it.
    while (!operation->isDone() && std::chrono::steady_clock::now() < giveUp) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(operation->isDone());
    EXPECT_FALSE(operation->failed());
    EXPECT_EQ(scenes().activeScene().name, "Second");
    EXPECT_EQ(GameObject::find("Machine"), nullptr);
}

} // namespace
