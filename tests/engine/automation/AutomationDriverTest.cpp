// The automation driver over the fixture scene "First": each command's answer, the input it
// sends, the fields and live values it reads and the operations it calls, and its refusals.
#include "engine/automation/AutomationDriver.h"

#include "engine/audio/AudioTest.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/Preferences.h"
#include "support/EngineTest.h"
#include "support/TestComponents.h"

#include <atomic>
#include <gmock/gmock.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

using namespace engine;
using Json = nlohmann::ordered_json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::Everything;

namespace {

// Loads the first listed scene and puts a driver over it whose host hooks are played by the
// fixture: one runs a real engine frame, the other pretends to take screenshots. Tests send
// command lines through ask() and compare the JSON that comes back, or look at the engine
// directly.
class AutomationDriverTest : public testing_support::EngineTest {
protected:
    AutomationDriverTest() {
        Engine::scenes().loadSceneList();
        // Loaded at once, so that a test can find the scene's objects before any frame has run.
        Engine::scenes().loadNow(*Engine::scenes().sceneAt(0));
    }

    Json ask(std::string_view line) { return m_driver.execute(line); }
    // Reads through the pointers unchecked, so Machine and its component must still exist when
    // this is called.
    Everything& brain() { return *world().find("Machine")->getComponent<Everything>(); }

    std::vector<std::filesystem::path> m_shots;
    bool m_shotWorks = true;
    // The hooks capture the fixture and read its members when called, so a test can change
    // m_shotWorks after the driver has been built.
    AutomationDriver m_driver{{[this] {
                                   frames(1);
                                   return true;
                               },
                               [this](const std::filesystem::path& file) {
                                   // The failure is logged before the hook returns false, because
                                   // the driver answers a failed screenshot with the logged text.
                                   if (!m_shotWorks) {
                                       Log::error("the disk is full");
                                   }
                                   // Noted even when the shot fails, so a test can see that the
                                   // host was asked.
                                   m_shots.push_back(file);
                                   return m_shotWorks;
                               }}};
};

TEST_F(AutomationDriverTest, FramesAdvanceAndAnswerTheClock) {
    // A frame of this fixture lasts 1/60 s, so three of them bring both clocks to 0.05.
    EXPECT_EQ(ask("frames 3"), Json::parse(R"({"ok":true,"frame":3,"time":0.05,
                                              "unscaledTime":0.05})"));
    // Zero frames is a valid request that just reports the clock.
    EXPECT_EQ(ask("frames 0")["frame"], 3);
}

TEST_F(AutomationDriverTest, SecondsCountRealTimeWhateverTheTimeScale) {
    EXPECT_EQ(ask("timescale 0.5")["timescale"], 0.5);
    // The seconds are measured on the unscaled clock: one second takes 60 frames whatever the
    // scale, while game time at scale 0.5 moves on by only half a second.
    const Json answer = ask("seconds 1");
    EXPECT_EQ(answer["frame"], 60);
    EXPECT_EQ(answer["unscaledTime"], 1.0);
    EXPECT_EQ(answer["time"], 0.5);
    // Without an argument the command reads the scale and leaves it as it is.
    EXPECT_EQ(ask("timescale")["timescale"], 0.5);
}

TEST_F(AutomationDriverTest, TouchesTakeEffectInTheNextFrame) {
    ASSERT_EQ(ask("touch 4 down 100 200")["ok"], true);
    // The touch is accepted but waits for a frame, so input shows nothing yet.
    EXPECT_EQ(Engine::input().touchCount(), 0);
    ask("frames 1");
    ASSERT_EQ(Engine::input().touchCount(), 1);
    const Touch touch = Engine::input().getTouch(0);
    // The 4 is only the script's name for the finger; input reports it as finger 0.
    EXPECT_EQ(touch.fingerId, 0);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    EXPECT_NEAR(touch.position.x, 100, 1e-3);
    EXPECT_NEAR(touch.position.y, 200, 1e-3);
    ask("touch 4 cancel 100 200");
    ask("frames 1");
    // A cancelled touch is still listed in the frame that cancels it, so its phase can be read
    // there.
    EXPECT_EQ(Engine::input().getTouch(0).phase, TouchPhase::Cancelled);
}

TEST_F(AutomationDriverTest, WorldTouchesGoThroughTheMainCamera) {
    // World coordinates need a camera to become pixels, so the command is refused until one
    // exists.
    EXPECT_EQ(ask("touchw 0 down 1 2")["error"], "no main camera");
    // At z = -10 with its default size of 5, the camera shows 72 pixels per unit on 720.
    world().find("Main Camera")->addComponent<Camera>();
    ASSERT_EQ(ask("touchw 0 down 1 2")["ok"], true);
    ask("frames 1");
    ASSERT_EQ(Engine::input().touchCount(), 1);
    // World (0, 0) falls on the screen's centre at (640, 360). The point (1, 2) is therefore 72
    // pixels to the right of it and 144 above in y.
    EXPECT_NEAR(Engine::input().getTouch(0).position.x, 640 + 72, 1e-2);
    EXPECT_NEAR(Engine::input().getTouch(0).position.y, 360 + 144, 1e-2);
}

TEST_F(AutomationDriverTest, MouseButtonsAndMovesReachInput) {
    ask("mouse down 10 20");
    ask("frames 1");
    EXPECT_TRUE(Engine::input().getMouseButtonDown(0));
    // The move and the release are sent before the same frame, which must apply both: the button
    // goes up and the pointer ends at the new place.
    ask("mouse move 30 40");
    ask("mouse up 30 40");
    ask("frames 1");
    EXPECT_TRUE(Engine::input().getMouseButtonUp(0));
    EXPECT_EQ(Engine::input().mousePosition(), Vec2(30, 40));
}

void expectNear(const Json& actual, std::vector<double> expected) {
    // Checked first because the loop indexes `actual` by the expected length. A failure leaves
    // only this helper, and the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << actual;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].get<double>(), expected[i], 1e-5) << actual;
    }
}

