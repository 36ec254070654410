#include "Classes/promo/RecommendInfo.h"

#include "Classes/core/BuildSettings.h"
#include "Classes/core/Services.h"
#include "Classes/core/WallClock.h"
#include "Classes/promo/PendingFile.h"
#include "engine/files/Files.h"

#include <sys/stat.h>

namespace kelvora {
namespace {

constexpr const char* FEED_PATH = "/recommend/more_android.json";
constexpr std::time_t CACHE_LIFE_SECONDS = 48 * 60 * 60;
constexpr float POLL_SECONDS = 0.1f;

bool isConnected() {
    return application().getNetStates().getisInternetConnected();
}

std::string feedUrl() {
    const std::string& server = buildSettings().promotionServer;
    return server.substr(0, server.find_last_not_of('/') + 1) + FEED_PATH;
}

std::string pictureDirectory() {
    return application().getAppImageSavePath() / "";
}

std::string cachePath() {
    return application().getAppImageSavePath() / FEED_CACHE_NAME;
}

struct FeedSource {
    std::string url;
    std::string ownId;
    std::string cache;
    std::string pictureDirectory;
    bool fromCache;
};

// On the worker, which touches nothing of the engine's.

void saveJSONDataToFile(const std::string& cache, const std::string& text) {
    PendingFile file(cache);
    if (file.stream() && std::fwrite(text.data(), 1, text.size(), file.stream()) == text.size())
        file.commit();
}

FeedArrival arrivalOf(JsonDocument document, std::size_t textBytes, const FeedSource& source) {
    FeedArrival found = readRecommendFeed(std::move(document), source.pictureDirectory);
    if (found)
        keepRelatedApps(*found, source.ownId);
    returnFreedTreeMemory(textBytes);
    return found;
}

/// The cache keeps the body as it came, so that it costs the disk no more than the network did.
/// Nothing larger is written, and a larger file is one that an older version has left. The text
/// goes as soon as it is parsed, before the apps are made.
FeedArrival findFeed(NetworkLoader& loader, const FeedSource& source, const std::stop_token& stop) {
    if (source.fromCache) {
        const auto bodyBytes = static_cast<std::size_t>(loader.getLimits().bodyBytes);
        if (std::optional<std::string> text = files::read(source.cache, bodyBytes)) {
            JsonDocument document = parseJson(*text);
            const std::size_t textBytes = text->size();
            text.reset();
            return arrivalOf(std::move(document), textBytes, source);
        }
        // Kept, it would be tried in vain and hold back the fetch until it is stale.
        std::remove(source.cache.c_str());
    }
    std::optional<std::string> body = loader.fetchText(source.url, stop);
    JsonDocument document = body ? parseJson(*body) : nullptr;
    if (document)
        saveJSONDataToFile(source.cache, *body);
    const std::size_t textBytes = body ? body->size() : 0;
    body.reset();
    return arrivalOf(std::move(document), textBytes, source);
}

} // namespace

void RecommendInfo::Transfer::start(const std::function<Ref<NetworkLoader>()>& starter) {
    busy = true;
    poll.start(POLL_SECONDS);
    loader = starter();
    if (!loader)
        end();
}

void RecommendInfo::Transfer::end() {
    loader = nullptr;
    busy = false;
    poll.stop();
}

// The feed

void RecommendInfo::requestRecommendInfo() {
    if (isConnected() && !buildSettings().promotionServer.empty())
        requestJSONData(feedUrl());
}

void RecommendInfo::requestJSONData(const std::string& url) {
    if (fetch.loader)
        return;
    arrival = std::make_shared<FeedArrival>();
    fetch.start([&] {
        return NetworkLoader::startJob(
            [source = FeedSource{url, application().getAppID(), cachePath(), pictureDirectory(),
                                 isNeedUpdateJSONDataFile()},
             found = arrival](NetworkLoader& loader, const std::stop_token& stop) {
                *found = findFeed(loader, source, stop);
            },
            [this] { JSONdataArrived(); });
    });
}

void RecommendInfo::threadUpdate() {
    if (isBusy())
        return;
    fetch.loader->finishJob();
    const std::shared_ptr<FeedArrival> found = std::exchange(arrival, nullptr);
    fetch.end();
    createRecommendInfo(std::move(*found));
}

void RecommendInfo::createRecommendInfo(FeedArrival found) {
    if (found && delegate) {
        logInfo("JsonData finished");
        delegate->recommendInfoRequestSucess(std::move(*found));
    }
}

// The cache

bool RecommendInfo::isExistFile(const std::string& path) {
    logInfo("{}", path);
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && status.st_size != 0;
}

bool RecommendInfo::isNeedUpdateJSONDataFile() {
    const std::string path = cachePath();
    struct stat status {};
    if (!isExistFile(path) || stat(path.c_str(), &status) != 0)
        return false;
    if (status.st_mtime >= currentTime() - CACHE_LIFE_SECONDS)
        return true;
    // A file that cannot be removed could not be replaced either, so it is the best there is.
    return std::remove(path.c_str()) != 0;
}

// The pictures

void RecommendInfo::requestCheckRecommendInfo(const RecommendAppInfo& app) {
    if (!isConnected())
        return;
    if (!isExistFile(app.iconName) || !isExistFile(app.icon346x200Name))
        downloadImagefile({{app.icon, app.iconName}, {app.icon346x200, app.icon346x200Name}});
    else if (delegate)
        delegate->recommendInfoCheckSucess();
}

void RecommendInfo::downloadImagefile(const std::vector<Download>& pictures) {
    for (const auto& [url, filename] : pictures)
        logInfo("{}, \n {}", url, filename);
    if (pictures.empty() || batch.loader)
        return;
    batch.start(
        [&] { return NetworkLoader::downloadFileList(pictures, [this] { dataArrived(); }); });
    logInfo("download Request {}", ++batchCount);
}

void RecommendInfo::dowloadUpdate() {
    if (isBusy())
        return;
    const bool joined = batch.loader->getResultDownload();
    // Ended first, so that the delegate may ask for the next batch at once.
    batch.end();
    if (joined && delegate) {
        logInfo("download finished");
        delegate->recommendInfoCheckSucess();
    }
}

} // namespace kelvora
