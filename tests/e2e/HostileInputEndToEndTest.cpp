// The app under hostile and clumsy input: every automation line, however wrong, gets exactly
// one clear answer and the app plays on; a failure is never answered as a success; and frame
// times out of bounds are refused at the command line.
#include "AppProcess.h"
#include "DataDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using Json = nlohmann::json;
using testing::HasSubstr;

namespace {

class DrivenMachine {
public:
    DrivenMachine()
        : m_app({ORV_APP, "--headless", "--automation", "--scene", "MgRirovidoLandscape",
                 "--data-dir", m_data.path().string()}) {}
    // Parsing with exceptions off turns a reply that isn't JSON into a discarded value, which
    // is_object rejects, so the test can name the line that caused it.
    Json ask(const std::string& line) { return Json::parse(m_app.ask(line), nullptr, false); }
    int finish() { return m_app.finish(); }

private:
    // Must stay above m_app: the folder has to exist before its path goes into the app's
    // arguments, and it is removed only after m_app is destroyed.
    e2e::DataDir m_data;
    e2e::AppProcess m_app;
};

TEST(HostileInputEndToEnd, AFailureIsAnsweredAsOneWithItsReason) {
    DrivenMachine app;
    ASSERT_EQ(app.ask("frames 2")["ok"], true);
    // On Linux this device opens normally but fails every write for lack of space, so the app has
    // to notice the failed write; checking that the file opened would not be enough.
    const Json shot = app.ask("screenshot /dev/full");
    EXPECT_EQ(shot["ok"], false);
    EXPECT_THAT(shot.value("error", ""), HasSubstr("/dev/full could not be written"));
    const Json colour = app.ask("call Capsule Gashapon getColor 99");
    EXPECT_EQ(colour["ok"], false);
    EXPECT_THAT(colour.value("error", ""), HasSubstr("no capsule sprites for colour 99"));
    // 1e300 is a finite double but far beyond the largest float, about 3.4e38, so the number
    // parses and only the narrowing can refuse it.
    const Json huge = app.ask("pref set volume float 1e300");
    EXPECT_EQ(huge["ok"], false);
    EXPECT_THAT(huge.value("error", ""), HasSubstr("too large for a float"));
    // The data folder is new, so the preference can exist only if the refused set stored something
    // after all.
    EXPECT_EQ(app.ask("pref get volume float")["exists"], false);
    EXPECT_EQ(app.finish(), 0);
}

// Each line is wrong in its own way: it is answered once, the next line too, and the app goes
// on playing.
const std::vector<std::string> kHostileLines{
    "frobnicate",
    "FRAMES 1",
    "frames",
    "frames -5",
    "frames 1e30",
    "frames 99999999999999999999999",
    "frames nan",
    "seconds nan",
    "seconds inf",
    "seconds 1e400",
    "seconds -1",
    "timescale 1e9",
    "timescale 1e39",
    "timescale nan",
    "timescale -inf",
    "touch 0 down nan 1",
    "touch 99999999999 down 1 1",
    "touch 0 down 1e300 1e300",
    "touch 0 hover 1 1",
    "touchw 0 down 1e30 -1e30",
    "touchw 0 up 1e30 -1e30",
    "mouse down 1 2 3",
    "mouse move",
    "find",
    "find \"",
    "find \"\"",
    "find ////",
    "get",
    "get Capsule",
    "get Capsule Gashapon nothing here",
    "get tag: Gashapon",
    "call",
    "call Capsule Gashapon getColor nan",
    "call Capsule Gashapon getColor 99999999999",
    "call Capsule Gashapon getColor -1",
    "call Capsule Gashapon getColor",
    "call Capsule Gashapon explode",
    "pref set k float nan",
    "pref set k float -1e39",
    "pref set k int 99999999999",
    "pref set k string",
    "pref get",
    "pref get k bool",
    "screenshot",
    "screenshot /no/such/folder/shot.png",
    "screenshot /dev/full",
    "log extra",
    "sounds loud",
    "quit now",
    "\"unterminated",
    "\\\"",
    std::string(1 << 20, 'a'),
    "frames " + std::string(5000, '9'),
    std::string("\x01\x02\xff\xfe frames 1", 10),
    std::string("frames\0 1", 9),
    "\xc3\x28 \xe2\x82",
    "\t \r",
};

TEST(HostileInputEndToEnd, EveryHostileLineGetsExactlyOneClearAnswer) {
    DrivenMachine app;
    // The question after each line keeps the replies in step: a second reply to "frobnicate" would
    // be read as the reply to "scene" and shift all later ones. That is why these checks are
    // ASSERTs and stop at the first mismatch.
    for (const std::string& line : kHostileLines) {
        const Json answer = app.ask(line);
        // One of the lines is 1 MiB long, so failure messages quote no more than its first 60
        // bytes.
        const std::string shown = line.substr(0, 60);
        ASSERT_TRUE(answer.is_object()) << shown;
        ASSERT_TRUE(answer.contains("ok")) << shown;
        // A line may also be answered with ok true; the reason is required only of a refusal.
        if (answer["ok"] == false) {
            EXPECT_FALSE(answer.value("error", "").empty()) << shown;
        }
        // The next answer belongs to the next line: nothing was answered twice.
        ASSERT_EQ(app.ask("scene")["name"], "MgRirovidoLandscape") << "after " << shown;
    }
    EXPECT_EQ(app.ask("frames 60")["frame"].is_number(), true);
    EXPECT_EQ(app.ask("quit")["ok"], true);
    EXPECT_EQ(app.finish(), 0);
}

TEST(HostileInputEndToEnd, FrameTimesOutOfBoundsAreRefusedAtTheCommandLine) {
    // 0.0001 is positive, so refusing just zero and negatives would not pass; nan compares false
    // with every bound, so a check that only looks for values too small or too large would let it
    // through.
    for (const char* refused : {"100000", "10000", "1e30", "nan", "inf", "0", "0.0001", "-1"}) {
        const e2e::DataDir data;
        e2e::AppProcess app({ORV_APP, "--headless", "--frames", "3", "--fixed-dt", refused,
                             "--data-dir", data.path().string()});
        // Two results are ruled out: 0 would mean the value was accepted, and -1 that the process
        // ended without a normal exit.
        const int code = app.finish();
        EXPECT_NE(code, 0) << refused;
        EXPECT_NE(code, -1) << refused << ": it must exit, not die";
    }
}

} // namespace
