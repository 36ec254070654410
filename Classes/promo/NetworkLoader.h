#pragma once

#include "Classes/promo/HttpGet.h"
#include "Classes/promo/Json.h"
#include "engine/base/Object.h"

#include <functional>
#include <thread>
#include <vector>

namespace kelvora {

struct Download {
    std::string url;
    std::string filename;
};

/// Runs HTTP transfers on a worker thread of its own. The client waits for the completion
/// callback and then collects the result once, on the engine's thread. Letting go of a loader
/// earlier aborts its transfers.
class NetworkLoader : public Object {
public:
    /// Runs on the worker, and never after the loader has gone.
    using Completion = std::function<void()>;

    explicit NetworkLoader(const TransferLimits& limits) : limits(limits) {}

    // The starters answer null, and never call back, when no thread can be made.
    /// Calls back whatever becomes of the fetch.
    static Ref<NetworkLoader> loadJSON(std::string url, Completion completion,
                                       const TransferLimits& limits = {});
    /// One file after the other; a failure does not stop the list. Calls back once.
    static Ref<NetworkLoader> downloadFileList(std::vector<Download> list, Completion completion,
                                               const TransferLimits& limits = {});
    /// Calls back only when the file has arrived.
    static Ref<NetworkLoader> downloadFile(Download file, Completion completion,
                                           const TransferLimits& limits = {});

    /// Work of the client's own, of which a fetch may be one step: it runs on the worker, which
    /// then calls back. What it makes reaches the client through the join.
    using Job = std::function<void(NetworkLoader&, const std::stop_token&)>;
    static Ref<NetworkLoader> startJob(Job job, Completion completion,
                                       const TransferLimits& limits = {});
    const TransferLimits& getLimits() const { return limits; }
    /// On the worker: the body of a GET that succeeded, or nothing.
    std::optional<std::string> fetchText(const std::string& url, const std::stop_token& stop) const;

    /// Joins the worker. The document stays the loader's, and is null when the fetch failed.
    const cJSON* getResultJSON() { return join() ? result.get() : nullptr; }
    /// Joins the worker, and tells nothing of the transfers: the files do.
    bool getResultDownload() { return join(); }
    /// Joins the worker of a job; false when there was none.
    bool finishJob() { return join(); }
    void freeResultJSON() { result.reset(); }

    // On the calling thread.
    /// A loader that holds the document, or null.
    static Ref<NetworkLoader> loadJSONSynchronous(const std::string& url);
    const cJSON* getResultJSONSynchronous() const { return result.get(); }
    /// A download that fails leaves whatever was at the path untouched.
    static bool downloadFileSynchronous(const std::string& url, const std::string& path,
                                        const TransferLimits& limits = {},
                                        const std::stop_token& stop = {});

private:
    static Ref<NetworkLoader> start(const TransferLimits& limits, Job work);
    bool join();

    void run(const std::string& url, const std::stop_token& stop);
    void downloadlist(const std::vector<Download>& list, const std::stop_token& stop) const;
    bool download(const Download& file, const std::stop_token& stop) const;

    static std::size_t writer(char* data, std::size_t size, std::size_t count, void* text);
    static std::size_t callbackdownload(char* data, std::size_t size, std::size_t count,
                                        void* stream);

    TransferLimits limits;
    JsonDocument result;
    std::jthread worker; // last, so that it has ended before what it uses goes
};

} // namespace kelvora
