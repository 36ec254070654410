/*
 * Fetches JSON and files over HTTP, either on the calling thread or on one worker thread for each
 * loader. The asynchronous starters wrap their work and the completion in one closure, which start
 * runs on the worker. Text is gathered in a string and parsed into the loader's result, while
 * downloads pass through a pending file that replaces its target only on commit. The completion
 * runs last on the worker, and the client must then join before it reads the result, since the
 * join alone orders the two threads.
 */
#include "Classes/promo/NetworkLoader.h"

#include "Classes/promo/PendingFile.h"

#include <fmt/core.h>

#include <system_error>

namespace kelvora {
namespace {

constexpr long HTTP_OK = 200;
constexpr long HTTP_CREATED = 201;

// The division drops the last two digits: 204 gives 2 and passes, 302 gives 3 and fails.
bool isSuccess(long code) {
    return code / 100 == 2;
}

bool fail(const std::string& reason) {
    std::printf("!!! %s\n", reason.c_str());
    return false;
}

} // namespace

Ref<NetworkLoader> NetworkLoader::loadJSON(std::string url, Completion completion,
                                           const TransferLimits& limits) {
    // Captured by value, since the starter returns while the worker may still need the url and the
    // completion.
    return start(limits, [=](NetworkLoader& loader, const std::stop_token& stop) {
        loader.run(url, stop);
        completion();
    });
}

Ref<NetworkLoader> NetworkLoader::downloadFileList(std::vector<Download> list,
                                                   Completion completion,
                                                   const TransferLimits& limits) {
    return start(limits, [=](NetworkLoader& loader, const std::stop_token& stop) {
        loader.downloadlist(list, stop);
        completion();
    });
}

Ref<NetworkLoader> NetworkLoader::downloadFile(Download file, Completion completion,
                                               const TransferLimits& limits) {
    return start(limits, [=](NetworkLoader& loader, const std::stop_token& stop) {
        if (loader.download(file, stop))
            completion();
    });
}

Ref<NetworkLoader> NetworkLoader::startJob(Job job, Completion completion,
                                           const TransferLimits& limits) {
    return start(limits, [=](NetworkLoader& loader, const std::stop_token& stop) {
        job(loader, stop);
        completion();
    });
}

Ref<NetworkLoader> NetworkLoader::loadJSONSynchronous(const std::string& url) {
    const auto loader = makeRef<NetworkLoader>(TransferLimits{});
    // An empty stop token never asks for a stop, so only the limits can cut this fetch short.
    loader->run(url, {});
    return loader->result ? loader : nullptr;
}

bool NetworkLoader::downloadFileSynchronous(const std::string& url, const std::string& path,
                                            const TransferLimits& limits,
                                            const std::stop_token& stop) {
    constexpr const char* NO_FILE = "Failed to create file on the disk";
    PendingFile file(path);
    // Checked before the request, so that an unwritable path costs no transfer.
    if (!file.stream())
        return fail(NO_FILE);
    const std::optional<long> code = httpGet(url, {callbackdownload, file.stream()}, limits, stop);
    if (!code)
        return fail(fmt::format("Failed to download: {}", url));
    // Stricter than for text: a 204 or 206 fails here. An error page's body has already gone into
    // the pending file, which is dropped on this return.
    if (code != HTTP_OK && code != HTTP_CREATED)
        return fail(fmt::format("Response code: {}", *code));
    return file.commit() || fail(NO_FILE);
}

Ref<NetworkLoader> NetworkLoader::start(const TransferLimits& limits, Job work) {
    const auto loader = makeRef<NetworkLoader>(limits);
    try {
        // The worker takes no reference: counts are for the engine's thread only.
        loader->worker = std::jthread([self = loader.get(), work = std::move(work)](
                                          const std::stop_token& stop) { work(*self, stop); });
    } catch (const std::system_error&) {
        return nullptr;
    }
    return loader;
}

bool NetworkLoader::join() {
    // A thread can be joined once, so a second collection answers false, as does a loader that
    // never had a worker.
    if (!worker.joinable())
        return false;
    worker.join();
    return true;
}

void NetworkLoader::run(const std::string& url, const std::stop_token& stop) {
    if (const std::optional<std::string> body = fetchText(url, stop))
        result = parseJson(*body);
}

std::optional<std::string> NetworkLoader::fetchText(const std::string& url,
                                                    const std::stop_token& stop) const {
    std::string body;
    const std::optional<long> code = httpGet(url, {writer, &body}, limits, stop);
    if (!code || !isSuccess(*code))
        return std::nullopt;
    return body;
}

void NetworkLoader::downloadlist(const std::vector<Download>& list,
                                 const std::stop_token& stop) const {
    for (const Download& file : list) {
        // After a stop the remaining files are passed over without a pending file being made for
        // each.
        if (!stop.stop_requested())
            download(file, stop);
    }
}

bool NetworkLoader::download(const Download& file, const std::stop_token& stop) const {
    return downloadFileSynchronous(file.url, file.filename, limits, stop);
}

std::size_t NetworkLoader::writer(char* data, std::size_t size, std::size_t count, void* text) {
    if (!text)
        return 0;
    // The data has no terminating zero, so its length must be given.
    static_cast<std::string*>(text)->append(data, size * count);
    return size * count;
}

std::size_t NetworkLoader::callbackdownload(char* data, std::size_t size, std::size_t count,
                                            void* stream) {
    if (!stream) {
        fail("No stream");
        return 0;
    }
    // A full disk makes this count fall short of what was offered, at which curl aborts the
    // transfer.
    return std::fwrite(data, size, count, static_cast<std::FILE*>(stream));
}

} // namespace kelvora
