// A running engine with a recording ad network (loads wait for the test's answer), analytics
// that remember what was logged, and the log read from the fixture's start.
#pragma once

#include "engine/platform/null/NullAnalytics.h"
#include "engine/platform/null/RecordingAdNetwork.h"
#include "support/EngineTest.h"
#include "support/Logged.h"

#include <memory>
#include <string>
#include <vector>

namespace monetisation_test {

inline engine::platform::AdsSettings units() {
    return {.applicationId = "ca-app-pub-1~2", .bannerUnit = "ca-app-pub-1/banner"};
}

class AdsFixture : public testing_support::EngineTest {
protected:
    explicit AdsFixture(engine::platform::AdsSettings settings = units())
        : m_ads(std::make_unique<engine::platform::RecordingAdNetwork>(std::move(settings))) {}

    engine::platform::RecordingAdNetwork& ads() {
        return static_cast<engine::platform::RecordingAdNetwork&>(*m_ads);
    }
    engine::platform::NullAnalytics& analytics() {
        return static_cast<engine::platform::NullAnalytics&>(*m_analytics);
    }
    // Info lines since the fixture began.
    std::vector<std::string> said() const {
        return testing_support::logged(engine::LogLevel::Info, m_from);
    }
    // The book's ads of one kind, oldest first.
    std::vector<engine::platform::AdState> book(engine::platform::AdKind kind) {
        std::vector<engine::platform::AdState> found;
        for (const engine::platform::AdState& ad : ads().ads()) {
            if (ad.kind == kind) {
                found.push_back(ad);
            }
        }
        return found;
    }

private:
    std::uint64_t m_from = engine::Log::nextSequence();
    engine::Installed<engine::platform::AdsSdk> m_ads;
    engine::Installed<engine::platform::Analytics> m_analytics{
        std::make_unique<engine::platform::NullAnalytics>()};
};

} // namespace monetisation_test
