#include "Classes/promo/HttpGet.h"

#include "engine/base/Handle.h"
#include "engine/base/Log.h"

#include <curl/curl.h>
#include <dlfcn.h>

namespace kelvora {
namespace {

/// The transfer library's functions. It is loaded at the first transfer, on the thread that makes
/// it: with the thirty libraries that it brings along, loading it with the game would hold up the
/// launch, whose first frames need none of them.
struct Curl {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_cleanup) multi_cleanup;
};

/// Null when the library or one of its functions cannot be found, or it does not start.
const Curl* loadCurl() {
    void* library = dlopen(CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL); // kept to the end of the process
    if (!library) {
        logError("Cannot load {}: {}", CURL_LIBRARY, dlerror());
        return nullptr;
    }
    static Curl curl;
    bool complete = true;
    const auto find = [&](auto& function, const char* name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        complete = complete && function;
    };
    find(curl.global_init, "curl_global_init");
    find(curl.easy_init, "curl_easy_init");
    find(curl.easy_setopt, "curl_easy_setopt");
    find(curl.easy_getinfo, "curl_easy_getinfo");
    find(curl.easy_cleanup, "curl_easy_cleanup");
    find(curl.multi_init, "curl_multi_init");
    find(curl.multi_add_handle, "curl_multi_add_handle");
    find(curl.multi_remove_handle, "curl_multi_remove_handle");
    find(curl.multi_perform, "curl_multi_perform");
    find(curl.multi_poll, "curl_multi_poll");
    find(curl.multi_wakeup, "curl_multi_wakeup");
    find(curl.multi_info_read, "curl_multi_info_read");
    find(curl.multi_cleanup, "curl_multi_cleanup");
    if (!complete) {
        logError("{} lacks a function that the game uses", CURL_LIBRARY);
        return nullptr;
    }
    return curl.global_init(CURL_GLOBAL_ALL) == CURLE_OK ? &curl : nullptr;
}

const Curl* loadedCurl() {
    static const Curl* const loaded = loadCurl();
    return loaded;
}

// Only handles that the loaded library made are ever released.
void cleanUpTransfer(CURL* transfer) {
    loadedCurl()->easy_cleanup(transfer);
}

void cleanUpDriver(CURLM* driver) {
    loadedCurl()->multi_cleanup(driver);
}

using Transfer = Handle<CURL, cleanUpTransfer>;
using Driver = Handle<CURLM, cleanUpDriver>;

constexpr int LONGEST_WAIT_MILLISECONDS = 1000;

// The list holds for redirects too.
bool allowOnlyHttp(const Curl& curl, CURL* transfer) {
#if CURL_AT_LEAST_VERSION(7, 85, 0)
    return curl.easy_setopt(transfer, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
#else
    const long protocols = CURLPROTO_HTTP | CURLPROTO_HTTPS;
    return curl.easy_setopt(transfer, CURLOPT_PROTOCOLS, protocols) == CURLE_OK;
#endif
}

// The bytes are counted as they come, since a server need not announce a body's length.
int abortWhenTooLong(void* limit, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
    return received > *static_cast<const long*>(limit);
}

void applyLimits(const Curl& curl, CURL* transfer, const TransferLimits& limits) {
    curl.easy_setopt(transfer, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectTime.count()));
    curl.easy_setopt(transfer, CURLOPT_TIMEOUT_MS, long(limits.totalTime.count()));
    curl.easy_setopt(transfer, CURLOPT_MAXREDIRS, limits.redirects);
    curl.easy_setopt(transfer, CURLOPT_XFERINFOFUNCTION, abortWhenTooLong);
    curl.easy_setopt(transfer, CURLOPT_XFERINFODATA, &limits.bodyBytes);
    curl.easy_setopt(transfer, CURLOPT_NOPROGRESS, 0L);
}

Transfer prepare(const Curl& curl, const std::string& url, BodySink sink,
                 const TransferLimits& limits) {
    Transfer transfer(curl.easy_init());
    CURL* handle = transfer.get();
    if (!handle || !allowOnlyHttp(curl, handle))
        return nullptr;
    curl.easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl.easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easy_setopt(handle, CURLOPT_WRITEFUNCTION, sink.write);
    curl.easy_setopt(handle, CURLOPT_WRITEDATA, sink.destination);
    curl.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L); // signal handlers belong to the whole process
#if CURL_AT_LEAST_VERSION(7, 87, 0)
    curl.easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L); // a stop does not wait for a name lookup
#endif
    applyLimits(curl, handle, limits);
    return transfer;
}

bool runToEnd(const Curl& curl, CURLM* driver, const std::stop_token& stop) {
    const std::stop_callback wakeUp(stop, [&curl, driver] { curl.multi_wakeup(driver); });
    int running = 0;
    while (!stop.stop_requested() && curl.multi_perform(driver, &running) == CURLM_OK) {
        if (running == 0) {
            int remaining = 0;
            const CURLMsg* outcome = curl.multi_info_read(driver, &remaining);
            return outcome && outcome->data.result == CURLE_OK;
        }
        if (curl.multi_poll(driver, nullptr, 0, LONGEST_WAIT_MILLISECONDS, nullptr) != CURLM_OK)
            break;
    }
    return false;
}

// What curl_easy_perform does, except that another thread can end its wait.
bool perform(const Curl& curl, CURL* transfer, const std::stop_token& stop) {
    const Driver driver(curl.multi_init());
    if (!driver || curl.multi_add_handle(driver.get(), transfer) != CURLM_OK)
        return false;
    const bool completed = runToEnd(curl, driver.get(), stop);
    curl.multi_remove_handle(driver.get(), transfer);
    return completed;
}

} // namespace

std::optional<long> httpGet(const std::string& url, BodySink sink, const TransferLimits& limits,
                            const std::stop_token& stop) {
    const Curl* curl = loadedCurl();
    if (!curl)
        return std::nullopt;
    const Transfer transfer = prepare(*curl, url, sink, limits);
    if (!transfer || !perform(*curl, transfer.get(), stop))
        return std::nullopt;
    long code = 0;
    curl->easy_getinfo(transfer.get(), CURLINFO_RESPONSE_CODE, &code);
    return code;
}

} // namespace kelvora
