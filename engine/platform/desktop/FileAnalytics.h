// The desktop's analytics: every event a JSON line in "analytics.jsonl" in the data folder,
// written by the end of the frame that logged it (one write for the frame, so ten thousand
// events cost one system call, and a process killed after the frame has lost none). When a
// collector is configured, a poster thread sends the lines the collector has not confirmed, in
// batches, retrying with a doubling wait; how far it got is kept in "analytics.posted", so
// what one run could not post the next run posts. A line is posted at least once.
#pragma once

#include "engine/platform/Analytics.h"
#include "engine/platform/ServicesConfig.h"
#include "engine/platform/WebRequests.h"

#include <filesystem>
#include <memory>

namespace engine::platform {

class FileAnalytics final : public Analytics {
public:
    FileAnalytics(const std::filesystem::path& folder, const AnalyticsSettings& settings,
                  WebRequests& web);
    ~FileAnalytics() override;

    void logEvent(std::string_view name,
                  const std::map<std::string, std::int64_t>& parameters) override;
    void customEvent(std::string_view name,
                     const std::map<std::string, AnalyticsValue>& parameters) override;
    void endFrame() override;
    std::vector<AnalyticsEvent> loggedSince(std::size_t from) const override;

    std::filesystem::path file() const { return m_file; }

private:
    class Poster;
    template <class Parameters>
    void append(std::string_view kind, std::string_view name, const Parameters& parameters);

    std::filesystem::path m_file;
    int m_descriptor = -1;
    std::uintmax_t m_runStart = 0; // where this run's lines begin in the file
    std::string m_pending;         // this frame's lines
    std::uint64_t m_sequence = 0;
    std::string m_linePrefix; // what every line begins with: the session, then "seq":
    std::unique_ptr<Poster> m_poster;
};

} // namespace engine::platform
