// The capsule machine played through the automation driver, frame by frame at 1/60 s: the
// phases of a game and their timings, as a child meets them.
#include "AppProcess.h"
#include "DataDir.h"

#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using Json = nlohmann::json;

namespace {

struct Point {
    double x = 0, y = 0;
};

class Machine {
public:
    explicit Machine(const std::string& seed)
        : m_app({ORV_APP, "--headless", "--automation", "--scene", "MgRirovidoLandscape", "--seed",
                 seed, "--data-dir", m_data.path().string()}) {}

    Json ask(const std::string& line) {
        const Json answer = Json::parse(m_app.ask(line), nullptr, false);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false)) << line << ": " << answer;
        return answer;
    }
    int frame() { return ask("frames 0")["frame"]; }
    void frames(int n) { ask("frames " + std::to_string(n)); }
    Json find(const std::string& path) { return ask("find \"" + path + "\""); }
    bool active(const std::string& path) {
        const Json o = find(path);
        return o.value("found", false) && o["activeInHierarchy"].get<bool>();
    }
    Point position(const std::string& path) {
        const Json p = find(path)["position"];
        return {p[0], p[1]};
    }
    double scale(const std::string& path) { return find(path)["localScale"][0]; }
    // A scene field or a live value of the object's component.
    Json get(const std::string& path, const std::string& component, const std::string& name) {
        return ask("get \"" + path + "\" " + component + " " + name)["value"];
    }
    // Names of the clips started since the last call. The sounds that ended meanwhile are
    // kept for ended().
    std::vector<std::string> sounds() {
        std::vector<std::string> clips;
        const Json answer = ask("sounds");
        for (const Json& s : answer["sounds"]) {
            clips.push_back(s["clip"].get<std::string>() + "@" + s["pitch"].dump());
        }
        for (const Json& s : answer["stopped"]) {
            m_ended.push_back(s["clip"].get<std::string>() + ":" + s["end"].get<std::string>());
        }
        return clips;
    }
    // "clip:how" of each sound that ended since the last call.
    std::vector<std::string> ended() {
        sounds();
        return std::exchange(m_ended, {});
    }
    void touch(const char* phase, Point at) {
        ask("touchw 0 " + std::string(phase) + " " + std::to_string(at.x) + " " +
            std::to_string(at.y));
        frames(1);
    }
    void tap(const std::string& path) {
        const Point at = position(path);
        touch("down", at);
        touch("up", at);
    }
    void drag(Point from, Point to) {
        touch("down", from);
        touch("move", {(from.x + to.x) / 2, (from.y + to.y) / 2});
        touch("move", to);
        touch("up", to);
    }
    // Runs frames until `done`, at most `limit`; the number run, or none when it never was.
    template <class Done> std::optional<int> framesUntil(Done done, int limit = 600) {
        for (int n = 0; n < limit; ++n) {
            if (done()) {
                return n;
            }
            frames(1);
        }
        return std::nullopt;
    }

    // This game's figures: the numbers of the active holes.
    std::vector<int> numbers() {
        std::vector<int> shown;
        for (int n = 1; n <= 6; ++n) {
            if (active("Holes/hole-" + std::to_string(n))) {
                shown.push_back(n);
            }
        }
        return shown;
    }
    static std::string figure(int n) { return "Figures/figure-" + std::to_string(n); }
    static std::string hole(int n) { return "Holes/hole-" + std::to_string(n); }
    static std::string placed(int n) { return "Holes/figure-" + std::to_string(n); }

    void fill() {
        frames(40);
        for (int n : numbers()) {
            drag(position(figure(n)), position(hole(n)));
        }
    }

private:
    e2e::DataDir m_data;
    e2e::AppProcess m_app;
    std::vector<std::string> m_ended;
};

