// The engine log: info, warning and error lines to the console, also kept in memory so that
// tests and the automation driver can read what the app said.
//
// Thread safety: every call may be made from any thread; lines from several threads keep the
// order in which they were written, each whole.
#pragma once

#include <cstdint>
#include <spdlog/fmt/fmt.h>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    std::uint64_t sequence; // increases by one per line, over the whole run
    LogLevel level;
    std::string text;
    std::thread::id thread; // the thread that wrote it
};

class Log {
public:
    static void write(LogLevel level, std::string_view text);

    template <class... Args> static void info(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args> static void warning(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args> static void error(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // Lines with a sequence number of at least `from`, oldest first. The capture keeps the
    // most recent lines only, so a long run does not grow without bound.
    static std::vector<LogLine> linesSince(std::uint64_t from);
    static std::uint64_t nextSequence();
    // Errors the calling thread has written so far. Unlike the capture it forgets nothing, so
    // a caller can tell for sure whether what it called logged an error.
    static std::uint64_t errorsOnThisThread();
    static void clearCapture();

    // The console gets warnings and errors only when quiet (tests, automation on stdout).
    static void setConsoleLevel(LogLevel lowest);
    static void setConsoleEnabled(bool enabled);
};

const char* toString(LogLevel level);

} // namespace engine
