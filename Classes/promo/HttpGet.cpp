#include "Classes/promo/HttpGet.h"

#include "engine/base/Handle.h"

#include <curl/curl.h>

namespace kelvora {
namespace {

using Transfer = Handle<CURL, curl_easy_cleanup>;
using Driver = Handle<CURLM, curl_multi_cleanup>;

constexpr int LONGEST_WAIT_MILLISECONDS = 1000;

bool initialiseOnce() {
    static const bool ready = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK;
    return ready;
}

// The list holds for redirects too.
bool allowOnlyHttp(CURL* transfer) {
#if CURL_AT_LEAST_VERSION(7, 85, 0)
    return curl_easy_setopt(transfer, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
#else
    const long protocols = CURLPROTO_HTTP | CURLPROTO_HTTPS;
    return curl_easy_setopt(transfer, CURLOPT_PROTOCOLS, protocols) == CURLE_OK;
#endif
}

// The bytes are counted as they come, since a server need not announce a body's length.
int abortWhenTooLong(void* limit, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
    return received > *static_cast<const long*>(limit);
}

void applyLimits(CURL* transfer, const TransferLimits& limits) {
    curl_easy_setopt(transfer, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectTime.count()));
    curl_easy_setopt(transfer, CURLOPT_TIMEOUT_MS, long(limits.totalTime.count()));
    curl_easy_setopt(transfer, CURLOPT_MAXREDIRS, limits.redirects);
    curl_easy_setopt(transfer, CURLOPT_XFERINFOFUNCTION, abortWhenTooLong);
    curl_easy_setopt(transfer, CURLOPT_XFERINFODATA, &limits.bodyBytes);
    curl_easy_setopt(transfer, CURLOPT_NOPROGRESS, 0L);
}

Transfer prepare(const std::string& url, BodySink sink, const TransferLimits& limits) {
    Transfer transfer(initialiseOnce() ? curl_easy_init() : nullptr);
    CURL* handle = transfer.get();
    if (!handle || !allowOnlyHttp(handle))
        return nullptr;
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, sink.write);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, sink.destination);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L); // signal handlers belong to the whole process
#if CURL_AT_LEAST_VERSION(7, 87, 0)
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L); // a stop does not wait for a name lookup
#endif
    applyLimits(handle, limits);
    return transfer;
}

bool runToEnd(CURLM* driver, const std::stop_token& stop) {
    const std::stop_callback wakeUp(stop, [driver] { curl_multi_wakeup(driver); });
    int running = 0;
    while (!stop.stop_requested() && curl_multi_perform(driver, &running) == CURLM_OK) {
        if (running == 0) {
            int remaining = 0;
            const CURLMsg* outcome = curl_multi_info_read(driver, &remaining);
            return outcome && outcome->data.result == CURLE_OK;
        }
        if (curl_multi_poll(driver, nullptr, 0, LONGEST_WAIT_MILLISECONDS, nullptr) != CURLM_OK)
            break;
    }
    return false;
}

// What curl_easy_perform does, except that another thread can end its wait.
bool perform(CURL* transfer, const std::stop_token& stop) {
    const Driver driver(curl_multi_init());
    if (!driver || curl_multi_add_handle(driver.get(), transfer) != CURLM_OK)
        return false;
    const bool completed = runToEnd(driver.get(), stop);
    curl_multi_remove_handle(driver.get(), transfer);
    return completed;
}

} // namespace

std::optional<long> httpGet(const std::string& url, BodySink sink, const TransferLimits& limits,
                            const std::stop_token& stop) {
    const Transfer transfer = prepare(url, sink, limits);
    if (!transfer || !perform(transfer.get(), stop))
        return std::nullopt;
    long code = 0;
    curl_easy_getinfo(transfer.get(), CURLINFO_RESPONSE_CODE, &code);
    return code;
}

} // namespace kelvora