TEST_F(AutomationDriverTest, FindDescribesAnObjectByPath) {
    Json answer = ask("find Machine/Spots/B");
    // The parents' rotation and scale leave rounding in the world values.
    expectNear(answer["position"], {0, 4, 0});
    expectNear(answer["euler"], {0, 0, 90});
    // The two rounded values have been checked with a tolerance; removing them lets everything
    // else be compared exactly. An ordered_json keeps its keys in order, so this comparison covers
    // the order of the answer's keys too.
    answer.erase("position");
    answer.erase("euler");
    EXPECT_EQ(answer, Json::parse(R"({
        "ok": true, "found": true, "path": "Machine/Spots/B",
        "active": true, "activeInHierarchy": false,
        "localPosition": [2, 0, 0], "localScale": [1, 1, 1],
        "tag": "Untagged", "layer": 0, "layerName": "Default",
        "components": ["Transform"], "children": []})"));
    EXPECT_EQ(ask("find Machine")["components"], Json::parse(R"(["Transform", "Everything"])"));
    EXPECT_EQ(ask("find Machine")["layerName"], "UI");
}

// A path to look up and the path that must come back. They differ for tags, where the answer names
// the object that carries the tag.
struct FindCase {
    const char* name;
    const char* path;
    const char* found; // the path of what is found, or "" for nothing
};

class AutomationFindTest : public AutomationDriverTest,
                           public ::testing::WithParamInterface<FindCase> {};

TEST_P(AutomationFindTest, FindsWhatThePathNames) {
    const Json answer = ask(std::string("find ") + GetParam().path);
    ASSERT_EQ(answer["ok"], true);
    // Finding nothing is still an ok answer, marked by `found` being false.
    EXPECT_EQ(answer["found"], *GetParam().found != '\0');
    // value() supplies an empty string when the answer has no path, which matches the empty
    // `found` of the cases that expect nothing.
    EXPECT_EQ(answer.value("path", ""), GetParam().found);
}

// Covers plain paths, names that need quotes and lookup by tag, each with a miss. An empty quoted
// name must find nothing instead of some arbitrary object.
const FindCase kFindCases[] = {
    {"Root", "Machine", "Machine"},
    {"QuotedNameWithABlank", "\"Main Camera\"", "Main Camera"},
    {"Tag", "tag:Player", "Helper"},
    {"FirstWithTheTagInHierarchyOrder", "tag:Untagged", "Machine"},
    {"MissingChild", "Machine/Nothing", ""},
    {"MissingRoot", "Nowhere", ""},
    {"MissingTag", "tag:Enemy", ""},
    {"EmptyName", "\"\"", ""},
};

