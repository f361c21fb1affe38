/*
 * Builds each event as a JSON line in memory, appends the frame's lines to the file in endFrame(),
 * and then wakes the poster thread. The poster reads the lines back from the file, starting at a
 * saved byte cursor, so the two threads share no event data in memory, only two flags under a
 * mutex. loggedSince() joins this run's part of the file with the lines still in memory. Without a
 * collector there is no poster and the file simply grows.
 */
#include "engine/platform/desktop/FileAnalytics.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace engine::platform {

using namespace std::string_view_literals;

namespace {

// Appended a run of plain characters at a time: most names and values have nothing to escape.
void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    const auto plain = [](char c) {
        // The cast matters where char is signed: the bytes of non-ASCII UTF-8 text would be
        // negative there and be taken for control characters. With it they pass through unescaped.
        return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
    };
    const char* const end = text.data() + text.size();
    for (const char* at = text.data(); at != end;) {
        const char* const special = std::find_if_not(at, end, plain);
        out.append(at, static_cast<std::size_t>(special - at));
        if (special == end) {
            break;
        }
        if (*special == '"' || *special == '\\') {
            out += '\\';
            out += *special;
        } else {
            fmt::format_to(std::back_inserter(out), "\\u{:04x}", int(*special));
        }
        at = special + 1;
    }
    out += '"';
}

void appendValue(std::string& out, std::int64_t value) {
    // digits10 is 18 for this type, so the buffer holds 20 characters, just enough for the longest
    // value, -9223372036854775808: a sign and 19 digits. The conversion therefore cannot run out
    // of room.
    char digits[std::numeric_limits<std::int64_t>::digits10 + 2];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
    out.append(digits, written.ptr);
}

void appendValue(std::string& out, const AnalyticsValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        appendValue(out, *number);
    } else {
        appendJsonString(out, std::get<std::string>(value));
    }
}

std::string newSession() {
    std::random_device device;
    // Both halves are padded with zeros, so a session is 16 hex digits long whatever was drawn.
    return fmt::format("{:08x}{:08x}", device(), device());
}

std::string readFrom(const std::filesystem::path& file, std::uintmax_t offset) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(std::streamoff(offset));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

AnalyticsEvent eventOf(const nlohmann::json& line) {
    AnalyticsEvent event;
    // A line that did not parse arrives as a discarded value, which is no object. It becomes a
    // default event rather than being left out, so the events keep the same positions as their
    // lines.
    if (!line.is_object()) {
        return event;
    }
    event.kind = line.value("kind", "") == "custom" ? AnalyticsEvent::Kind::Custom
                                                    : AnalyticsEvent::Kind::Event;
    event.name = line.value("name", "");
    const auto parameters = line.find("parameters");
    if (parameters == line.end() || !parameters->is_object()) {
        return event;
    }
    for (const auto& [key, value] : parameters->items()) {
        if (value.is_string()) {
            event.parameters[key] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            event.parameters[key] = value.get<std::int64_t>();
        }
    }
    return event;
}

} // namespace

