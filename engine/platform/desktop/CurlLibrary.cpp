/*
 * Loads libcurl at run time and fills a table of its functions. The first call of curlLibrary does
 * the work: open the library, look up each function, then start libcurl. Any step that fails
 * leaves a reason in whyNot, and that text, not a null pointer in the table, marks the failure.
 */
#include "engine/platform/desktop/CurlLibrary.h"

#include <dlfcn.h>

namespace engine::platform {
namespace {

struct Opened {
    CurlLibrary functions;
    std::string whyNot; // empty when opened
};

// The type of the table's field decides the cast, so the name given must be that of the function
// the field was declared from.
template <class Function> bool bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

Opened open() {
    Opened opened;
    // RTLD_NOW resolves the library's undefined functions here, so one that is missing fails the
    // load and not a later request.
    void* library = dlopen(ORV_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        opened.whyNot = std::string("libcurl cannot be loaded: ") + dlerror();
        return opened;
    }
    CurlLibrary& f = opened.functions;
    // The chain stops at the first name not found, so the dlerror() below speaks of that one.
    const bool bound = bind(library, "curl_global_init", f.globalInit) &&
                       bind(library, "curl_easy_init", f.easyInit) &&
                       bind(library, "curl_easy_cleanup", f.easyCleanup) &&
                       bind(library, "curl_easy_setopt", f.easySetopt) &&
                       bind(library, "curl_easy_getinfo", f.easyGetinfo) &&
                       bind(library, "curl_easy_strerror", f.easyStrerror) &&
                       bind(library, "curl_slist_append", f.slistAppend) &&
                       bind(library, "curl_slist_free_all", f.slistFreeAll) &&
                       bind(library, "curl_multi_init", f.multiInit) &&
                       bind(library, "curl_multi_cleanup", f.multiCleanup) &&
                       bind(library, "curl_multi_add_handle", f.multiAddHandle) &&
                       bind(library, "curl_multi_remove_handle", f.multiRemoveHandle) &&
                       bind(library, "curl_multi_perform", f.multiPerform) &&
                       bind(library, "curl_multi_poll", f.multiPoll) &&
                       bind(library, "curl_multi_wakeup", f.multiWakeup) &&
                       bind(library, "curl_multi_info_read", f.multiInfoRead);
    if (!bound) {
        opened.whyNot = std::string(ORV_CURL_LIBRARY " lacks a function: ") + dlerror();
        return opened;
    }
    if (const CURLcode code = f.globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        opened.whyNot = std::string("libcurl could not start: ") + f.easyStrerror(code);
    }
    return opened;
}

} // namespace

const CurlLibrary* curlLibrary(std::string& whyNot) {
    // The language runs this initialiser once even when several threads arrive together; the
    // others wait for it. A failure is kept as well: later calls get the same reason and do not
    // try again.
    static const Opened opened = open();
    if (!opened.whyNot.empty()) {
        whyNot = opened.whyNot;
        return nullptr;
    }
    return &opened.functions;
}

} // namespace engine::platform
