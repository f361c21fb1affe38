// Remote configuration fetched from the local services server: defaults until activation, a
// failed or malformed fetch leaving the current values, the completion on the worker.
#include "engine/platform/desktop/HttpRemoteConfig.h"

#include "support/LocalServices.h"
#include "support/Logged.h"

#include <future>
#include <gmock/gmock.h>

using namespace engine::platform;
using testing_support::LocalServicesTest;

namespace {

// The base class is constructed before m_config, so the server's address and m_web are there for
// its initialiser. Each test gets a configuration that has fetched nothing yet.
class HttpRemoteConfigTest : public LocalServicesTest {
protected:
    // Fetches with a cache expiry of zero and waits for the completion.
    FetchStatus fetchNow() {
        // The completion runs on the worker, and the promise carries the status back to the test's
        // thread. The callback refers to this local, so the function must not return before it has
        // run: get() goes on waiting even when the 20 s have passed and the expectation has
        // failed.
        std::promise<FetchStatus> status;
        m_config.fetch(0.0, [&] { status.set_value(m_config.lastFetchStatus()); });
        auto answer = status.get_future();
        EXPECT_EQ(answer.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        return answer.get();
    }

    HttpRemoteConfig m_config{*m_web, {url("/remote-config.json")}};
};

TEST_F(HttpRemoteConfigTest, FetchedValuesCountOnlyOnceActivated) {
    m_server.setRemoteConfig(R"({"ads_zq_apps": "m.capsules|n.2", "other": "x"})");
    m_config.setDefaults({{"ads_zq_apps", "n.0|n.1"}, {"kept", "default"}});
    EXPECT_EQ(m_config.lastFetchStatus(), FetchStatus::NoFetchYet);
    EXPECT_EQ(fetchNow(), FetchStatus::Success);
    // The fetch succeeded, yet the default still answers: fetched values wait apart until
    // activate() puts them in use.
    EXPECT_EQ(m_config.getString("ads_zq_apps"), "n.0|n.1");
    EXPECT_TRUE(m_config.activate());
    EXPECT_EQ(m_config.getString("ads_zq_apps"), "m.capsules|n.2");
    // A key the server did not send falls back to its default after activation, and a key with
    // neither value nor default reads as an empty string.
    EXPECT_EQ(m_config.getString("kept"), "default");
    EXPECT_EQ(m_config.getString("absent"), "");
    EXPECT_FALSE(m_config.activate()) << "nothing new was fetched";
}

// Two fetches in a row must make two requests. Had the second been answered from a cache, the
// server would have counted one.
TEST_F(HttpRemoteConfigTest, ACacheExpiryOfZeroAlwaysAsks) {
    EXPECT_EQ(fetchNow(), FetchStatus::Success);
    EXPECT_EQ(fetchNow(), FetchStatus::Success);
    EXPECT_EQ(m_server.requestsTo("/remote-config.json"), 2);
}

// One way for a fetch to go wrong: the fault the server plays, the document it serves meanwhile
// and a part of the warning that must be logged.
struct BadFetch {
    std::string name;
    tools::ServerFault fault;
    std::string document;
    std::string logged;
};

class HttpRemoteConfigBadFetchTest : public HttpRemoteConfigTest,
                                     public testing::WithParamInterface<BadFetch> {};

TEST_P(HttpRemoteConfigBadFetchTest, FailsAndKeepsTheCurrentValues) {
    m_server.setRemoteConfig(R"({"key": "first"})");
    ASSERT_EQ(fetchNow(), FetchStatus::Success);
    // A good value is put in use first, so the test can tell keeping the current values from
    // falling back to an empty or default one.
    m_config.activate();
    m_server.setFault(GetParam().fault);
    m_server.setRemoteConfig(GetParam().document);
    // Marks the place in the log, so a warning written before the bad fetch cannot satisfy the
    // check at the end.
    const std::uint64_t from = engine::Log::nextSequence();
    EXPECT_EQ(fetchNow(), FetchStatus::Failure);
    EXPECT_FALSE(m_config.activate());
    EXPECT_EQ(m_config.getString("key"), "first");
    EXPECT_THAT(testing_support::logged(engine::LogLevel::Warning, from),
                testing::Contains(testing::HasSubstr(GetParam().logged)));
}

// The first three rows serve valid JSON, so the transfer alone makes them fail; "truncated"
// carries a new value that would show up if part of an answer were used. The last three arrive
// whole and are refused for their content, where a single value that is not a string rejects the
// document.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpRemoteConfigBadFetchTest,
    testing::Values(
        BadFetch{"server_error", tools::ServerFault::ServerError, "{}", "status 500"},
        BadFetch{"stall", tools::ServerFault::Stall, "{}", "Timeout"},
        BadFetch{"truncated", tools::ServerFault::Truncated, R"({"key": "second"})",
                 "partial file"},
        BadFetch{"not_json", tools::ServerFault::None, "{\"key\": ", "expected a JSON object"},
        BadFetch{"not_an_object", tools::ServerFault::None, "[\"key\"]", "expected a JSON object"},
        BadFetch{"value_not_a_string", tools::ServerFault::None, R"({"key": 5})",
                 "at /key: expected a string"}),
    [](const testing::TestParamInfo<BadFetch>& info) { return info.param.name; });

} // namespace