// Sends the file's lines from a thread of its own, one batch at a time, and moves the cursor only
// once a batch is accepted. The cursor and the retry wait are locals of run() and need no lock.
// The WebRequests passed in must outlive this object, which keeps only a reference.
class FileAnalytics::Poster {
public:
    Poster(std::filesystem::path file, const AnalyticsSettings& settings, WebRequests& web)
        : m_file(std::move(file)), m_cursorFile(m_file.parent_path() / "analytics.posted"),
          m_settings(settings), m_web(web) {
        // Started in the body, when every other member is built, because run() uses them at once.
        m_thread = std::thread([this] { run(); });
    }
    ~Poster() {
        {
            const std::lock_guard lock(m_mutex);
            // Changed under the lock, so the thread cannot miss it between testing the flag and
            // falling asleep.
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void wake() {
        {
            const std::lock_guard lock(m_mutex);
            // Stays set while the thread is busy, so lines written just after it found none make
            // its next idle sleep return at once.
            m_more = true;
        }
        m_wake.notify_all();
    }

private:
    struct Batch {
        std::string lines;
        std::size_t count = 0;
    };

    void run() {
        std::uintmax_t cursor = readCursor();
        auto wait = std::chrono::duration<double>(m_settings.retrySeconds);
        bool failing = false;
        while (!stopping()) {
            const Batch batch = nextBatch(cursor);
            if (batch.count == 0) {
                // The hour is only an upper bound; wake() or the destructor ends the sleep sooner.
                sleep(std::chrono::hours(1), /*untilMore=*/true);
                continue;
            }
            std::string why;
            if (post(batch.lines, why)) {
                // The batch holds the file's bytes unchanged, newlines included, so its size is
                // exactly the distance to move. The cursor is saved after the post: a process
                // killed between the two repeats the batch instead of losing it.
                cursor += batch.lines.size();
                writeCursor(cursor);
                wait = std::chrono::duration<double>(m_settings.retrySeconds);
                failing = false;
                continue;
            }
            // A post given up because of stopping also returns false, and is not to be logged as a
            // failure.
            if (stopping()) {
                break;
            }
            // Logged once for a run of failures, not for each attempt.
            if (!failing) {
                Log::warning("Analytics not posted, kept to retry: {}", why);
                failing = true;
            }
            sleep(wait, /*untilMore=*/false);
            // With a retry of 5 seconds and a limit of 60, the waits are 5, 10, 20, 40, 60, 60; an
            // accepted batch brings them back to 5.
            wait = std::min(wait * 2.0, std::chrono::duration<double>(m_settings.maxRetrySeconds));
        }
    }

    // Whole lines only: a line still being written is left for the next batch.
    Batch nextBatch(std::uintmax_t cursor) const {
        std::ifstream in(m_file, std::ios::binary);
        in.seekg(std::streamoff(cursor));
        Batch batch;
        std::string line;
        // getline also succeeds on a last line without its newline, but then sets eof, which is
        // how an unfinished line is told apart and left out.
        while (batch.count < m_settings.batchSize && std::getline(in, line) && !in.eof()) {
            batch.lines += line;
            batch.lines += '\n';
            ++batch.count;
        }
        return batch;
    }

    bool post(const std::string& lines, std::string& why) {
        const std::shared_ptr<const WebRequest> request =
            m_web.send({.url = m_settings.collector,
                        .postBody = lines,
                        .contentType = "application/x-ndjson"});
        // Waiting in slices of 100 ms lets the destructor's join return soon, even when the
        // collector is slow. The cursor has not moved then, so the lines are posted again by the
        // next run.
        while (!request->waitFor(std::chrono::milliseconds(100))) {
            if (stopping()) {
                return false;
            }
        }
        why = request->result().error;
        return request->result().ok;
    }

    std::uintmax_t readCursor() const {
        std::uintmax_t cursor = 0;
        // A missing cursor file leaves the 0, and posting begins at the start of the file.
        std::ifstream(m_cursorFile) >> cursor;
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(m_file, error);
        // A file shorter than the cursor is a new file: all of it is unposted.
        return !error && cursor <= size ? cursor : 0;
    }

    void writeCursor(std::uintmax_t cursor) const {
        std::filesystem::path partial = m_cursorFile;
        partial += ".partial";
        // The temporary stream is closed at the end of this statement, before the rename.
        // Replacing the file by rename means a process killed midway leaves the old cursor or the
        // new one, not half a number.
        std::ofstream(partial) << cursor << '\n';
        std::error_code error;
        std::filesystem::rename(partial, m_cursorFile, error);
    }

    bool stopping() const {
        const std::lock_guard lock(m_mutex);
        return m_stopping;
    }

    void sleep(std::chrono::duration<double> time, bool untilMore) {
        std::unique_lock lock(m_mutex);
        // A retry wait passes untilMore as false, so a game that logs in every frame does not cut
        // the back-off short.
        m_wake.wait_for(lock, time, [&] { return m_stopping || (untilMore && m_more); });
        // Cleared even when a retry wait ignored it: run() reads the file again after each sleep
        // and finds those lines anyway.
        m_more = false;
    }

    const std::filesystem::path m_file;
    const std::filesystem::path m_cursorFile;
    const AnalyticsSettings m_settings;
    WebRequests& m_web;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false; // guarded by m_mutex
    bool m_more = false;     // guarded by m_mutex
    std::thread m_thread;
};

FileAnalytics::FileAnalytics(const std::filesystem::path& folder, const AnalyticsSettings& settings,
                             WebRequests& web)
    : m_file(folder / "analytics.jsonl"),
      m_linePrefix(fmt::format(R"({{"session":"{}","seq":)", newSession())) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    m_descriptor = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (m_descriptor < 0) {
        Log::error("Analytics file {} cannot be opened: {}; events are kept in memory only",
                   m_file.string(), std::strerror(errno));
    }
    // Measured before this run writes anything, so loggedSince() can skip the lines of earlier
    // runs.
    m_runStart = std::filesystem::file_size(m_file, error);
    if (!settings.collector.empty()) {
        m_poster = std::make_unique<Poster>(m_file, settings, web);
    }
}

FileAnalytics::~FileAnalytics() {
    // The last lines reach the file before the poster is stopped, so what it has no time to send
    // is on disk for the next run.
    endFrame();
    m_poster.reset();
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

// Built by hand rather than formatted: a burst of ten thousand events must fit in a frame.
template <class Parameters>
void FileAnalytics::append(std::string_view kind, std::string_view name,
                           const Parameters& parameters) {
    // The map's value type picks the appendValue overload, so both sorts of event share this body.
    // A line ends like "kind":"event","name":"start","parameters":{"level":3}}.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    m_pending += m_linePrefix;
    appendValue(m_pending, static_cast<std::int64_t>(m_sequence++));
    m_pending += R"(,"time":)"sv;
    appendValue(m_pending, std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    m_pending += R"(,"kind":")"sv;
    // Not escaped, as the callers pass only the literals "event" and "custom".
    m_pending += kind;
    m_pending += R"(","name":)"sv;
    appendJsonString(m_pending, name);
    m_pending += R"(,"parameters":{)"sv;
    bool first = true;
    for (const auto& [key, value] : parameters) {
        if (!first) {
            m_pending += ',';
        }
        first = false;
        appendJsonString(m_pending, key);
        m_pending += ':';
        appendValue(m_pending, value);
    }
    m_pending += "}}\n"sv;
}

void FileAnalytics::logEvent(std::string_view name,
                             const std::map<std::string, std::int64_t>& parameters) {
    append("event", name, parameters);
}

void FileAnalytics::customEvent(std::string_view name,
                                const std::map<std::string, AnalyticsValue>& parameters) {
    append("custom", name, parameters);
}

void FileAnalytics::endFrame() {
    // Without a descriptor the lines stay in m_pending, where loggedSince() still finds them.
    if (m_pending.empty() || m_descriptor < 0) {
        return;
    }
    std::size_t written = 0;
    // write may take only part of the data, so the loop goes on from where it stopped; an
    // interrupted call is simply repeated.
    while (written < m_pending.size()) {
        const ssize_t wrote =
            ::write(m_descriptor, m_pending.data() + written, m_pending.size() - written);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            // Kept for the next frame's attempt rather than dropped.
            Log::error("Analytics file {} not written: {}", m_file.string(), std::strerror(errno));
            // If 300 of 1000 bytes went out, the other 700 stay. They may begin in the middle of a
            // line, and the next append continues it exactly there.
            m_pending.erase(0, written);
            return;
        }
        written += std::size_t(wrote);
    }
    m_pending.clear();
    if (m_poster) {
        m_poster->wake();
    }
}

std::vector<AnalyticsEvent> FileAnalytics::loggedSince(std::size_t from) const {
    // endFrame() removes from m_pending only what it wrote, so the two parts join without gap or
    // repeat, even when a line is split between them.
    std::istringstream lines(readFrom(m_file, m_runStart) + m_pending);
    std::vector<AnalyticsEvent> events;
    std::size_t index = 0;
    for (std::string line; std::getline(lines, line); ++index) {
        if (index >= from) {
            events.push_back(eventOf(nlohmann::json::parse(line, nullptr, false)));
        }
    }
    return events;
}

} // namespace engine::platform
