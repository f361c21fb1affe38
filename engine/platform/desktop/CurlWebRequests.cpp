/*
 * Carries out web requests on one worker thread with libcurl's multi interface, so many transfers
 * can run side by side. A request passes from send to the worker's incoming queue, becomes a
 * Transfer owned by the worker, and ends in finish with a result, or in abandon when the service
 * shuts down. The queue, the stop flag and the setting of the libcurl pointers are guarded by one
 * mutex; the transfers belong to the worker thread alone and need none. If libcurl cannot be used,
 * the same thread stays to fail each request with the reason.
 */
#include "engine/platform/desktop/CurlWebRequests.h"

#include "engine/platform/desktop/CurlLibrary.h"
#include "engine/platform/desktop/WebAnswer.h"

#include <algorithm>
#include <condition_variable>
#include <fmt/format.h>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine::platform {
namespace {

// One request under way: its easy handle and what has come so far.
struct Transfer {
    explicit Transfer(const CurlLibrary& curl)
        : easy(curl.easyInit(), curl.easyCleanup), headers(nullptr, curl.slistFreeAll) {}

    std::shared_ptr<WebRequest> request;
    std::unique_ptr<CURL, void (*)(CURL*)> easy;
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers;
    std::string body;
    std::size_t maxBody = 0;
    bool tooLarge = false;
};

// libcurl calls this for each piece of a body. A piece that would pass the limit is dropped whole:
// with a limit of 1000 bytes and 900 held, a piece of 200 sets tooLarge and the body stays at 900.
// Any return other than the piece's size makes libcurl end the transfer.
std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBody) {
        transfer.tooLarge = true;
        return 0; // ends the transfer with CURLE_WRITE_ERROR
    }
    transfer.body.append(data, bytes);
    return bytes;
}

long milliseconds(double seconds) {
    return long(seconds * 1000.0 + 0.5);
}

} // namespace

// The worker opens libcurl itself, so that the thread that asks for the first request does not
// wait for it to load.
class CurlWebRequests::Worker {
public:
    explicit Worker(const WebLimits& limits) : m_limits(limits) {
        // Started in the body, when all members are already built, because run uses them at once.
        m_thread = std::thread([this] { run(); });
    }
    ~Worker() {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        wake();
        // The members must outlive the thread that uses them, so the destructor waits for run to
        // end.
        m_thread.join();
    }

    void add(std::shared_ptr<WebRequest> request) {
        {
            const std::lock_guard lock(m_mutex);
            m_incoming.push_back(std::move(request));
        }
        wake();
    }

private:
    // Before libcurl is open (or when it cannot be) the worker waits on the condition.
    void wake() {
        // Held across multiWakeup so that the handle cannot be cleaned up in between: run clears
        // m_multi under this mutex before it calls multiCleanup.
        const std::lock_guard lock(m_mutex);
        if (m_multi != nullptr) {
            m_curl->multiWakeup(m_multi);
        }
        m_woken.notify_one();
    }

    void run() {
        std::string whyNot;
        // Requests added while this loads simply queue up. Both loops look at the queue before
        // they first wait, so a wake-up that nobody heard loses nothing.
        const CurlLibrary* curl = curlLibrary(whyNot);
        CURLM* multi = curl != nullptr ? curl->multiInit() : nullptr;
        if (multi == nullptr) {
            refuseAll(curl != nullptr ? "libcurl could not start a transfer" : whyNot);
            return;
        }
        {
            const std::lock_guard lock(m_mutex);
            m_curl = curl;
            m_multi = multi;
        }
        transferAll();
        // Takes the easy handles off the multi handle, which must happen before multiCleanup
        // below.
        abandonAll();
        {
            const std::lock_guard lock(m_mutex);
            m_multi = nullptr;
        }
        curl->multiCleanup(multi);
    }

