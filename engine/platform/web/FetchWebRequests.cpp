/*
 * Sends web requests through Emscripten's fetch API, with the bookkeeping kept on the main runtime
 * thread. send() returns the request at once and either starts it directly or, from another
 * thread, posts a Job to the main one. start() registers the fetch in g_underway, answered() takes
 * it out and finishes the request, and the destructor abandons what is left. The registries have
 * no lock, so a service must be created and destroyed on the main thread.
 */
#include "engine/platform/web/FetchWebRequests.h"

#include "engine/log/Log.h"
#include "engine/platform/desktop/WebAnswer.h"

#include <algorithm>
#include <cstring>
#include <emscripten/fetch.h>
#include <emscripten/threading.h>
#include <fmt/format.h>
#include <map>
#include <set>
#include <string_view>

namespace engine::platform {

struct FetchWebRequests::Job {
    // The service may be destroyed while the Job waits in the queue, so this pointer must be
    // looked up in g_services before it is followed.
    FetchWebRequests* service;
    std::shared_ptr<WebRequest> request;
};

namespace {

// Both live on the main thread alone, where every fetch starts and is answered: the services
// alive, and every fetch under way with the service it belongs to. An answer whose fetch is not
// here belongs to a service that abandoned it.
struct Underway {
    FetchWebRequests* service;
    std::shared_ptr<WebRequest> request;
    // A copy of the service's limits, so that judging an answer needs nothing from the service
    // itself.
    WebLimits limits;
};
std::set<FetchWebRequests*> g_services;
std::map<emscripten_fetch_t*, Underway> g_underway;

bool isWebAddress(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

WebResult resultOf(const emscripten_fetch_t& fetch, const Underway& underway) {
    const std::string& url = underway.request->settings().url;
    WebResult result;
    result.status = fetch.status;
    // The cap comes before the status check, so an oversized error page is refused too, and before
    // the body is copied into a string. A body of exactly the limit passes.
    if (fetch.numBytes > underway.limits.maxBodyBytes) {
        result.error =
            fmt::format("{}: the body is larger than {} bytes", url, underway.limits.maxBodyBytes);
        return result;
    }
    if (fetch.status == 0) {
        // The browser tells a page no more: no server, a time-out, or a site that does not
        // allow this page (CORS).
        result.error = fmt::format("{}: no answer (no network, a time-out, or not allowed to "
                                   "this page)",
                                   url);
        return result;
    }
    return resultOfAnswer(underway.request->settings(), fetch.status,
                          std::string(fetch.data, std::size_t(fetch.numBytes)),
                          underway.limits.maxPictureSide);
}

// Success and failure alike: the status tells them apart.
void answered(emscripten_fetch_t* fetch) {
    const auto found = g_underway.find(fetch);
    if (found == g_underway.end()) {
        return;
    }
    const Underway underway = std::move(found->second);
    // The entry goes before the handle is closed, so the registry never holds a closed fetch.
    g_underway.erase(found);
    // The body belongs to the fetch and is freed when it closes, so the result has to be built
    // first.
    WebResult result = resultOf(*fetch, underway);
    emscripten_fetch_close(fetch);
    underway.request->finish(std::move(result));
}

} // namespace

FetchWebRequests::FetchWebRequests(const WebLimits& limits) : m_limits(limits) {
    g_services.insert(this);
}

FetchWebRequests::~FetchWebRequests() {
    // Jobs still queued for this service will no longer find it and will abandon their requests.
    g_services.erase(this);
    for (auto it = g_underway.begin(); it != g_underway.end();) {
        if (it->second.service != this) {
            ++it;
            continue;
        }
        emscripten_fetch_t* fetch = it->first;
        const std::shared_ptr<WebRequest> request = std::move(it->second.request);
        // Closing an unfinished fetch makes Emscripten call onerror. With the entry already
        // erased, answered() finds nothing and returns, and the loop's iterator stays valid.
        it = g_underway.erase(it);
        request->abandon(fmt::format("{}: abandoned at shut-down", request->settings().url));
        emscripten_fetch_close(fetch);
    }
}

std::shared_ptr<const WebRequest> FetchWebRequests::send(WebRequestSettings settings) {
    auto request = std::make_shared<WebRequest>(std::move(settings));
    if (!isWebAddress(request->settings().url)) {
        WebResult refused;
        refused.error = fmt::format("{}: not an http or https address", request->settings().url);
        request->finish(std::move(refused));
        return request;
    }
    if (emscripten_is_main_runtime_thread()) {
        start(request);
    } else {
        // Ownership of the Job passes to startOnMainThread(), which deletes it whether or not the
        // service is still alive.
        emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, &startOnMainThread,
                                                    new Job{this, request});
    }
    return request;
}

void FetchWebRequests::startOnMainThread(Job* job) {
    const std::unique_ptr<Job> owned(job);
    if (g_services.contains(job->service)) {
        job->service->start(std::move(job->request));
    } else {
        job->request->abandon(
            fmt::format("{}: abandoned at shut-down", job->request->settings().url));
    }
}

void FetchWebRequests::start(std::shared_ptr<WebRequest> request) {
    const WebRequestSettings& settings = request->settings();
    // An empty body means GET, and the content type is then not sent.
    const bool post = !settings.postBody.empty();
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, post ? "POST" : "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // A request can shorten the service's time limit but not extend it. With a limit of 30
    // seconds, asking for 10 gives 10000 ms, while asking for 60 or for 0 gives 30000.
    const double seconds = settings.timeoutSeconds > 0.0
                               ? std::min(settings.timeoutSeconds, m_limits.totalTimeoutSeconds)
                               : m_limits.totalTimeoutSeconds;
    attributes.timeoutMSecs = static_cast<unsigned long>(seconds * 1000.0);
    attributes.onsuccess = answered;
    attributes.onerror = answered;
    // The browser reads the headers and the body during the call.
    const char* headers[] = {"Content-Type", settings.contentType.c_str(), nullptr};
    if (post) {
        attributes.requestHeaders = headers;
        attributes.requestData = settings.postBody.data();
        attributes.requestDataSize = settings.postBody.size();
    }
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, settings.url.c_str());
    if (fetch == nullptr) {
        WebResult failed;
        failed.error = fmt::format("{}: the browser did not start the request", settings.url);
        request->finish(std::move(failed));
        return;
    }
    Underway underway{this, std::move(request), m_limits};
    // An answer during the call (an address the browser refuses outright) found nothing
    // registered: it is read here.
    if (fetch->readyState == 4) {
        // This takes the same steps as answered(), which has already returned without finishing
        // the request.
        WebResult result = resultOf(*fetch, underway);
        emscripten_fetch_close(fetch);
        underway.request->finish(std::move(result));
        return;
    }
    // Registering after the call is early enough for other answers, since their callbacks run only
    // once this thread is back in the browser's event loop.
    g_underway.emplace(fetch, std::move(underway));
}

} // namespace engine::platform
