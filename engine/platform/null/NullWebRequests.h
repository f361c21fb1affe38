// Web requests without a network: each request is recorded and answered at once, on the
// caller's thread, with the answer set for its address, or else with a failure.
#pragma once

#include "engine/platform/WebRequests.h"

#include <map>
#include <mutex>
#include <vector>

namespace engine::platform {

class NullWebRequests final : public WebRequests {
public:
    std::shared_ptr<const WebRequest> send(WebRequestSettings settings) override {
        auto request = std::make_shared<WebRequest>(settings);
        WebResult result;
        {
            const std::lock_guard lock(m_mutex);
            m_sent.push_back(std::move(settings));
            const auto found = m_answers.find(request->settings().url);
            result = found != m_answers.end()
                         ? found->second
                         : WebResult{.error = request->settings().url + ": no network"};
        }
        request->finish(std::move(result));
        return request;
    }

    void answer(const std::string& url, WebResult result) {
        const std::lock_guard lock(m_mutex);
        m_answers[url] = std::move(result);
    }
    std::vector<WebRequestSettings> sent() const {
        const std::lock_guard lock(m_mutex);
        return m_sent;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, WebResult> m_answers;
    std::vector<WebRequestSettings> m_sent;
};

} // namespace engine::platform
