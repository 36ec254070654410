#include "Classes/promo/RecommendFeed.h"
#include "Classes/save/SaveFileName.h"
#include "tests/fuzz/Fuzzer.h"

#include <filesystem>

namespace kelvora {
namespace {

void checkPicture(const std::string& picture) {
    // As the system would see it: up to the first zero byte, with "." and ".." followed.
    const std::filesystem::path path = std::filesystem::path(picture.c_str()).lexically_normal();
    const std::string name = path.filename();
    require(path.parent_path() == "/data/game" && !name.empty(), "a picture stays in its place");
    // Of whichever version, as its own tag counts for every build.
    require(!isSaveFileName(name, splitStringWithStr(name).tag) && name != FEED_CACHE_NAME &&
                name.front() != '.',
            "a picture is none of the game's own files");
}

} // namespace

bool tryInput(const std::string& bytes) {
    const std::optional<RecommendFeed> feed = parseRecommendFeed(bytes, "/data/game/");
    if (!feed)
        return false;
    for (const RecommendAppInfo& app : feed->apps) {
        checkPicture(app.iconName);
        checkPicture(app.icon346x200Name);
    }
    return !feed->apps.empty();
}

} // namespace kelvora
