#include "engine/platform/desktop/CurlWebRequests.h"

#include "engine/platform/desktop/WebAnswer.h"

#include <algorithm>
#include <curl/curl.h>
#include <fmt/format.h>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine::platform {
namespace {

// One request under way: its easy handle and what has come so far.
struct Transfer {
    std::shared_ptr<WebRequest> request;
    std::unique_ptr<CURL, void (*)(CURL*)> easy{curl_easy_init(), curl_easy_cleanup};
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers{nullptr, curl_slist_free_all};
    std::string body;
    std::size_t maxBody = 0;
    bool tooLarge = false;
};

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

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

class CurlWebRequests::Worker {
public:
    explicit Worker(const WebLimits& limits) : m_limits(limits), m_multi(curl_multi_init()) {
        m_thread = std::thread([this] { run(); });
    }
    ~Worker() {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        curl_multi_wakeup(m_multi);
        m_thread.join();
        curl_multi_cleanup(m_multi);
    }

    void add(std::shared_ptr<WebRequest> request) {
        {
            const std::lock_guard lock(m_mutex);
            m_incoming.push_back(std::move(request));
        }
        curl_multi_wakeup(m_multi);
    }

private:
    void run() {
        std::vector<std::shared_ptr<WebRequest>> incoming;
        for (;;) {
            {
                const std::lock_guard lock(m_mutex);
                if (m_stopping) {
                    break;
                }
                incoming.swap(m_incoming);
            }
            for (std::shared_ptr<WebRequest>& request : incoming) {
                start(std::move(request));
            }
            incoming.clear();
            int running = 0;
            curl_multi_perform(m_multi, &running);
            finishCompleted();
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
        }
        abandonAll();
    }

    void start(std::shared_ptr<WebRequest> request) {
        auto transfer = std::make_unique<Transfer>();
        const WebRequestSettings& settings = request->settings();
        transfer->request = std::move(request);
        transfer->maxBody = m_limits.maxBodyBytes;
        CURL* easy = transfer->easy.get();
        double total = m_limits.totalTimeoutSeconds;
        double connect = m_limits.connectTimeoutSeconds;
        if (settings.timeoutSeconds > 0.0) {
            total = std::min(total, settings.timeoutSeconds);
            connect = std::min(connect, settings.timeoutSeconds);
        }
        curl_easy_setopt(easy, CURLOPT_URL, settings.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long(m_limits.maxRedirects));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(connect));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(total));
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_limits.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Orvendale");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        if (!settings.postBody.empty()) {
            const std::string type = "Content-Type: " + settings.contentType;
            transfer->headers.reset(curl_slist_append(nullptr, type.c_str()));
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers.get());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             curl_off_t(settings.postBody.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, settings.postBody.data());
        }
        curl_multi_add_handle(m_multi, easy);
        m_transfers.emplace(easy, std::move(transfer));
    }

    void finishCompleted() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(m_multi, easy);
            const auto found = m_transfers.find(easy);
            std::unique_ptr<Transfer> transfer = std::move(found->second);
            m_transfers.erase(found);
            transfer->request->finish(resultOf(*transfer, code));
        }
    }

    WebResult resultOf(Transfer& transfer, CURLcode code) const {
        WebResult result;
        curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &result.status);
        const std::string& url = transfer.request->settings().url;
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            result.error =
                fmt::format("{}: the body is larger than {} bytes", url, m_limits.maxBodyBytes);
            return result;
        }
        if (code != CURLE_OK) {
            result.error = fmt::format("{}: {}", url, curl_easy_strerror(code));
            return result;
        }
        return resultOfAnswer(transfer.request->settings(), result.status, std::move(transfer.body),
                              m_limits.maxPictureSide);
    }

    void abandonAll() {
        for (auto& [easy, transfer] : m_transfers) {
            curl_multi_remove_handle(m_multi, easy);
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
    CURLM* m_multi;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<WebRequest>> m_incoming; // guarded by m_mutex
    bool m_stopping = false;                             // guarded by m_mutex
    // The worker thread's own.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> m_transfers;
    std::thread m_thread;
};

CurlWebRequests::CurlWebRequests(const WebLimits& limits) {
    initialiseCurlOnce();
    m_worker = std::make_unique<Worker>(limits);
}

CurlWebRequests::~CurlWebRequests() = default;

std::shared_ptr<const WebRequest> CurlWebRequests::send(WebRequestSettings settings) {
    auto request = std::make_shared<WebRequest>(std::move(settings));
    m_worker->add(request);
    return request;
}

} // namespace engine::platform
