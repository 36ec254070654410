#include "Classes/promo/RecommendFeed.h"

#include <algorithm>
#include <array>
#include <climits>

namespace kelvora {
namespace {

/// A game of this type is related to every other.
constexpr std::string_view ANY_TYPE = "1";

struct TextMember {
    const char* key;
    std::string RecommendAppInfo::*field;
};

constexpr std::array TEXT_MEMBERS{
    TextMember{"id", &RecommendAppInfo::id},
    TextMember{"name", &RecommendAppInfo::name},
    TextMember{"type", &RecommendAppInfo::type},
    TextMember{"description", &RecommendAppInfo::description},
    TextMember{"icon346x200", &RecommendAppInfo::icon346x200},
    TextMember{"icon", &RecommendAppInfo::icon},
    TextMember{"url", &RecommendAppInfo::url},
};

std::string lastSegment(const std::string& url) {
    const std::size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

// Pictures share their directory with the saves, the cache and hidden temporary files, none of
// which the server may overwrite or imitate.
bool isSafePictureName(const std::string& name) {
    const auto isForbidden = [](unsigned char c) { return c < ' ' || c == 0x7f || c == '\\'; };
    return !name.empty() && name.size() <= NAME_MAX && name.front() != '.' &&
           name != FEED_CACHE_NAME && name.find("GameData") == std::string::npos &&
           std::none_of(name.begin(), name.end(), isForbidden);
}

// Room is made only for entries with a member for each text, each of which costs the tree more than
// its app costs the list: any other entry may be a tiny value, which would cost the list far more.
std::size_t possibleApps(const cJSON& entries) {
    std::size_t count = 0;
    for (const cJSON* entry = entries.child; entry; entry = entry->next)
        count += cJSON_IsObject(entry) && cJSON_GetArraySize(entry) >= int(TEXT_MEMBERS.size());
    return count;
}

std::optional<RecommendAppInfo> readApp(const cJSON& entry, const std::string& pictureDirectory) {
    RecommendAppInfo app;
    for (const auto& [key, field] : TEXT_MEMBERS) {
        const char* text = cJSON_GetStringValue(cJSON_GetObjectItem(&entry, key));
        if (!text)
            return std::nullopt;
        app.*field = text;
    }
    const std::string bannerPicture = lastSegment(app.icon);
    const std::string largePicture = lastSegment(app.icon346x200);
    if (!isSafePictureName(bannerPicture) || !isSafePictureName(largePicture))
        return std::nullopt;
    app.iconName = pictureDirectory + bannerPicture;
    app.icon346x200Name = pictureDirectory + largePicture;
    return app;
}

} // namespace

std::optional<RecommendFeed> readRecommendFeed(JsonDocument document,
                                               const std::string& pictureDirectory) {
    cJSON* entries = document ? cJSON_GetObjectItem(document.get(), "apps") : nullptr;
    if (!entries)
        return std::nullopt;
    RecommendFeed feed;
    feed.apps.reserve(possibleApps(*entries));
    while (cJSON* first = entries->child) {
        const JsonDocument entry(cJSON_DetachItemViaPointer(entries, first));
        if (auto app = readApp(*entry, pictureDirectory))
            feed.apps.push_back(std::move(*app));
    }
    return feed;
}

void keepRelatedApps(RecommendFeed& feed, std::string_view ownId) {
    std::vector<RecommendAppInfo>& apps = feed.apps;
    const auto own = std::ranges::find(apps, ownId, &RecommendAppInfo::id);
    const std::string ownType = own == apps.end() ? std::string(ANY_TYPE) : own->type;
    if (own != apps.end())
        apps.erase(own);
    const auto isOfOwnType = [&](const RecommendAppInfo& app) {
        return ownType == ANY_TYPE || app.type == ownType;
    };
    const auto others = std::stable_partition(apps.begin(), apps.end(), isOfOwnType);
    const auto ofOwnType = static_cast<std::size_t>(others - apps.begin());
    feed.ofOwnType = ofOwnType > 0 ? ofOwnType : apps.size();
}

std::optional<RecommendFeed> parseRecommendFeed(const std::string& text,
                                                const std::string& pictureDirectory) {
    return readRecommendFeed(parseJson(text), pictureDirectory);
}

} // namespace kelvora