// googletest needs a std::string for the test's name, so the C string is converted.
INSTANTIATE_TEST_SUITE_P(Paths, AutomationFindTest, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutomationDriverTest, GetWritesEveryKindOfFieldAsTheSceneFileWould) {
    const Json answer = ask("get Machine Everything");
    // Colours come as fractions, so 128 of 255 reads 0.5019608. Enums are written by name, object
    // references as hierarchy paths, and an event entry whose operation takes no argument has no
    // "argument" key.
    EXPECT_EQ(answer["fields"], Json::parse(R"({
        "flag": true, "count": 7, "speed": 2.5, "title": "hello",
        "offset": [1, 2], "target": [3, 4, 5], "tint": [1, 0.5019608, 0, 0.5019608],
        "mood": "Grumpy", "numbers": [3, 1, 2], "weights": [0.5, 1, 1.5],
        "spots": ["Machine/Spots/A", "Machine/Spots/B"], "buddy": "Machine/Spots",
        "other": "Helper",
        "onPoke": [
            {"target": "Machine", "component": "Everything", "call": "Add", "argument": 4},
            {"target": "Helper", "component": "Everything", "call": "Poke"}]})"));
}

TEST_F(AutomationDriverTest, GetReadsOneFieldAndNoneForAReferenceToNothing) {
    EXPECT_EQ(ask("get Machine Everything count"), Json::parse(R"({"ok":true,"value":7})"));
    // Destroyed immediately, because no frame runs before the next command. The field that pointed
    // to Helper must then read as null, not as an error or an old path.
    world().destroyImmediate(*world().find("Helper"));
    EXPECT_EQ(ask("get Machine Everything other")["value"], nullptr);
}

TEST_F(AutomationDriverTest, AnEnumValueNoMemberNamesIsWrittenAsItsNumber) {
    // The cast makes a value that has no name in the enum, for which the answer falls back to the
    // bare number.
    brain().mood = static_cast<testing_support::Mood>(3);
    EXPECT_EQ(ask("get Machine Everything mood")["value"], 3);
}

TEST_F(AutomationDriverTest, CallRunsTheOperationWithItsArgumentConverted) {
    // An operation that succeeds answers with nothing but ok; what it did is read from the
    // component's list of calls further down.
    EXPECT_EQ(ask("call Machine Everything Poke"), Json::parse(R"({"ok":true})"));
    ask("call Machine Everything Add 5");
    // The quotes hold the two words together as one argument and are not part of the text the
    // operation receives.
    ask("call Machine Everything Say \"two words\"");
    ask("call Machine Everything Switch true");
    // The list shows both the order of the calls and the converted values: 5 as a number, the
    // quoted text as one string, true as a switch.
    EXPECT_THAT(brain().calls, ElementsAre("Poke", "Add 5", "Say two words", "Switch on"));
}

TEST_F(AutomationDriverTest, ACallThatLogsAnErrorAnswersNotOkWithThatError) {
    // The operation returns no failure of its own here; the error it logs is what turns the answer
    // into a refusal and supplies its text.
    EXPECT_EQ(ask("call Machine Everything Grumble noise"),
              Json::parse(R"({"ok":false,"error":"Everything cannot stand noise"})"));
    // The answer says not ok, yet the operation did run and its effects stay.
    EXPECT_THAT(brain().calls, ElementsAre("Grumble noise"));
    // Joined at once, so the worker's error is certain to be in the log before the next command is
    // sent.
    std::thread([] { Log::error("a worker's own trouble"); }).join();
    EXPECT_EQ(ask("call Machine Everything Poke")["ok"], true)
        << "an error another thread logged is not the call's";
}

TEST_F(AutomationDriverTest, LogAnswersTheLinesSinceTheLastLog) {
    // Throws away whatever was logged while the fixture was set up, so that the next answer holds
    // only the two lines below.
    ask("log");
    Log::info("first");
    Log::warning("second");
    EXPECT_EQ(ask("log"), Json::parse(R"({"ok":true,"lines":[
        {"level":"info","text":"first"},{"level":"warning","text":"second"}]})"));
    EXPECT_EQ(ask("log")["lines"], Json::array());
}

