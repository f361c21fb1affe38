// The local services server on a free loopback port for one test, with the desktop's web
// requests under short limits, so that every fault ends within a second or two.
#pragma once

#include "engine/platform/desktop/CurlWebRequests.h"
#include "engine/platform/ServicesConfig.h"
#include "LocalServicesServer.h"

#include <gtest/gtest.h>
#include <memory>

namespace testing_support {

inline constexpr engine::platform::WebLimits kTestLimits{.connectTimeoutSeconds = 0.5,
                                                         .totalTimeoutSeconds = 1.0,
                                                         .maxBodyBytes = 1u << 20,
                                                         .maxRedirects = 1,
                                                         .maxPictureSide = 64};

class LocalServicesTest : public ::testing::Test {
protected:
    LocalServicesTest() { EXPECT_TRUE(m_server.start()) << "no free loopback port"; }

    std::string url(const std::string& path) const { return m_server.address() + path; }

    // Sends and waits, for far longer than any limit allows a request to take.
    engine::platform::WebResult fetch(engine::platform::WebRequestSettings settings) {
        const auto request = m_web->send(std::move(settings));
        EXPECT_TRUE(request->waitFor(std::chrono::seconds(20))) << "the request never ended";
        return request->done() ? request->result() : engine::platform::WebResult{};
    }

    tools::LocalServicesServer m_server{{.art = ORV_TEST_RESOURCES "/services"}};
    std::unique_ptr<engine::platform::CurlWebRequests> m_web =
        std::make_unique<engine::platform::CurlWebRequests>(kTestLimits);
};

} // namespace testing_support
