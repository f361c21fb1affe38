// The probe against the local services server: its page, a wrong marker, a missing page and a
// stalled server.
#include "engine/platform/desktop/HttpConnectivityProbe.h"

#include "support/LocalServices.h"

using namespace engine::platform;
using testing_support::LocalServicesTest;

namespace {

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
    HttpConnectivityProbe probe(*m_web, {url(c.path), c.marker, 0.5});
    EXPECT_EQ(probe.internetNetworkAvailable(), c.available);
}

const std::string kMarker(tools::LocalServicesServer::kProbeMarker);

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
    const std::string near = std::string(80 - marker.size(), ' ') + marker;
    EXPECT_TRUE(isProbePage({.status = 200, .body = near}, marker));
    EXPECT_FALSE(isProbePage({.status = 200, .body = " " + near}, marker));
    EXPECT_TRUE(isProbePage({.status = 298, .body = marker}, marker));
    EXPECT_FALSE(isProbePage({.status = 299, .body = marker}, marker));
    EXPECT_FALSE(isProbePage({.status = 199, .body = marker}, marker));
}

TEST(ProbeWithoutAddress, IsFalseWithoutAsking) {
    CurlWebRequests web(testing_support::kTestLimits);
    EXPECT_FALSE(HttpConnectivityProbe(web, {"", "marker", 0.5}).internetNetworkAvailable());
}

} // namespace
