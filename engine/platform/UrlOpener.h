// Hands an address to the system, which opens it in the browser or in the app that owns it
// (a store page in the store). Every address asked for is kept, opened or not, so that a test
// or the automation driver can read what the app tried to open.
//
// Thread safety: every call may be made from any thread.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    enum class Outcome {
        Opened,   // handed to the system
        Recorded, // kept and logged only: a headless run or a test
        Refused,  // not a web or store address
        Failed,   // the system could not open it
    };
    // Addresses come from outside (remote values), so only web and store addresses are handed
    // on: another scheme (file:, intent:, javascript:) is refused and logged.
    Outcome open(const std::string& url);

    struct Opened {
        std::string url;
        Outcome outcome;
    };
    // What was asked for since the last call, oldest first.
    std::vector<Opened> takeOpened();

    static bool isOpenable(std::string_view url);

protected:
    // The platform's part, for an address that may be opened: Opened, Recorded or Failed
    // (logged).
    virtual Outcome openWithSystem(const std::string& url) = 0;

private:
    std::mutex m_mutex;
    std::vector<Opened> m_opened;
};

std::string_view toString(UrlOpener::Outcome outcome);

} // namespace engine::platform
