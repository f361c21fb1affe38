// The desktop's analytics: every event a JSON line in the data folder by the end of its frame,
// and every line posted to the collector in the end, through failures, stalls and restarts.
#include "engine/platform/desktop/FileAnalytics.h"

#include "e2e/DataDir.h"
#include "support/LocalServices.h"

#include <fstream>
#include <gmock/gmock.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

using namespace engine::platform;
using testing_support::LocalServicesTest;

namespace {

// A file that does not exist gives an empty list, because getline fails at once on an unopened
// stream. A line that is not complete JSON makes parse throw, so a half-written line fails the
// calling test.
std::vector<nlohmann::json> linesOf(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// Waits, for at most 20 s, until the collector holds `count` lines; the ones it holds.
std::vector<std::string> collected(const tools::LocalServicesServer& server, std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Running out of time is not reported here: the lines held so far are returned, and the
    // caller's comparison then fails and shows which are missing.
    while (server.received().size() < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return server.received();
}

// The numbers logFrames() put under "index". A set, so a line that arrives twice after a retry
// counts once: the tests ask that nothing is lost, not that nothing is repeated.
std::set<std::int64_t> indicesOf(const std::vector<std::string>& lines) {
    std::set<std::int64_t> indices;
    for (const std::string& line : lines) {
        indices.insert(nlohmann::json::parse(line)["parameters"]["index"].get<std::int64_t>());
    }
    return indices;
}

// The indices 0 to count - 1, so upTo(3) is {0, 1, 2}; what indicesOf() should give when every
// event arrived.
std::set<std::int64_t> upTo(std::int64_t count) {
    std::set<std::int64_t> all;
    for (std::int64_t i = 0; i < count; ++i) {
        all.insert(i);
    }
    return all;
}

class FileAnalyticsTest : public LocalServicesTest {
protected:
    // Seven divides neither the 10 nor the 5 events a frame logs in the posting tests, so batches
    // and frames do not end together. The short retry waits, 0.05 s and at most 0.2 s, let several
    // failures pass well within the 20 s that collected() allows.
    AnalyticsSettings posting() const {
        return {.collector = url("/collect"),
                .batchSize = 7,
                .retrySeconds = 0.05,
                .maxRetrySeconds = 0.2};
    }
    // Numbers the events on across frames, ending each frame after its own. With 2 frames of 10
    // and first = 50 the indices run from 50 to 69, so a second call can carry on where an earlier
    // one stopped and upTo() can check both together.
    static void logFrames(FileAnalytics& analytics, int frames, int perFrame, int first = 0) {
        for (int frame = 0; frame < frames; ++frame) {
            for (int i = 0; i < perFrame; ++i) {
                analytics.logEvent("play", {{"index", first + frame * perFrame + i}});
            }
            analytics.endFrame();
        }
    }

    // A folder of its own: ctest runs tests side by side, and other checkouts run them too.
    const e2e::DataDir m_data;
    // Must stay below m_data: members are initialised in the order they are declared, and this one
    // reads the path from it.
    const std::filesystem::path m_folder = m_data.path();
};

TEST_F(FileAnalyticsTest, EveryEventIsALineOfJsonByTheEndOfItsFrame) {
    FileAnalytics analytics(m_folder, {}, *m_web);
    analytics.logEvent("intertitial_5", {{"intertitial_5", 1}});
    analytics.customEvent("pelloraAds", {{"moreApps", "say \"hi\"\n\tcafé"}, {"count", 3}});
    EXPECT_TRUE(linesOf(analytics.file()).empty()) << "written once, at the frame's end";
    analytics.endFrame();

    const std::vector<nlohmann::json> lines = linesOf(analytics.file());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "intertitial_5");
    EXPECT_EQ(lines[0]["parameters"], nlohmann::json({{"intertitial_5", 1}}));
    EXPECT_EQ(lines[1]["kind"], "custom");
    EXPECT_EQ(lines[1]["parameters"]["moreApps"], "say \"hi\"\n\tcafé");
    EXPECT_EQ(lines[1]["parameters"]["count"], 3);
    EXPECT_EQ(lines[0]["session"], lines[1]["session"]);
    // Both kinds of event share one session and one sequence, so the custom event's number
    // directly follows the logged event's.
    EXPECT_EQ(lines[1]["seq"].get<int>(), lines[0]["seq"].get<int>() + 1);

    // The argument is the number of events to skip: of the two logged, only the custom one is
    // left.
    const std::vector<AnalyticsEvent> logged = analytics.loggedSince(1);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].kind, AnalyticsEvent::Kind::Custom);
    EXPECT_EQ(std::get<std::string>(logged[0].parameters.at("moreApps")), "say \"hi\"\n\tcafé");
}

