/*
 * Judges whether the internet is reachable by fetching the configured page and testing the answer
 * with isProbePage(). One method blocks its caller for the result, the other returns an answer
 * that the request's completion settles later. With no address configured nothing is sent and the
 * answer is no.
 */
#include "engine/platform/desktop/HttpConnectivityProbe.h"

#include <string_view>

namespace engine::platform {

bool isProbePage(const WebResult& result, const std::string& marker) {
    const bool answered = result.status >= 200 && result.status < 299;
    // A shorter body is searched whole. The marker must lie entirely within the 80 characters, so
    // one of 10 must begin at index 70 or before.
    return answered &&
           std::string_view(result.body).substr(0, 80).find(marker) != std::string_view::npos;
}

bool HttpConnectivityProbe::internetNetworkAvailable() {
    if (m_settings.address.empty()) {
        return false;
    }
    const std::shared_ptr<const WebRequest> request =
        m_web.send({.url = m_settings.address, .timeoutSeconds = m_settings.timeoutSeconds});
    // The transfer's own time-out ends it; this bound only keeps a busy worker from holding the
    // caller longer.
    return request->waitFor(std::chrono::duration<double>(m_settings.timeoutSeconds)) &&
           isProbePage(request->result(), m_settings.marker);
}

std::shared_ptr<const ConnectivityAnswer> HttpConnectivityProbe::ask() {
    auto answer = std::make_shared<ConnectivityAnswer>();
    if (m_settings.address.empty()) {
        answer->settle(false);
        return answer;
    }
    // The completion holds the answer and its own copy of the marker, not this object, so it does
    // not depend on the probe still existing.
    m_web.send({.url = m_settings.address,
                .timeoutSeconds = m_settings.timeoutSeconds,
                .onFinished = [answer, marker = m_settings.marker](const WebResult& result) {
                    answer->settle(isProbePage(result, marker));
                }});
    return answer;
}

} // namespace engine::platform