TEST_F(AutomationDriverTest, LogLosesNoLineAWorkerWritesWhileItAnswers) {
    // Starts the count from an empty backlog.
    ask("log");
    constexpr int kLines = 5000;
    std::atomic<bool> finished = false;
    // The worker logs as fast as it can while this thread keeps asking for the log, so that
    // reading and writing overlap. The flag is set only after the last line has been logged.
    std::thread worker([&finished] {
        for (int i = 0; i < kLines; ++i) {
            Log::info("worker line {}", i);
        }
        finished = true;
    });
    int read = 0;
    const auto readLog = [&] {
        const Json answer = ask("log");
        for (const Json& line : answer["lines"]) {
            // Counts only the worker's lines, so anything else in the log cannot disturb the
            // total.
            read += line["text"].get<std::string>().starts_with("worker line") ? 1 : 0;
        }
    };
    while (!finished) {
        readLog();
    }
    worker.join();
    // Lines written after the loop's last answer are still waiting. Once the worker is joined
    // nothing more can arrive, so one more read collects them all.
    readLog();
    // Equality catches lines answered twice as well as lines lost.
    EXPECT_EQ(read, kLines);
}

TEST_F(AutomationDriverTest, PreferencesAreSetAndRead) {
    // Setting a preference answers with the same shape as reading it, so a script sees at once
    // what was stored.
    EXPECT_EQ(ask("pref set best int 12"),
              Json::parse(R"({"ok":true,"key":"best","exists":true,"value":12})"));
    ask("pref set volume float 0.3");
    ask("pref set name string \"Ana Lu\"");
    EXPECT_EQ(ask("pref get best int")["value"], 12);
    // A float 0.3 widened to double would be about 0.300000012 and fail this comparison, so the
    // answer must carry the short decimal.
    EXPECT_EQ(ask("pref get volume float")["value"], 0.3);
    EXPECT_EQ(ask("pref get name string")["value"], "Ana Lu");
    // A missing key is not an error: `exists` is false and the value is the type's zero.
    EXPECT_EQ(ask("pref get missing int"),
              Json::parse(R"({"ok":true,"key":"missing","exists":false,"value":0})"));
}

TEST_F(AutomationDriverTest, AFloatPreferenceOutOfAFloatsRangeIsRefusedAndKeepsTheOldValue) {
    ask("pref set volume float 0.3");
    // 1e300 and -1e39 are fine as doubles but lie beyond a float's largest value, about 3.4e38.
    // Infinity and NaN are refused as well.
    for (const char* line : {"pref set volume float 1e300", "pref set volume float -1e39",
                             "pref set volume float inf", "pref set volume float nan"}) {
        const Json answer = ask(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer.contains("error")) << line;
    }
    EXPECT_EQ(ask("pref get volume float")["value"], 0.3);
    // Goes past the driver straight to the store, which must keep the old value by itself.
    Engine::prefs().setFloat("volume", std::numeric_limits<float>::infinity());
    EXPECT_EQ(Engine::prefs().getFloat("volume"), 0.3f) << "the store refuses it too";
}

TEST_F(AutomationDriverTest, SceneNamesTheActiveScene) {
    EXPECT_EQ(ask("scene"), Json::parse(R"({"ok":true,"name":"First","index":0})"));
}

TEST_F(AutomationDriverTest, ScreenshotsGoThroughTheHostAndReportItsFailure) {
    EXPECT_EQ(ask("screenshot shot.png")["file"], "shot.png");
    // From here the screenshot hook fails. The answer's error must be the text the hook logged,
    // and the second path is still recorded.
    m_shotWorks = false;
    EXPECT_EQ(ask("screenshot other.png")["error"], "the disk is full");
    EXPECT_THAT(m_shots, ElementsAre("shot.png", "other.png"));
}

TEST_F(AutomationDriverTest, SoundsIsEmptyWhenNothingPlayed) {
    EXPECT_EQ(ask("sounds"), Json::parse(R"({"ok":true,"sounds":[],"stopped":[]})"));
}

