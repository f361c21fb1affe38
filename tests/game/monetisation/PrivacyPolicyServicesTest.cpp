// The privacy policy fetched from the local services server, through the desktop's probe and
// web requests: read when the server answers, nothing on any fault, and the frames go on
// meanwhile.
#include "engine/platform/desktop/HttpConnectivityProbe.h"
#include "game/monetisation/AdmobAds.h"
#include "support/EngineTest.h"
#include "support/LocalServices.h"

#include <chrono>
#include <gmock/gmock.h>
#include <optional>
#include <thread>

using engine::platform::ConnectivityProbe;
using engine::platform::HttpConnectivityProbe;
using engine::platform::MakerSettings;
using engine::platform::WebRequests;
using game::AdmobAds;

namespace {

struct PolicyFault {
    std::string name;
    tools::ServerFault fault;
    bool read;
};

class PrivacyPolicyServicesTest : public testing_support::EngineTest,
                                  public testing::WithParamInterface<PolicyFault> {
protected:
    PrivacyPolicyServicesTest() {
        EXPECT_TRUE(m_server.start()) << "no free loopback port";
        m_maker = engine::Installed<MakerSettings>(
            std::make_unique<MakerSettings>(MakerSettings{m_server.address()}));
        m_probe = engine::Installed<ConnectivityProbe>(std::make_unique<HttpConnectivityProbe>(
            *m_web, engine::platform::ProbeSettings{
                        m_server.address() + "/probe",
                        std::string(tools::LocalServicesServer::kProbeMarker), 1.5}));
    }

    tools::LocalServicesServer m_server{{.art = ORV_TEST_RESOURCES "/services"}};
    engine::Installed<WebRequests> m_web{
        std::make_unique<engine::platform::CurlWebRequests>(testing_support::kTestLimits)};
    engine::Installed<MakerSettings> m_maker;
    engine::Installed<ConnectivityProbe> m_probe;
};

TEST_P(PrivacyPolicyServicesTest, TheTextIsReadOnlyWhenTheServerAnswers) {
    m_server.setFault(GetParam().fault);
    AdmobAds& ads = object("Ads").addComponent<AdmobAds>();
    std::optional<std::string> text;
    ads.fetchPrivatePolicy([&text](const std::string& body) { text = body; });
    // The call only starts the fetch: its answer comes in a later frame, however fast the
    // server (a loopback error can come within the first frame).
    EXPECT_TRUE(ads.isSequenceRunning("getPrivatePolicy"));
    EXPECT_EQ(text, std::nullopt);
    int frames = 0;
    // Bounded: every fault ends within the limits' second or two.
    for (; frames < 2000 && ads.isSequenceRunning("getPrivatePolicy"); ++frames) {
        this->frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(ads.isSequenceRunning("getPrivatePolicy"));
    if (GetParam().read) {
        ASSERT_TRUE(text.has_value());
        EXPECT_THAT(*text, testing::StartsWith("Orvendale privacy policy"));
    } else {
        EXPECT_EQ(text, std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PrivacyPolicyServicesTest,
    testing::Values(PolicyFault{"answered", tools::ServerFault::None, true},
                    PolicyFault{"server_error", tools::ServerFault::ServerError, false},
                    PolicyFault{"stalled", tools::ServerFault::Stall, false},
                    PolicyFault{"truncated", tools::ServerFault::Truncated, false}),
    [](const testing::TestParamInfo<PolicyFault>& info) { return info.param.name; });

} // namespace
