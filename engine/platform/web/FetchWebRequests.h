// The browser's web requests: the browser's own fetch (emscripten_fetch, an XMLHttpRequest),
// started on the page's main thread, whose event loop also hears the answers, between frames.
// A request sent from a worker is handed to the main thread. The time-out is the configured
// total (or the request's shorter one); the body is checked against the cap when it has come;
// the browser follows redirects itself, so their number is the browser's, and a page reaches
// another site's address only when that site allows it (CORS). Pictures are decoded as on the
// desktop. Destroying the service (on the main thread) abandons what is under way, without
// completions.
#pragma once

#include "engine/platform/ServicesConfig.h"
#include "engine/platform/WebRequests.h"

namespace engine::platform {

class FetchWebRequests final : public WebRequests {
public:
    explicit FetchWebRequests(const WebLimits& limits);
    ~FetchWebRequests() override;
    FetchWebRequests(const FetchWebRequests&) = delete;
    FetchWebRequests& operator=(const FetchWebRequests&) = delete;

    std::shared_ptr<const WebRequest> send(WebRequestSettings settings) override;

private:
    struct Job;
    static void startOnMainThread(Job* job);
    void start(std::shared_ptr<WebRequest> request);

    WebLimits m_limits;
};

} // namespace engine::platform
