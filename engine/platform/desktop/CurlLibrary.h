// libcurl, opened the first time a web request is made instead of with the program: with TLS
// and the protocols it speaks it brings some thirty libraries, and loading and linking them
// would add to every start of the app, before its first frame, for requests made after it.
#pragma once

#include <curl/curl.h>
#include <string>

namespace engine::platform {

// The functions the web requests use, by the names of libcurl's own.
struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
};

// The library, opened and initialised once, and never closed: handles made from it may live
// until the process ends. Null, with the reason in `whyNot`, when it cannot be opened.
const CurlLibrary* curlLibrary(std::string& whyNot);

} // namespace engine::platform
