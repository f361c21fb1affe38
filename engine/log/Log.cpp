/*
 * Every line passes through one shared state behind a single mutex: it gets the next sequence
 * number, joins the capture, and then goes to the console if that is enabled. Readers take copies
 * under the same lock, so they hold nothing that a later write could change. The error count is
 * kept per thread outside that state, so it needs no lock, and trimming or clearing the capture
 * does not lower it.
 */
#include "engine/log/Log.h"

#include <deque>
#include <mutex>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

constexpr std::size_t kCaptureLimit = 20000;

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> capture;
    std::uint64_t next = 0;
    std::shared_ptr<spdlog::logger> console;
    bool consoleEnabled = true;

    LogState() {
        console = std::make_shared<spdlog::logger>(
            "orvendale", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        console->set_pattern("[%l] %v");
        console->set_level(spdlog::level::info);
    }
};

LogState& state() {
    // Built on first use, so code that logs during static initialisation finds it ready; the
    // language makes this safe across threads.
    static LogState s;
    return s;
}

spdlog::level::level_enum toSpdlog(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

thread_local std::uint64_t t_errors = 0;

} // namespace

const char* toString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) {
        ++t_errors;
    }
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Numbered and stored under the same lock, so the capture is always in sequence order.
    s.capture.push_back({s.next++, level, std::string(text), std::this_thread::get_id()});
    // Each call adds one line, so dropping one keeps the limit.
    if (s.capture.size() > kCaptureLimit) {
        s.capture.pop_front();
    }
    if (s.consoleEnabled) {
        s.console->log(toSpdlog(level), "{}", text);
    }
}

std::vector<LogLine> Log::linesSince(std::uint64_t from) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<LogLine> lines;
    for (const LogLine& line : s.capture) {
        if (line.sequence >= from) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::uint64_t Log::nextSequence() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.next;
}

std::uint64_t Log::errorsOnThisThread() {
    return t_errors;
}

void Log::clearCapture() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Numbering carries on, so a value taken earlier from nextSequence still works with
    // linesSince.
    s.capture.clear();
}

void Log::setConsoleLevel(LogLevel lowest) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Filters the console only; lines below this level are still captured.
    s.console->set_level(toSpdlog(lowest));
}

void Log::setConsoleEnabled(bool enabled) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.consoleEnabled = enabled;
}

} // namespace engine
