// The probe against the local services server: its page, a wrong marker, a missing page and a
// stalled server.
#include "engine/platform/desktop/HttpConnectivityProbe.h"

#include "support/LocalServices.h"

#include <chrono>
#include <thread>

using namespace engine::platform;
using testing_support::LocalServicesTest;

namespace {

// One row of the table below: the path to ask for, the text the page must carry, the fault the
// server plays and the answer expected. The name becomes part of the test's name, so it must be
// unique and use only letters, digits and underscores.
struct ProbeCase {
    std::string name;
    std::string path;
    std::string marker;
    tools::ServerFault fault;
    bool available;
};

class HttpConnectivityProbeTest : public LocalServicesTest,
                                  public testing::WithParamInterface<ProbeCase> {};

TEST_P(HttpConnectivityProbeTest, AnswersOnlyForThePage) {
    const ProbeCase& c = GetParam();
    m_server.setFault(c.fault);
    // The last setting is the time-out in seconds. This call blocks until there is an answer, so
    // in the stall case it returns false only after that half second.
    HttpConnectivityProbe probe(*m_web, {url(c.path), c.marker, 0.5});
    EXPECT_EQ(probe.internetNetworkAvailable(), c.available);
}

TEST_P(HttpConnectivityProbeTest, AskedWithoutWaitingGivesTheSameAnswerLater) {
    const ProbeCase& c = GetParam();
    m_server.setFault(c.fault);
    HttpConnectivityProbe probe(*m_web, {url(c.path), c.marker, 0.5});
    // ask() hands back a shared answer that is filled in later. The loop polls it for up to 500 ×
    // 10 ms = 5 s, ten times the probe's time-out.
    const std::shared_ptr<const ConnectivityAnswer> answer = probe.ask();
    // Bounded: the probe's own time-out ends every case well within it.
    for (int i = 0; i < 500 && !answer->ready(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Checked before available() is read, since a false from an answer that never came would
    // otherwise pass for a real one.
    ASSERT_TRUE(answer->ready());
    EXPECT_EQ(answer->available(), c.available);
}

const std::string kMarker(tools::LocalServicesServer::kProbeMarker);

// The missing page and the server error are given the right marker, so it is the response that
// makes them fail. The wrong marker comes from a page that is served normally, so there only the
// text decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpConnectivityProbeTest,
    testing::Values(
        ProbeCase{"good_page", "/probe", kMarker, tools::ServerFault::None, true},
        ProbeCase{"wrong_marker", "/probe", "<title>Google", tools::ServerFault::None, false},
        ProbeCase{"not_found", "/no-probe-here", kMarker, tools::ServerFault::None, false},
        ProbeCase{"server_error", "/probe", kMarker, tools::ServerFault::ServerError, false},
        ProbeCase{"stall", "/probe", kMarker, tools::ServerFault::Stall, false}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return info.param.name; });

TEST(ProbePage, TheMarkerCountsOnlyWithinTheFirst80Characters) {
    const std::string marker = "orvendale-probe";
    // The marker has 15 characters, so 65 spaces put its last one exactly at the 80th. One more
    // space below moves that character to the 81st, and the page no longer counts.
    const std::string near = std::string(80 - marker.size(), ' ') + marker;
    EXPECT_TRUE(isProbePage({.status = 200, .body = near}, marker));
    EXPECT_FALSE(isProbePage({.status = 200, .body = " " + near}, marker));
    // The accepted statuses reach 298: 299 is already outside, as is 199 at the lower end.
    EXPECT_TRUE(isProbePage({.status = 298, .body = marker}, marker));
    EXPECT_FALSE(isProbePage({.status = 299, .body = marker}, marker));
    EXPECT_FALSE(isProbePage({.status = 199, .body = marker}, marker));
}

// With an empty address there is nothing to request, so this needs no server, and the answer from
// ask() is ready at once without a polling loop.
TEST(ProbeWithoutAddress, IsFalseWithoutAsking) {
    CurlWebRequests web(testing_support::kTestLimits);
    HttpConnectivityProbe probe(web, {"", "marker", 0.5});
    EXPECT_FALSE(probe.internetNetworkAvailable());
    const std::shared_ptr<const ConnectivityAnswer> answer = probe.ask();
    EXPECT_TRUE(answer->ready());
    EXPECT_FALSE(answer->available());
}

} // namespace
