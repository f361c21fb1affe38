/*
 * Checks an address, passes an acceptable one to the platform's openWithSystem, and keeps the
 * address with its outcome until takeOpened collects it. The mutex guards only that list; the
 * check works on its argument alone and needs no lock.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine::platform {
namespace {

constexpr std::array<std::string_view, 3> kSchemes{"http://", "https://", "market://"};

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

bool UrlOpener::isOpenable(std::string_view url) {
    // One space or control character, such as a line break, anywhere in the address rejects it.
    const bool controlFree = std::none_of(url.begin(), url.end(), [](char c) {
        return std::iscntrl(static_cast<unsigned char>(c)) || c == ' ';
    });
    return controlFree && std::any_of(kSchemes.begin(), kSchemes.end(), [&](std::string_view s) {
               return startsWithNoCase(url, s) && url.size() > s.size();
           });
}

UrlOpener::Outcome UrlOpener::open(const std::string& url) {
    Outcome outcome = Outcome::Refused;
    if (isOpenable(url)) {
        outcome = openWithSystem(url);
    } else {
        Log::error("Refused to open '{}': only http, https and market addresses are opened", url);
    }
    // Taken only after openWithSystem has returned, so a slow platform call does not hold up other
    // threads.
    const std::lock_guard lock(m_mutex);
    m_opened.push_back({url, outcome});
    return outcome;
}

std::string_view toString(UrlOpener::Outcome outcome) {
    switch (outcome) {
    case UrlOpener::Outcome::Opened:
        return "opened";
    case UrlOpener::Outcome::Recorded:
        return "recorded";
    case UrlOpener::Outcome::Refused:
        return "refused";
    case UrlOpener::Outcome::Failed:
        return "failed";
    }
    // Reached only by a value outside the enumerators.
    return "failed";
}

std::vector<UrlOpener::Opened> UrlOpener::takeOpened() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_opened, {});
}

} // namespace engine::platform