// --- live state: what components have while they run, beside their scene fields ---

TEST_F(AutomationDriverTest, GetReadsWhetherAComponentIsEnabledNow) {
    // Added by the test and not by the scene, so its state comes from the running component.
    auto& wall = object("Wall").addComponent<BoxCollider2D>();
    EXPECT_EQ(ask("get Wall BoxCollider2D enabled")["value"], true);
    wall.setEnabled(false);
    EXPECT_EQ(ask("get Wall BoxCollider2D enabled")["value"], false);
    const Json all = ask("get Wall BoxCollider2D");
    // Live values stand under their own key, apart from the scene fields in "fields", so the two
    // kinds cannot be confused.
    EXPECT_EQ(all["live"], Json::parse(R"({"enabled":false,"isActiveAndEnabled":false})"));
    EXPECT_TRUE(all["fields"].contains("size"));
    wall.setEnabled(true);
    EXPECT_EQ(ask("get Wall BoxCollider2D isActiveAndEnabled")["value"], true);
}

TEST_F(AutomationDriverTest, GetReadsTheAnimationEachSkeletonTrackPlaysNow) {
    auto& robot = object("Robot").addComponent<SkeletonAnimation>();
    robot.setSkeletonData(Engine::resources().load<SkeletonData>("skeletons/blocks/skeleton"));
    const std::string tracks = "get Robot SkeletonAnimation trackAnimations";
    // Before anything is set there are no tracks, and the answer is an empty array, not null.
    EXPECT_EQ(ask(tracks)["value"], Json::array());
    ask("call Robot SkeletonAnimation setAnimation wave");
    EXPECT_EQ(ask(tracks)["value"], Json::parse(R"(["wave"])"));
    // Playing on track 2 leaves track 1 unused. It appears as an empty string, so that a position
    // in the array is always the track's number.
    robot.setAnimation(2, "wave", false);
    EXPECT_EQ(ask(tracks)["value"], Json::parse(R"(["wave", "", "wave"])"));
    EXPECT_EQ(ask("get Robot SkeletonAnimation animation")["value"], "")
        << "the field keeps the value the scene started it with";
}

TEST_F(AutomationDriverTest, GetReadsWhetherAParticleSystemPlays) {
    // Puts the system into a known state, stopped and without particles, before the first step.
    object("Sparks").addComponent<ParticleSystem>().stopAndClear();
    struct Step {
        const char* operation;
        bool playing, emitting, paused;
    };
    // The steps run in order on one system, each starting from what the one before left. Pausing
    // ends both playing and emitting but keeps the particles; stopping ends only the emission, and
    // the system counts as playing while particles remain.
    const Step steps[] = {
        {"play", true, true, false},    {"pause", false, false, true},
        {"play", true, true, false},    {"stop", true, false, false}, // its particles live on
        {"clear", false, false, false},
    };
    for (const Step& step : steps) {
        ask(std::string("call Sparks ParticleSystem ") + step.operation);
        // Half a second is long enough for a playing system to have emitted, and short enough for
        // particles to survive a stop.
        ask("frames 30");
        const Json live = ask("get Sparks ParticleSystem")["live"];
        EXPECT_EQ(live["isPlaying"], step.playing) << step.operation;
        EXPECT_EQ(live["isEmitting"], step.emitting) << step.operation;
        EXPECT_EQ(live["isPaused"], step.paused) << step.operation;
        // Particles are expected while the system plays or is paused; after clear it is neither,
        // so the count must be zero.
        EXPECT_EQ(live["particleCount"].get<int>() > 0, step.playing || step.paused)
            << step.operation;
    }
}

// The same kind of driver over the audio fixture, which can write and load its own clips. Its
// screenshot hook is left empty because no test here takes one.
class AutomationSoundsTest : public audio_test::AudioTest {
protected:
    Json ask(std::string_view line) { return m_driver.execute(line); }

    AutomationDriver m_driver{{[this] {
                                   frames(1);
                                   return true;
                               },
                               {}}};
};

