#include "LocalServicesServer.h"

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <httplib.h>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace tools {
namespace {

// 32 MiB, thirty-two times the body limit the test fixture gives its client.
constexpr std::size_t kOversizedBytes = 32u << 20;

const std::string kPrivacyPolicy =
    "Orvendale privacy policy (local services)\n\n"
    "Orvendale collects no personal data. Anonymous play events help the maker improve the "
    "game. Ads shown are the maker's own and are suited to children.\n";

// The title carries the same marker that servicesOverride gives out, so a client can tell this
// page from some other answer.
std::string probePage() {
    return "<!doctype html><html><head><title>" + std::string(LocalServicesServer::kProbeMarker) +
           "</title></head><body>Orvendale local services</body></html>\n";
}

std::string defaultRemoteConfig() {
    return R"({"ads_zq_apps": "n.0|n.1|n.2|n.3|n.4|n.5|m.capsules|n.6|n.7"})";
}

// A file that cannot be opened gives an empty string and no error. Binary mode keeps picture bytes
// unchanged.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The art's cat pictures, in name order, so an icon does not change from run to run.
std::vector<std::filesystem::path> iconPictures(const std::filesystem::path& art) {
    std::vector<std::filesystem::path> pictures;
    std::error_code error;
    // With the error code given, a missing folder yields no entries instead of throwing, and icon
    // then answers 404.
    for (const auto& entry : std::filesystem::directory_iterator(art, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("cat-") && name.ends_with(".png")) {
            pictures.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order, and icon picks by index.
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

// The values of std::hash are up to the standard library; this depends only on the text and the
// width of size_t. The unsigned multiplication wraps, which is well defined.
std::size_t stableHash(std::string_view text) {
    std::uint64_t hash = 1469598103934665603ull; // FNV-1a
    for (const char c : text) {
        hash = (hash ^ std::uint8_t(c)) * 1099511628211ull;
    }
    return std::size_t(hash);
}

} // namespace

// Matches the exact, case-sensitive name. "none" is a valid name that clears a fault, while an
// unknown one gives nullopt, which control turns into a 400.
std::optional<ServerFault> serverFaultNamed(std::string_view name) {
    static const std::map<std::string_view, ServerFault> kNames = {
        {"none", ServerFault::None},
        {"delay", ServerFault::Delay},
        {"stall", ServerFault::Stall},
        {"500", ServerFault::ServerError},
        {"truncated", ServerFault::Truncated},
        {"oversized", ServerFault::Oversized},
        {"not-a-picture", ServerFault::NotAPicture},
    };
    const auto found = kNames.find(name);
    return found == kNames.end() ? std::nullopt : std::optional(found->second);
}

// Lives on the heap so that the route handlers can keep a reference to it. The options and icons
// are filled in by the constructor, before any handler can run, and only read after that.
struct LocalServicesServer::State {
    Options options;
    std::vector<std::filesystem::path> icons;
    httplib::Server server;
    std::thread thread;
    // Stays -1 until start binds a port, and is -1 again if binding fails.
    int port = -1;

    mutable std::mutex mutex;
    std::condition_variable stopping; // wakes stalled answers
    // Guarded by mutex.
    bool stopped = false;
    ServerFault fault = ServerFault::None;
    std::chrono::milliseconds delay{0};
    std::string faultPath; // the fault's paths begin with this; empty: every path
    // How many of the coming requests get a 500, whatever their path.
    int failing = 0;
    std::string remoteConfig = defaultRemoteConfig();
    std::vector<std::string> received;
    // Requests per exact path, counted in beforeAnswer. The transparent comparison lets requestsTo
    // look up a string_view without building a string.
    std::map<std::string, int, std::less<>> requests;

    // Applies the fault before an answer; false when the answer was made here (500) or the
    // request must not be answered at all.
    bool beforeAnswer(const httplib::Request& request, httplib::Response& response) {
        // A unique_lock, because the waits below must release the mutex while they sleep;
        // otherwise one held request would block the others.
        std::unique_lock lock(mutex);
        // Counted before any fault applies, so refused and stalled requests count too.
        ++requests[request.path];
        const ServerFault now = faultAt(request.path);
        if (failing > 0 || now == ServerFault::ServerError) {
            // After failNext(2) the next two requests fail and the count goes 2, 1, 0. The max
            // keeps it at 0 when the 500 comes from the fault alone.
            failing = std::max(0, failing - 1);
            response.status = 500;
            response.set_content("the server failed, on purpose\n", "text/plain");
            return false;
        }
        if (now == ServerFault::Stall) {
            // Held until the server stops; a bound keeps a forgotten server from holding on.
            stopping.wait_for(lock, std::chrono::minutes(5), [this] { return stopped; });
            response.status = 503;
            return false;
        }
        if (now == ServerFault::Delay) {
            // Stopping the server cuts the delay short; the request is still answered.
            stopping.wait_for(lock, delay, [this] { return stopped; });
        }
        return true;
    }

    // Serves `body`, or the fault's version of it.
    void answer(const httplib::Request& request, httplib::Response& response, std::string body,
                const std::string& type) {
        // Read afresh, since the fault may have changed while the request was being delayed.
        const ServerFault now = currentFault(request.path);
        if (now == ServerFault::Truncated) {
            const std::size_t half = body.size() / 2;
            // Promised whole, so the client can tell that the rest never came.
            response.set_header("Content-Length", std::to_string(body.size()));
            response.set_content_provider(
                body.size(), type,
                [body = std::move(body), half](std::size_t, std::size_t, httplib::DataSink& sink) {
                    sink.write(body.data(), half);
                    return false; // closes the connection with the rest unsent
                });
            return;
        }
        if (now == ServerFault::Oversized) {
            response.set_content_provider(
                kOversizedBytes, type,
                [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    // Called again until the promised size is reached, at most 64 KiB at a time:
                    // 512 chunks for the whole, without ever holding 32 MiB in memory.
                    const std::string chunk(std::min<std::size_t>(length, 64 * 1024), 'x');
                    (void)offset;
                    // A client that hangs up at its limit makes the write fail, and passing that
                    // on ends the transfer.
                    return sink.write(chunk.data(), chunk.size());
                });
            return;
        }
        response.set_content(std::move(body), type);
    }

    // Takes the lock itself, so it must not be called with the mutex held; code that already holds
    // it uses faultAt.
    ServerFault currentFault(std::string_view path) const {
        const std::lock_guard lock(mutex);
        return faultAt(path);
    }

    // The fault of an answer to `path`; under the lock.
    ServerFault faultAt(std::string_view path) const {
        // A prefix match: "/assets" covers "/assets/privacy-policy.txt" but not "/probe".
        return path.starts_with(faultPath) ? fault : ServerFault::None;
    }

    void icon(const httplib::Request& request, httplib::Response& response) {
        // The part the route's pattern captured: "abc" for /assets/api/abc.png.
        const std::string id = request.matches[1];
        // This fault has an effect on pictures only. The text goes out as image/png with a normal
        // status, so a client notices only when it decodes it.
        if (currentFault(request.path) == ServerFault::NotAPicture) {
            response.set_content("this is not a picture\n", "image/png");
            return;
        }
        if (icons.empty()) {
            response.status = 404;
            return;
        }
        // The same id gets the same picture while the folder's pictures stay the same: a hash of
        // 17 with 5 pictures picks index 2. The check above keeps the remainder from dividing by
        // zero.
        answer(request, response, readFile(icons[stableHash(id) % icons.size()]), "image/png");
    }

    void collect(const httplib::Request& request, httplib::Response& response) {
        std::vector<std::string> lines;
        std::istringstream body(request.body);
        for (std::string line; std::getline(body, line);) {
            // Blank lines and lines that are not JSON are dropped without failing the request: two
            // good lines and one broken one answer a stored count of 2.
            if (!line.empty() && nlohmann::json::accept(line)) {
                lines.push_back(line);
            }
        }
        // Taken only after parsing, and held over both the file and the list, so that batches
        // arriving together do not mix.
        const std::lock_guard lock(mutex);
        // Without a store folder the events are kept in memory only.
        if (!options.store.empty()) {
            std::ofstream out(options.store / "analytics.jsonl", std::ios::app);
            for (const std::string& line : lines) {
                out << line << '\n';
            }
        }
        received.insert(received.end(), lines.begin(), lines.end());
        response.set_content(nlohmann::json{{"stored", lines.size()}}.dump(), "application/json");
    }

    void control(const httplib::Request& request, httplib::Response& response) {
        const std::optional<ServerFault> wanted =
            serverFaultNamed(request.get_param_value("fault"));
        // Returns before anything is changed, so a wrong or absent name leaves the current fault
        // in force.
        if (!wanted) {
            response.status = 400;
            response.set_content("unknown fault\n", "text/plain");
            return;
        }
        const std::string delayText = request.get_param_value("delay-ms");
        const std::lock_guard lock(mutex);
        // Each call replaces all three settings: leaving out delay-ms means no delay, and leaving
        // out path means every path. The count set by failNext is untouched.
        fault = *wanted;
        delay = std::chrono::milliseconds(delayText.empty() ? 0 : std::stoi(delayText));
        faultPath = request.get_param_value("path");
        response.set_content("ok\n", "text/plain");
    }
};

// Reads the picture list and registers the routes; nothing listens until start. The handlers hold
// a reference to State, which outlives them because the destructor stops the server first.
LocalServicesServer::LocalServicesServer(Options options) : m_state(std::make_unique<State>()) {
    State& s = *m_state;
    s.options = std::move(options);
    s.icons = iconPictures(s.options.art);
    // Stalled answers hold their threads; enough of them that a stall cannot starve the rest.
    s.server.new_task_queue = [] {
        // The server takes ownership of the pool and deletes it.
        return new httplib::ThreadPool(64);
    };
    // Headers and body go out in two writes; without this a kept-alive connection waits for
    // the client's delayed acknowledgement between them.
    s.server.set_tcp_nodelay(true);
    s.server.Get("/probe", [&s](const httplib::Request& request, httplib::Response& response) {
        if (s.beforeAnswer(request, response)) {
            s.answer(request, response, probePage(), "text/html");
        }
    });
    s.server.Get("/remote-config.json",
                 [&s](const httplib::Request& request, httplib::Response& response) {
                     if (s.beforeAnswer(request, response)) {
                         std::unique_lock lock(s.mutex);
                         std::string document = s.remoteConfig;
                         // Must come before answer, which locks the same mutex through
                         // currentFault and would otherwise deadlock.
                         lock.unlock();
                         s.answer(request, response, std::move(document), "application/json");
                     }
                 });
    s.server.Get(R"(/assets/api/([A-Za-z0-9_.]+)\.png)",
                 [&s](const httplib::Request& request, httplib::Response& response) {
                     if (s.beforeAnswer(request, response)) {
                         s.icon(request, response);
                     }
                 });
    s.server.Get("/assets/privacy-policy.txt",
                 [&s](const httplib::Request& request, httplib::Response& response) {
                     if (s.beforeAnswer(request, response)) {
                         s.answer(request, response, kPrivacyPolicy, "text/plain");
                     }
                 });
    s.server.Post("/collect", [&s](const httplib::Request& request, httplib::Response& response) {
        if (s.beforeAnswer(request, response)) {
            s.collect(request, response);
        }
    });
    // Does not pass beforeAnswer, so reading the events back is neither faulted nor counted, and
    // requestsTo("/collect") counts only the posts.
    s.server.Get("/collect", [&s](const httplib::Request&, httplib::Response& response) {
        std::string lines;
        const std::lock_guard lock(s.mutex);
        for (const std::string& line : s.received) {
            lines += line + '\n';
        }
        response.set_content(lines, "application/x-ndjson");
    });
    // Also bypasses beforeAnswer, so a fault set for every path can still be lifted from here.
    s.server.Get("/control", [&s](const httplib::Request& request, httplib::Response& response) {
        s.control(request, response);
    });
}

LocalServicesServer::~LocalServicesServer() {
    stop();
}

// Port 0 picks any free port. Binding happens before the thread starts, so a taken port is
// reported as false at once and the port number is known on return.
bool LocalServicesServer::start(int port) {
    State& s = *m_state;
    if (port == 0) {
        s.port = s.server.bind_to_any_port("127.0.0.1");
    } else {
        s.port = s.server.bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (s.port < 0) {
        return false;
    }
    s.thread = std::thread([&s] { s.server.listen_after_bind(); });
    // A stop before the server runs would be lost, and the server would serve on for good.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!s.server.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return s.server.is_running();
}

void LocalServicesServer::stop() {
    State& s = *m_state;
    {
        const std::lock_guard lock(s.mutex);
        // Set under the lock, so a handler cannot test the flag, miss the notification and then
        // sleep on.
        s.stopped = true;
    }
    // Held requests have to wake first: the listening thread ends only when the pool's handlers
    // have returned, and the join below waits for it.
    s.stopping.notify_all();
    s.server.stop();
    if (s.thread.joinable()) {
        s.thread.join();
    }
}

int LocalServicesServer::port() const {
    return m_state->port;
}

// Holds a usable port only after start has succeeded.
std::string LocalServicesServer::address() const {
    return "http://127.0.0.1:" + std::to_string(m_state->port);
}

// Replaces the earlier fault as a whole. Requests already stalled or delayed are not woken by
// this; they wait out their time or the server's stop.
void LocalServicesServer::setFault(ServerFault fault, std::chrono::milliseconds delay,
                                   std::string path) {
    const std::lock_guard lock(m_state->mutex);
    m_state->fault = fault;
    m_state->delay = delay;
    m_state->faultPath = std::move(path);
}

// Sets the count and does not add to it: failNext(2) followed by failNext(1) leaves one failure.
void LocalServicesServer::failNext(int count) {
    const std::lock_guard lock(m_state->mutex);
    m_state->failing = count;
}

// The text is served as given, without being parsed, so a test can also hand out a malformed
// document.
void LocalServicesServer::setRemoteConfig(std::string document) {
    const std::lock_guard lock(m_state->mutex);
    m_state->remoteConfig = std::move(document);
}

// Returns a copy, since handlers may append to the list once the lock is released.
std::vector<std::string> LocalServicesServer::received() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->received;
}

// Compares the whole path, unlike the prefix match for faults; a path never asked for gives 0.
int LocalServicesServer::requestsTo(std::string_view path) const {
    const std::lock_guard lock(m_state->mutex);
    const auto found = m_state->requests.find(path);
    return found == m_state->requests.end() ? 0 : found->second;
}

// Call it after start, since each address contains the bound port. The ordered JSON type keeps the
// keys as written here instead of sorting them.
std::string LocalServicesServer::servicesOverride() const {
    const std::string here = address();
    const nlohmann::ordered_json patch = {
        {"probe", {{"address", here + "/probe"}, {"marker", kProbeMarker}}},
        {"maker", {{"webServer", here}}},
        {"remoteConfig", {{"address", here + "/remote-config.json"}}},
        {"analytics", {{"collector", here + "/collect"}}},
    };
    return patch.dump(4) + "\n";
}

} // namespace tools