bool contains(const std::vector<std::string>& sounds, const std::string& clip) {
    for (const std::string& s : sounds) {
        if (s.find(clip) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(MachineEndToEnd, FiguresPopUpAFifthOfASecondApartWithARisingPlop) {
    Machine m("3");
    std::vector<int> plops;
    std::vector<std::string> pitches;
    for (int n = 0; n < 40; ++n) {
        for (const std::string& s : m.sounds()) {
            if (s.find("plop") != std::string::npos) {
                plops.push_back(m.frame());
                pitches.push_back(s.substr(s.find('@') + 1));
            }
        }
        m.frames(1);
    }
    ASSERT_EQ(plops.size(), 3u);
    EXPECT_EQ(plops[1] - plops[0], 12);
    EXPECT_EQ(plops[2] - plops[1], 12);
    EXPECT_THAT(pitches, testing::ElementsAre("1.25", "1.5", "1.75"));
    EXPECT_EQ(m.numbers().size(), 3u);
}

TEST(MachineEndToEnd, FiguresCanBeDraggedOnlyOnceAllThreeHaveAppeared) {
    Machine m("4");
    m.frames(28); // all three are up, and none is draggable before 0.6 s
    const int n = m.numbers().front();
    const Point home = m.position(Machine::figure(n));
    m.drag(home, {home.x - 2, home.y + 1});
    EXPECT_NEAR(m.position(Machine::figure(n)).x, home.x, 1e-3);
    m.frames(10);
    m.touch("down", home);
    m.touch("move", {home.x - 2, home.y + 1});
    EXPECT_NEAR(m.position(Machine::figure(n)).x, home.x - 2, 0.05) << "follows the finger";
    m.touch("up", {home.x - 2, home.y + 1});
}

TEST(MachineEndToEnd, AWrongDropReturnsTheFigureAndTheRightHoleTakesIt) {
    Machine m("5");
    m.frames(40);
    const std::vector<int> numbers = m.numbers();
    const int n = numbers[0];
    const Point home = m.position(Machine::figure(n));
    m.sounds();
    m.drag(home, m.position(Machine::hole(numbers[1])));
    EXPECT_NEAR(m.position(Machine::figure(n)).x, home.x, 1e-3);
    EXPECT_NEAR(m.scale(Machine::figure(n)), 1, 1e-4);
    EXPECT_TRUE(contains(m.sounds(), "bad-drop"));

    const Point hole = m.position(Machine::hole(n));
    m.drag(home, {hole.x + 1, hole.y + 0.8}); // 1.28 from the centre: near enough
    ASSERT_TRUE(m.find(Machine::placed(n))["found"].get<bool>());
    EXPECT_NEAR(m.position(Machine::placed(n)).x, hole.x, 1e-3);
    EXPECT_NEAR(m.scale(Machine::placed(n)), 0.65, 1e-4);
    EXPECT_TRUE(contains(m.sounds(), "good-drop"));
}

// The lever turns at a tap on itself or on the paw above it.
class LeverTap : public testing::TestWithParam<const char*> {};

TEST_P(LeverTap, OnAMachineNotFullTwistsThenErrsAndChangesNothing) {
    Machine m("6");
    m.frames(40);
    m.sounds();
    m.tap(GetParam());
    EXPECT_TRUE(contains(m.sounds(), "twist"));
    EXPECT_EQ(m.get("wheel-lever", "CircleCollider2D", "enabled"), false) << "while it turns";
    const auto errorAfter = m.framesUntil([&m] { return contains(m.sounds(), "error"); }, 80);
    ASSERT_TRUE(errorAfter.has_value());
    EXPECT_NEAR(*errorAfter, 42, 2) << "0.7 s after the tap";
    EXPECT_EQ(m.get("wheel-lever", "CircleCollider2D", "enabled"), true);
    EXPECT_THAT(m.ended(), testing::Contains("twist:finished")) << "0.6 s long, so never cut";
    EXPECT_FALSE(m.active("Capsule"));
    EXPECT_EQ(m.numbers().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(MachineEndToEnd, LeverTap, testing::Values("wheel-lever", "paw-collider"));

// Each seed deals other holes, another colour, tap count, coat and dance.
class MachineGame : public testing::TestWithParam<const char*> {};

TEST_P(MachineGame, TheFullMachineDeliversAndTheShowOpensTheCapsuleOnItsLastTap) {
    Machine m(GetParam());
    m.fill();
    // The third good drop makes the lever pulse.
    double largest = 1;
    for (int n = 0; n < 30; ++n) {
        m.frames(1);
        largest = std::max(largest, m.scale("wheel-lever"));
    }
    EXPECT_GT(largest, 1.05);
    EXPECT_EQ(m.get("Machine Shine", "ParticleSystem", "isEmitting"), true) << "a full machine";

    const Json standby = Json::parse(R"(["idle-standby"])");
    EXPECT_EQ(m.get("Machine", "SkeletonAnimation", "trackAnimations"), standby);
    m.tap("wheel-lever");
    EXPECT_EQ(m.get("Machine Shine", "ParticleSystem", "isEmitting"), false);
    const auto stirring = m.framesUntil([&m] {
        return m.get("Machine", "SkeletonAnimation", "trackAnimations") ==
               Json::parse(R"(["idle-move-gashapons-loop"])");
    });
    ASSERT_TRUE(stirring.has_value());
    EXPECT_NEAR(*stirring, 42, 2) << "0.7 s after the tap";
    const auto delivered = m.framesUntil([&m] { return m.active("Capsule"); });
    ASSERT_TRUE(delivered.has_value()) << "the capsule drops";
    EXPECT_EQ(m.get("Machine", "SkeletonAnimation", "trackAnimations"), standby);
    const auto backShown = m.framesUntil([&m] { return m.active("back-button-machine"); });
    ASSERT_TRUE(backShown.has_value());
    EXPECT_NEAR(*backShown, 90, 2) << "0.5 s after the drop, then 1 s of zoom";
    const Point capsule = m.position("Capsule");
    EXPECT_NEAR(capsule.x, 0, 1e-3);
    EXPECT_NEAR(capsule.y, 0, 1e-3);

    auto opened = [&m] {
        return m.active("Capsule/Cat Parent/Cat");
    };
    int taps = 0;
    while (!opened() && taps < 10) {
        m.frames(20);
        m.tap("Capsule");
        ++taps;
    }
    EXPECT_GE(taps, 4);
    EXPECT_LE(taps, 7);
    // Time stands still for a tenth of a real second, a quarter second after the opening tap.
    int frozen = 0;
    for (int n = 0; n < 60; ++n) {
        m.frames(1);
        frozen += m.ask("timescale")["timescale"].get<double>() == 0 ? 1 : 0;
    }
    EXPECT_NEAR(frozen, 6, 1);
    EXPECT_EQ(m.ask("timescale")["timescale"].get<double>(), 1);

    // The dance begins 1.8 s after the opening tap, and its sounds keep to its steps.
    std::vector<std::pair<int, std::string>> heard; // frame, clip
    for (int n = 0; n < 300; ++n) {
        m.frames(1);
        for (const std::string& clip : m.sounds()) {
            heard.emplace_back(n, clip.substr(0, clip.find('@')));
        }
    }
    struct Dance {
        const char* opening;
        const char* next;
        int framesApart;
    };
    const Dance dances[] = {{"cat-clap", "clap", 0},
                            {"cat-kiss", "cat-kiss", 156},
                            {"cat-ball", "cat-ball", 180},
                            {"cat-salute", "cat-salute", 180},
                            {"cat-shy", "watch", 60}};
    const Dance* dance = nullptr;
    int began = 0;
    for (const auto& [frame, clip] : heard) {
        for (const Dance& d : dances) {
            if (dance == nullptr && clip == d.opening) {
                dance = &d;
                began = frame;
            }
        }
    }
    ASSERT_NE(dance, nullptr) << "a dance began";
    std::vector<int> nextAt;
    for (const auto& [frame, clip] : heard) {
        if (clip == dance->next && frame > began - 1) {
            nextAt.push_back(frame - began);
        }
    }
    if (std::string(dance->opening) == "cat-clap") {
        ASSERT_GE(nextAt.size(), 8u);
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(nextAt[i], int(i) * 15) << "a clap every quarter second";
        }
    } else {
        const auto later = std::find_if(nextAt.begin(), nextAt.end(), [](int f) { return f > 0; });
        ASSERT_NE(later, nextAt.end()) << dance->opening;
        EXPECT_NEAR(*later, dance->framesApart, 1) << dance->opening;
    }

    // A tap on the dancing cat, in the middle of its body, mews.
    const Point cat = m.position("Capsule/Cat Parent/Cat");
    m.touch("down", {cat.x, cat.y + 0.5});
    m.touch("up", {cat.x, cat.y + 0.5});
    EXPECT_TRUE(contains(m.sounds(), "cat-tap"));

    m.tap("back-button-machine");
    EXPECT_FALSE(m.active("Capsule"));
    EXPECT_FALSE(m.active("back-button-machine"));
    EXPECT_FALSE(m.active("Show Background"));
    EXPECT_NEAR(m.position("Show Frame").y, 11, 1e-3) << "the frame goes back up";
    m.frames(40);
    EXPECT_EQ(m.numbers().size(), 3u) << "a new game";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MachineGame, testing::Values("7", "8", "9", "10"));

} // namespace

// The camera trails each capsule as it drops out and zooms to the show: down towards the tray
// no lower than its limit, leaning the way the capsule rolls, with touches still landing where
// they are drawn; at the burst it is home again and keeps still for the shake and the next
// game, until the next capsule drops.
class TrailingCamera {
public:
    explicit TrailingCamera(Machine& m) : m(m) {}

    Json position() { return m.find("Main Camera")["position"]; }
    Json follower(const std::string& name) { return m.get("Main Camera", "FollowCamera", name); }

    // From the lever's tap on a full machine until the show takes taps, every frame.
    void watchDelivery() {
        m.tap("wheel-lever");
        ASSERT_TRUE(m.framesUntil([this] { return m.active("Capsule"); }).has_value());
        lowest = 0;
        leftmost = 0;
        leanedAhead = false;
        while (!m.active("back-button-machine")) {
            const Json at = position();
            lowest = std::min(lowest, at[1].get<double>());
            leftmost = std::min(leftmost, at[0].get<double>());
            leanedAhead = leanedAhead || follower("lookAheadPos")[0].get<double>() > 0;
            ASSERT_LT(++framesWatched, 400);
            m.frames(1);
        }
    }

    Machine& m;
    double lowest = 0, leftmost = 0;
    bool leanedAhead = false;
    int framesWatched = 0;
};

TEST(MachineEndToEnd, TheCameraTrailsEachCapsuleOutAndIsHomeBeforeItBursts) {
    Machine m("8");
    m.ask("resize 1920 1080");
    TrailingCamera camera(m);
    const Json home = Json::parse("[0, 0, -10]");
    m.fill();
    EXPECT_EQ(camera.position(), home) << "nothing to follow while the machine fills";

    camera.watchDelivery();
    const double limit = camera.follower("yPosRestriction").get<double>();
    EXPECT_LT(camera.leftmost, -0.5) << "it swung towards the tray";
    EXPECT_LT(camera.lowest, limit / 2) << "and down";
    EXPECT_GE(camera.lowest, limit) << "but never below its limit";
    EXPECT_TRUE(camera.leanedAhead) << "looking ahead as the capsule rolled right";

    // A tap on the capsule's right rim, at the pixel where it is drawn with the camera still
    // leaning left: a conversion that took the camera for home would miss it.
    const Json lean = camera.position();
    const double perUnit =
        1080 / (2 * m.get("Main Camera", "Camera", "orthographicSize").get<double>());
    // The collider's radius, 1.2, at the show's scale of 1.5 wobbling by up to 0.2 either way.
    const double smallest = 1.2 * 1.3, largest = 1.2 * 1.7;
    const Point capsule = m.position("Capsule");
    const Point rim{capsule.x + 0.9 * smallest, capsule.y};
    ASSERT_LT(lean[0].get<double>(), -(largest - 0.9 * smallest)) << "leaning far enough to tell";
    const auto pixel = [&](const char* phase) {
        m.ask("touch 0 " + std::string(phase) + " " +
              std::to_string(960 + (rim.x - lean[0].get<double>()) * perUnit) + " " +
              std::to_string(540 + (rim.y - lean[1].get<double>()) * perUnit));
        m.frames(1);
    };
    pixel("down");
    pixel("up");
    EXPECT_EQ(m.get("Capsule/Tap Sparkles", "ParticleSystem", "isEmitting"), true)
        << "the tap swelled the capsule";

    for (int taps = 0; !m.active("Capsule/Cat Parent/Cat"); ++taps) {
        ASSERT_LT(taps, 10) << "the capsule bursts";
        m.frames(20);
        m.tap("Capsule");
    }
    EXPECT_EQ(camera.follower("follow"), false) << "the burst stopped the following";
    for (int n = 0; n < 30; ++n) {
        const Json at = camera.position();
        EXPECT_LE(std::hypot(at[0].get<double>(), at[1].get<double>()), 0.12 + 1e-4)
            << "shaken about home only";
        m.frames(1);
    }
    EXPECT_EQ(camera.position(), home) << "the shake ended where the follow left it";

    m.tap("back-button-machine");
    m.fill();
    EXPECT_EQ(camera.position(), home) << "the next game's filling keeps still";
    camera.watchDelivery();
    EXPECT_LT(camera.leftmost, -0.5) << "the next capsule is trailed as well";
}