TEST_F(AutomationSoundsTest, SoundsListsTheClipsStartedAndTheSoundsEndedSinceItsLastAnswer) {
    AudioSource& speaker = source("Speaker");
    speaker.clip = clip("plop", {.seconds = 0.1});
    ask("call Speaker AudioSource play");
    EXPECT_EQ(ask("get Speaker AudioSource isPlaying")["value"], true);
    // Lets the sound be mixed for one frame, well short of the clip's six, so the stop really cuts
    // it off.
    ask("frames 1");
    ask("call Speaker AudioSource stop");
    EXPECT_EQ(ask("get Speaker AudioSource isPlaying")["value"], false);
    // One answer carries both lists: the start with its resource path and the volume and pitch it
    // was played at, and the end with the way it came about.
    EXPECT_EQ(ask("sounds"), Json::parse(R"({"ok":true,
        "sounds":[{"source":"Speaker","clip":"plop","resource":"sounds/plop","volume":1,"pitch":1}],
        "stopped":[{"source":"Speaker","clip":"plop","end":"stopped"}]})"));

    ask("call Speaker AudioSource play");
    // Twelve frames are 0.2 s, twice the clip's length, so this time it ends by itself and is
    // reported as finished.
    ask("frames 12");
    EXPECT_EQ(ask("sounds")["stopped"],
              Json::parse(R"([{"source":"Speaker","clip":"plop","end":"finished"}])"));
    // The answer before has used up the record, so asking again gives nothing.
    EXPECT_EQ(ask("sounds")["stopped"], Json::array());
}

TEST_F(AutomationDriverTest, RunAnswersEachLineUntilQuit) {
    // The second line ends in a carriage return as well, which must not upset the reading. The
    // frames after quit must never run.
    std::istringstream commands("frames 2\nbogus\r\nquit\nframes 5\n");
    std::ostringstream answers;
    // A refused command in between does not change the result: the run still ends with 0.
    EXPECT_EQ(m_driver.run(commands, answers), 0);
    std::istringstream lines(answers.str());
    std::vector<Json> parsed;
    for (std::string line; std::getline(lines, line);) {
        // Each line is parsed by itself, so an answer spread over several lines would fail here.
        parsed.push_back(Json::parse(line));
    }
    // Three answers for four commands: quit is answered, and the line behind it is not.
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed[0]["frame"], 2);
    EXPECT_EQ(parsed[1]["ok"], false);
    EXPECT_EQ(parsed[2], Json::parse(R"({"ok":true})"));
    EXPECT_TRUE(m_driver.quitRequested());
    EXPECT_EQ(time().frameCount(), 2u);
}

TEST_F(AutomationDriverTest, ARefusedCommandIsLogged) {
    // Beside the answer to the script, the refusal must also reach the log, exactly once.
    ask("bogus");
    const std::vector<std::string> errors = takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("unknown command 'bogus'"));
}

TEST(AutomationDriverHooks, WhenTheHostEndsTheRunFramesStopAndNoMoreCommandsAreRead) {
    const Engine engine({});
    int ran = 0;
    bool ending = false;
    // The first driver is ended by its frame hook, which returns false on the fourth call, while
    // mustEnd stays false throughout.
    AutomationDriver driver({.runFrame = [&] { return ++ran <= 3; },
                             .mustEnd =
                                 [&] {
                                     return ending;
                                 }});
    std::istringstream commands("frames 1000000\nframes 1\n");
    std::ostringstream answers;
    EXPECT_EQ(driver.run(commands, answers), 0);
    // Parsing the whole output as one document would throw if a second answer followed, so this
    // also shows that the second command was not read.
    const Json answer = Json::parse(answers.str());
    EXPECT_EQ(answer["ok"], false);
    EXPECT_THAT(answer["error"].get<std::string>(), HasSubstr("the run was ended"));
    EXPECT_EQ(ran, 4) << "three frames ran, the fourth was refused";

    // Here the frame hook would go on for ever and only mustEnd stops the run. It holds `ending`
    // by reference, so setting the flag after construction takes effect.
    AutomationDriver ended({.runFrame = [] { return true; },
                            .mustEnd =
                                [&] {
                                    return ending;
                                }});
    ending = true;
    std::istringstream unread("frames 1\n");
    std::ostringstream none;
    ended.run(unread, none);
    // The end is checked before the first command is read, so not even a refusal is written.
    EXPECT_EQ(none.str(), "");
}

