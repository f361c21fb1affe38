// The probe as a web request to the configured page, bounded by the configured time-out.
#pragma once

#include "engine/platform/ConnectivityProbe.h"
#include "engine/platform/ServicesConfig.h"
#include "engine/platform/WebRequests.h"

namespace engine::platform {

class HttpConnectivityProbe final : public ConnectivityProbe {
public:
    HttpConnectivityProbe(WebRequests& web, ProbeSettings settings)
        : m_web(web), m_settings(std::move(settings)) {}

    bool internetNetworkAvailable() override;
    std::shared_ptr<const ConnectivityAnswer> ask() override;

private:
    WebRequests& m_web;
    const ProbeSettings m_settings;
};

// Whether an answer is the probe page's: status 200 to 298, the marker in the first 80
// characters.
bool isProbePage(const WebResult& result, const std::string& marker);

} // namespace engine::platform
