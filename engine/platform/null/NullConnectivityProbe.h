// A probe that answers what it was told (no network, unless told otherwise) and counts calls.
#pragma once

#include "engine/platform/ConnectivityProbe.h"

#include <atomic>

namespace engine::platform {

class NullConnectivityProbe final : public ConnectivityProbe {
public:
    bool internetNetworkAvailable() override {
        ++m_calls;
        return m_available;
    }
    std::shared_ptr<const ConnectivityAnswer> ask() override {
        auto answer = std::make_shared<ConnectivityAnswer>();
        answer->settle(internetNetworkAvailable());
        return answer;
    }
    void setAvailable(bool available) { m_available = available; }
    int calls() const { return m_calls; }

private:
    std::atomic<bool> m_available = false;
    std::atomic<int> m_calls = 0;
};

} // namespace engine::platform
