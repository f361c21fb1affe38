// What the maker's side serves, on loopback, for tests and for local play: the probe page, the
// remote-configuration document, the app icons under "/assets/api/", the privacy policy, and an
// analytics collector that keeps what it receives. A fault can be switched on at any time, so
// the app's handling of a slow, stalled, failing or lying server can be seen.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

enum class ServerFault {
    None,
    Delay,       // every answer comes after the set delay
    Stall,       // requests are taken and never answered
    ServerError, // every answer is a 500
    Truncated,   // bodies end halfway through, the connection closing
    Oversized,   // bodies of 32 MiB
    NotAPicture, // icons are text
};

std::optional<ServerFault> serverFaultNamed(std::string_view name);

class LocalServicesServer {
public:
    struct Options {
        // Built-in art: the icons are its "cat-*.png" pictures.
        std::filesystem::path art;
        // The collector appends what it receives to "analytics.jsonl" here; empty keeps it in
        // memory only.
        std::filesystem::path store;
    };

    static constexpr std::string_view kProbeMarker = "orvendale-probe";

    explicit LocalServicesServer(Options options);
    ~LocalServicesServer();
    LocalServicesServer(const LocalServicesServer&) = delete;
    LocalServicesServer& operator=(const LocalServicesServer&) = delete;

    // Serves on a free port of 127.0.0.1 (or `port`) from a thread of its own; false when it
    // cannot bind.
    bool start(int port = 0);
    // Ends every stalled answer and stops serving.
    void stop();
    int port() const;
    std::string address() const;

    // Thread-safe; the delay is the Delay fault's. With a path, only answers to paths that
    // begin with it are faulted ("/assets/api/": the icons alone).
    void setFault(ServerFault fault, std::chrono::milliseconds delay = {}, std::string path = {});
    // The next `count` requests answer 500, whatever the fault.
    void failNext(int count);
    // The remote-configuration document served (a JSON object of keys to strings).
    void setRemoteConfig(std::string document);
    // The analytics lines received so far.
    std::vector<std::string> received() const;
    // Requests answered or taken, per path, counted as they arrive.
    int requestsTo(std::string_view path) const;

    // A services configuration (a patch over the built-in one) that points the app here.
    std::string servicesOverride() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace tools