    void transferAll() {
        std::vector<std::shared_ptr<WebRequest>> incoming;
        for (;;) {
            {
                const std::lock_guard lock(m_mutex);
                if (m_stopping) {
                    return;
                }
                // The swap empties the queue in one step, so the transfers are started without the
                // lock.
                incoming.swap(m_incoming);
            }
            for (std::shared_ptr<WebRequest>& request : incoming) {
                start(std::move(request));
            }
            incoming.clear();
            int running = 0;
            m_curl->multiPerform(m_multi, &running);
            finishCompleted();
            // Sleeps up to 1000 ms, less when a socket has work, a libcurl timer is due or wake is
            // called. libcurl remembers a wake-up sent before the poll begins, so a request queued
            // after the swap above does not wait out the second.
            m_curl->multiPoll(m_multi, nullptr, 0, 1000, nullptr);
        }
    }

    // Without libcurl every request fails at once, with the reason, until the service ends.
    void refuseAll(const std::string& whyNot) {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_woken.wait(lock, [this] { return m_stopping || !m_incoming.empty(); });
            if (m_stopping) {
                // abandonAll takes the mutex itself and would deadlock on one still held here.
                lock.unlock();
                abandonAll();
                return;
            }
            std::vector<std::shared_ptr<WebRequest>> incoming;
            incoming.swap(m_incoming);
            // finish runs the request's completion, which may send another request; add would then
            // need this mutex on the same thread.
            lock.unlock();
            for (const std::shared_ptr<WebRequest>& request : incoming) {
                WebResult result;
                result.error = fmt::format("{}: {}", request->settings().url, whyNot);
                request->finish(std::move(result));
            }
            lock.lock();
        }
    }

    void start(std::shared_ptr<WebRequest> request) {
        auto transfer = std::make_unique<Transfer>(*m_curl);
        // Refers into the request, not to the pointer moved on the next line; the Transfer now
        // keeps that object alive.
        const WebRequestSettings& settings = request->settings();
        transfer->request = std::move(request);
        transfer->maxBody = m_limits.maxBodyBytes;
        CURL* easy = transfer->easy.get();
        double total = m_limits.totalTimeoutSeconds;
        double connect = m_limits.connectTimeoutSeconds;
        // A request can only tighten the limits. With 20 s in total and 5 s to connect, a bound of
        // 2 makes both 2, and a bound of 10 gives 10 and 5.
        if (settings.timeoutSeconds > 0.0) {
            total = std::min(total, settings.timeoutSeconds);
            connect = std::min(connect, settings.timeoutSeconds);
        }
        m_curl->easySetopt(easy, CURLOPT_URL, settings.url.c_str());
        m_curl->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are held to the same two protocols as the first address.
        m_curl->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        m_curl->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        m_curl->easySetopt(easy, CURLOPT_MAXREDIRS, long(m_limits.maxRedirects));
        m_curl->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(connect));
        m_curl->easySetopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(total));
        // Stops a body whose announced length is too large before it is read; receive catches one
        // that grows past the limit as it arrives.
        m_curl->easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_limits.maxBodyBytes));
        // Keeps libcurl from using signals for its time-outs, which is unfit for a program with
        // several threads.
        m_curl->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
        m_curl->easySetopt(easy, CURLOPT_USERAGENT, "Orvendale");
        m_curl->easySetopt(easy, CURLOPT_WRITEFUNCTION, receive);
        // Stays valid after the move into m_transfers, since only the owning pointer moves, not
        // the Transfer.
        m_curl->easySetopt(easy, CURLOPT_WRITEDATA, transfer.get());
        m_curl->easySetopt(easy, CURLOPT_PRIVATE, transfer.get());
        if (!settings.postBody.empty()) {
            const std::string type = "Content-Type: " + settings.contentType;
            // libcurl does not copy the list, so the Transfer owns it for as long as the handle
            // may read it.
            transfer->headers.reset(m_curl->slistAppend(nullptr, type.c_str()));
            m_curl->easySetopt(easy, CURLOPT_HTTPHEADER, transfer->headers.get());
            m_curl->easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                               curl_off_t(settings.postBody.size()));
            // Not copied by libcurl either: the bytes stay in the request's settings, which the
            // Transfer holds. The size given above lets the body contain zero bytes.
            m_curl->easySetopt(easy, CURLOPT_POSTFIELDS, settings.postBody.data());
        }
        m_curl->multiAddHandle(m_multi, easy);
        m_transfers.emplace(easy, std::move(transfer));
    }

    void finishCompleted() {
        int left = 0;
        while (CURLMsg* message = m_curl->multiInfoRead(m_multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            // Both values are copied out first, because the message is no longer valid once its
            // handle is removed.
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            m_curl->multiRemoveHandle(m_multi, easy);
            const auto found = m_transfers.find(easy);
            // Out of the map before the completion runs; the easy handle is freed at the end of
            // this pass, after its removal from the multi handle.
            std::unique_ptr<Transfer> transfer = std::move(found->second);
            m_transfers.erase(found);
            transfer->request->finish(resultOf(*transfer, code));
        }
    }

    WebResult resultOf(Transfer& transfer, CURLcode code) const {
        WebResult result;
        // Read before the error checks, so a failed transfer still reports the status of any
        // answer that came.
        m_curl->easyGetinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &result.status);
        const std::string& url = transfer.request->settings().url;
        // Tested ahead of the general case, since a body stopped by receive ends as a write error,
        // whose text would not tell the cause.
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            result.error =
                fmt::format("{}: the body is larger than {} bytes", url, m_limits.maxBodyBytes);
            return result;
        }
        if (code != CURLE_OK) {
            result.error = fmt::format("{}: {}", url, m_curl->easyStrerror(code));
            return result;
        }
        return resultOfAnswer(transfer.request->settings(), result.status, std::move(transfer.body),
                              m_limits.maxPictureSide);
    }

    // Also called from refuseAll, where m_transfers is empty, so the unset m_curl is not touched.
    // Holding the mutex while abandoning the queue is possible because abandon runs no completion.
    void abandonAll() {
        for (auto& [easy, transfer] : m_transfers) {
            m_curl->multiRemoveHandle(m_multi, easy);
            transfer->request->abandon(
                fmt::format("{}: abandoned at shut-down", transfer->request->settings().url));
        }
        m_transfers.clear();
        const std::lock_guard lock(m_mutex);
        for (std::shared_ptr<WebRequest>& request : m_incoming) {
            request->abandon(fmt::format("{}: abandoned at shut-down", request->settings().url));
        }
        m_incoming.clear();
    }

    const WebLimits m_limits;
    std::mutex m_mutex;
    std::condition_variable m_woken;
    std::vector<std::shared_ptr<WebRequest>> m_incoming; // guarded by m_mutex
    bool m_stopping = false;                             // guarded by m_mutex
    // Set by the worker once libcurl is open; guarded by m_mutex, which the worker itself
    // needs only to set them.
    const CurlLibrary* m_curl = nullptr;
    CURLM* m_multi = nullptr;
    // The worker thread's own.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> m_transfers;
    std::thread m_thread;
};

CurlWebRequests::CurlWebRequests(const WebLimits& limits) : m_limits(limits) {}

// Defaulted in this source because Worker is complete only here. Destroying the worker stops and
// joins its thread, so requests still under way are abandoned by the time this returns.
CurlWebRequests::~CurlWebRequests() = default;

std::shared_ptr<const WebRequest> CurlWebRequests::send(WebRequestSettings settings) {
    auto request = std::make_shared<WebRequest>(std::move(settings));
    // Only once there is a request: most of a start has none.
    if (!m_worker) {
        m_worker = std::make_unique<Worker>(m_limits);
    }
    // The worker shares ownership of the request, so it goes on when the caller drops the pointer
    // returned.
    m_worker->add(request);
    return request;
}

} // namespace engine::platform
