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
    if (!isNeedUpdateJSONDataFile())
        fetch.start([&] { return NetworkLoader::loadJSON(url, [this] { JSONdataArrived(); }); });
    else if (const std::optional<std::string> text = getJSONDataFromFile())
        createRecommendInfo(parseJson(*text).get());
}

void RecommendInfo::threadUpdate() {
    if (isBusy())
        return;
    const cJSON* document = fetch.loader->getResultJSON();
    if (const std::string text = document ? printJson(*document) : ""; !text.empty())
        saveJSONDataToFile(text);
    createRecommendInfo(document);
    fetch.end();
}

void RecommendInfo::createRecommendInfo(const cJSON* document) {
    if (!document)
        return;
    setInfoDict(readRecommendFeed(*document, pictureDirectory()));
    if (feed && delegate) {
        logInfo("JsonData finished");
        delegate->recommendInfoRequestSucess(*feed);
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

std::optional<std::string> RecommendInfo::getJSONDataFromFile() {
    return files::read(cachePath());
}

void RecommendInfo::saveJSONDataToFile(const std::string& text) {
    PendingFile file(cachePath());
    if (file.stream() && std::fputs(text.c_str(), file.stream()) != EOF)
        file.commit();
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
    if (batch.loader->getResultDownload() && delegate) {
        logInfo("download finished");
        delegate->recommendInfoCheckSucess();
    }
    batch.end();
}

} // namespace kelvora
