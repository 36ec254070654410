#pragma once

// The content of the recommendation feed. Nothing here needs the application, a file or a network.

#include "Classes/promo/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

/// The feed's cache, which lies beside the pictures.
inline constexpr std::string_view FEED_CACHE_NAME = "json.text";

/// One of the maker's other apps.
struct RecommendAppInfo {
    std::string id;
    std::string name;
    std::string type;
    std::string description;
    /// Where the quit dialog's picture and the banner's are downloaded from.
    std::string icon346x200;
    std::string icon;
    /// What a tap on either opens.
    std::string url;
    /// Where the two pictures are kept.
    std::string iconName;
    std::string icon346x200Name;
};

struct RecommendFeed {
    std::vector<RecommendAppInfo> apps;
    /// After keepRelatedApps, the first this many apps are those that the banner promotes first.
    std::size_t ofOwnType = 0;
};

/// The usable entries of a feed, or nothing when it has no "apps". `pictureDirectory` ends in "/".
/// The document goes entry by entry as the apps are made, so that the two are never whole at once.
std::optional<RecommendFeed> readRecommendFeed(JsonDocument document,
                                               const std::string& pictureDirectory);
/// The apps that the banner may promote: all but this game's own entry, those of this game's type
/// first, each part in feed order. When no other app has that type, all of them count as its. A
/// game whose type is "1", or that the feed does not list, is related to every other.
void keepRelatedApps(RecommendFeed& feed, std::string_view ownId);
/// The same from any text at all.
std::optional<RecommendFeed> parseRecommendFeed(const std::string& text,
                                                const std::string& pictureDirectory);

} // namespace kelvora
