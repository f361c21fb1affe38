// The desktop's web requests: libcurl's multi interface on one worker thread of its own, which
// carries every transfer side by side, so a stalled server holds up only its own requests.
// The thread starts, and loads libcurl, with the first request.
// Pictures are decoded on that thread too. Destroying the service ends what is still under way
// at once, each request abandoned with an error and without its completion.
#pragma once

#include "engine/platform/ServicesConfig.h"
#include "engine/platform/WebRequests.h"

#include <memory>

namespace engine::platform {

class CurlWebRequests final : public WebRequests {
public:
    explicit CurlWebRequests(const WebLimits& limits);
    ~CurlWebRequests() override;

    std::shared_ptr<const WebRequest> send(WebRequestSettings settings) override;

private:
    class Worker;
    const WebLimits m_limits;
    std::unique_ptr<Worker> m_worker; // from the first request on
};

} // namespace engine::platform