TEST(AutomationDriverHooks, WithoutAFrameHookFramesAreRefused) {
    const Engine engine({});
    // Neither hook is given, so each command that depends on one must be refused with a reason
    // instead of calling an empty function.
    AutomationDriver driver({});
    EXPECT_EQ(driver.execute("frames 1")["error"], "this host cannot run frames");
    EXPECT_THAT(driver.execute("screenshot a.png")["error"].get<std::string>(),
                HasSubstr("need a renderer"));
}

// A command that must be refused and a piece of text its error must contain.
struct RefusalCase {
    const char* name;
    const char* command;
    const char* error; // a part of the answer's error
};

class AutomationRefusalTest : public AutomationDriverTest,
                              public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AutomationRefusalTest, AnswersNotOkWithTheReason) {
    const Json answer = ask(GetParam().command);
    EXPECT_EQ(answer["ok"], false);
    EXPECT_THAT(answer["error"].get<std::string>(), HasSubstr(GetParam().error));
    // Just "ok" and "error": a refusal carries no half-finished result beside them.
    EXPECT_EQ(answer.size(), 2u);
}

// Numbers are refused at different stages: text that does not parse, values too large for a float,
// and values outside a command's own range. 1e300 as a coordinate fails for the float, but 1e39 as
// a time scale is turned away by the 0 to 100 range.
const RefusalCase kRefusals[] = {
    {"Empty", "  ", "empty command"},
    {"Unknown", "jump 3", "unknown command 'jump'"},
    {"MissingArgument", "frames", "usage: frames N"},
    {"ExtraArgument", "frames 1 2", "usage: frames N"},
    {"NotAWholeNumber", "frames 1.5", "'1.5' is not a whole number"},
    {"NegativeFrames", "frames -1", "negative"},
    {"NegativeSeconds", "seconds -0.5", "negative"},
    {"NotANumber", "seconds soon", "'soon' is not a number"},
    {"NegativeFinger", "touch -1 down 1 1", "out of range"},
    {"UnknownTouchAction", "touch 0 press 1 1", "'press' is not one of down|move|up|cancel"},
    {"BadCoordinate", "touch 0 down x 1", "'x' is not a number"},
    {"CoordinateBeyondAFloat", "touch 0 down 1e300 1", "'1e300' is too large for a float"},
    {"MouseBeyondAFloat", "mouse move 1 -1e39", "'-1e39' is too large for a float"},
    {"WorldTouchWithBadCoordinate", "touchw 0 down 1 y", "'y' is not a number"},
    {"UnknownMouseAction", "mouse click 1 1", "not one of down|move|up"},
    {"UnterminatedQuote", "find \"Main Camera", "unterminated quote"},
    {"GetFromNoObject", "get Nowhere Everything count", "no object 'Nowhere'"},
    {"GetFromNoComponent", "get Machine Recorder label", "'Machine' has no component 'Recorder'"},
    {"GetNoField", "get Machine Everything colour", "'Everything' has no field 'colour'"},
    {"CallNoOperation", "call Machine Everything Explode", "no operation 'Explode'"},
    {"CallBadArgument", "call Machine Everything Add seven", "does not take that argument"},
    {"CallMissingArgument", "call Machine Everything Add", "does not take that argument"},
    {"PrefUnknownType", "pref get k long", "'long' is not one of int|float|string"},
    {"PrefBadInt", "pref set k int 1.5", "'1.5' is not a whole number"},
    {"PrefSetWithoutValue", "pref set k int", "usage: pref"},
    {"PrefGetWithValue", "pref get k int 3", "usage: pref"},
    {"PrefUnknownAction", "pref drop k int", "not one of get|set"},
    {"NegativeTimeScale", "timescale -1", "from 0 to 100"},
    {"InfiniteTimeScale", "timescale inf", "not a number"},
    {"NoNumberTimeScale", "timescale nan", "not a number"},
    {"HugeTimeScale", "timescale 1e9", "from 0 to 100"},
    {"TimeScaleBeyondAFloat", "timescale 1e39", "from 0 to 100"},
};

INSTANTIATE_TEST_SUITE_P(Commands, AutomationRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