// Names, keys and values that JSON must escape, and the widest numbers, read back as given.
TEST_F(FileAnalyticsTest, EveryTextAndNumberReadsBackAsLogged) {
    // The empty text gives an event with an empty name and the parameter key "key". The others
    // cover quotes, backslashes, control characters and multi-byte UTF-8.
    const std::vector<std::string> texts{
        "", "plain", "\"quoted\"", "back\\slash", "\x01\x1f\x7f", "ends in \\", "\n", "ñandú ¿sí?"};
    FileAnalytics analytics(m_folder, {}, *m_web);
    for (const std::string& text : texts) {
        analytics.customEvent(text, {{text + "key", text}});
    }
    // The largest 64-bit integer has no exact double, so a value that went through floating point
    // on its way to the file would come back changed.
    const std::vector<std::int64_t> numbers{0, -1, 42, std::numeric_limits<std::int64_t>::min(),
                                            std::numeric_limits<std::int64_t>::max()};
    for (const std::int64_t number : numbers) {
        analytics.logEvent("number", {{"value", number}});
    }
    analytics.endFrame();

    const std::vector<nlohmann::json> lines = linesOf(analytics.file());
    ASSERT_EQ(lines.size(), texts.size() + numbers.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(lines[i]["name"], texts[i]);
        EXPECT_EQ(lines[i]["parameters"], nlohmann::json({{texts[i] + "key", texts[i]}}));
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(lines[texts.size() + i]["parameters"]["value"].get<std::int64_t>(), numbers[i]);
    }
    // In a fresh folder the sequence starts at 0 and counts custom and plain events together, in
    // the order they were logged.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["seq"].get<std::uint64_t>(), i);
    }
}

TEST_F(FileAnalyticsTest, ALaterRunAppendsAndReadsBackOnlyItsOwnEvents) {
    {
        // The inner scope ends the first run before the second opens the same folder, as a restart
        // would.
        FileAnalytics first(m_folder, {}, *m_web);
        logFrames(first, 1, 3);
    }
    FileAnalytics second(m_folder, {}, *m_web);
    logFrames(second, 1, 2, 3);
    // Three lines from the first run and two from the second share the file, while loggedSince(0)
    // starts at the second run's own first event and gives two.
    EXPECT_EQ(linesOf(second.file()).size(), 5u);
    EXPECT_EQ(second.loggedSince(0).size(), 2u);
}

TEST_F(FileAnalyticsTest, PostingThroughFailuresAndAStallLosesNothing) {
    // Set before the analytics exists, so the very first posts are the ones refused and have to be
    // sent again.
    m_server.failNext(3);
    FileAnalytics analytics(m_folder, posting(), *m_web);
    logFrames(analytics, 5, 10);
    EXPECT_EQ(indicesOf(collected(m_server, 50)), upTo(50));

    m_server.setFault(tools::ServerFault::Stall);
    // Taken once the first 50 events are in and before the next 20 are logged, so the two further
    // requests waited for below are attempts made under the stall.
    const int before = m_server.requestsTo("/collect");
    logFrames(analytics, 2, 10, 50);
    // Two stalled attempts: the first timed out and was retried.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (m_server.requestsTo("/collect") < before + 2 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The stalled attempts have reached the server but delivered nothing, so it still holds just
    // the first 50 lines. Once the fault is lifted the remaining 20 must follow.
    EXPECT_EQ(m_server.received().size(), 50u);
    m_server.setFault(tools::ServerFault::None);
    EXPECT_EQ(indicesOf(collected(m_server, 70)), upTo(70));
}

TEST_F(FileAnalyticsTest, WhatOneRunCouldNotPostTheNextRunPosts) {
    m_server.setFault(tools::ServerFault::ServerError);
    {
        // Every post is answered with an error while this run lives, so its destructor runs with
        // all 20 events still unposted. They must survive in the folder for the next run.
        FileAnalytics refused(m_folder, posting(), *m_web);
        logFrames(refused, 2, 10);
    }
    EXPECT_TRUE(m_server.received().empty());
    m_server.setFault(tools::ServerFault::None);
    FileAnalytics next(m_folder, posting(), *m_web);
    // Indices 20 to 24 follow the 0 to 19 of the refused run, so upTo(25) holds only if the new
    // run posts the old events as well as its own.
    logFrames(next, 1, 5, 20);
    EXPECT_EQ(indicesOf(collected(m_server, 25)), upTo(25));
}

} // namespace
