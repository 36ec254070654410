#include "Classes/promo/RecommendInfo.h"

#include "Classes/core/WallClock.h"
#include "engine/files/Files.h"
#include "tests/promo/PromoTest.h"

#include <utime.h>

namespace kelvora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class RecommendInfoTest : public PromoTest, public RecommendInfoDelegate {
protected:
    RecommendInfoTest() {
        launch();
        show(make<Scene>());
        info->setDelegate(this);
        publish({{"served"}});
    }

    void recommendInfoRequestSucess(const RecommendFeed& feed) override {
        delivered.push_back(feed.apps.empty() ? "" : feed.apps.front().id);
    }
    void recommendInfoCheckSucess() override { ++checks; }

    bool awaitDelivery() {
        return waitUntil([this] { return !delivered.empty(); });
    }

    /// Asks until the server has had so many requests, which shows that the earlier ones are over.
    bool requestUntilAsked(std::size_t times) {
        return waitUntil([&] {
            if (server.requests().size() >= times)
                return true;
            info->requestRecommendInfo();
            return false;
        });
    }

    void ageCache(std::time_t seconds) {
        const utimbuf times{currentTime() - seconds, currentTime() - seconds};
        ASSERT_EQ(utime(pathOf("json.text").c_str(), &times), 0);
    }

    RecommendAppInfo appNamed(const std::string& id) const {
        return parseRecommendFeed(feedOf({{id}}), pathOf(""))->apps.at(0);
    }

    Ref<RecommendInfo> info = makeRef<RecommendInfo>();
    /// The first app of each feed that the delegate was given.
    std::vector<std::string> delivered;
    int checks = 0;
};

TEST_F(RecommendInfoTest, AFetchedFeedIsCachedAndThenAnswersAtOnce) {
    buildSettings().promotionServer += "/";
    info->requestRecommendInfo();
    ASSERT_TRUE(awaitDelivery());
    EXPECT_THAT(files::read(pathOf("json.text")).value(), HasSubstr("\"id\":\t\"served\""));

    info->requestRecommendInfo();
    EXPECT_THAT(delivered, ElementsAre("served", "served"));
    EXPECT_THAT(server.requests(), ElementsAre(FEED_PATH));
}

TEST_F(RecommendInfoTest, TheCacheLastsFortyEightHours) {
    fixCurrentTime(1'800'000'000);
    const struct {
        std::time_t age;
        std::string source;
    } cases[]{{-3600, "cached"}, {172800, "cached"}, {172801, "served"}};
    for (const auto& [age, source] : cases) {
        delivered.clear();
        cache({{"cached"}});
        ageCache(age);
        info->requestRecommendInfo();
        ASSERT_TRUE(awaitDelivery());
        EXPECT_THAT(delivered, ElementsAre(source)) << age;
    }
}

TEST_F(RecommendInfoTest, AnEmptyCacheIsNotUsed) {
    writableDirectory.write("json.text", "");
    info->requestRecommendInfo();
    ASSERT_TRUE(awaitDelivery());
    EXPECT_THAT(delivered, ElementsAre("served"));
}

TEST_F(RecommendInfoTest, AFeedThatCannotBeCachedIsDeliveredAllTheSame) {
    server.serve(FEED_PATH, Reply::stalled(feedOf({{"served"}})));
    info->requestRecommendInfo();
    std::filesystem::create_directory(pathOf("json.text"));
    server.resume();
    EXPECT_TRUE(awaitDelivery());
}

TEST_F(RecommendInfoTest, AnErrorIsNeitherDeliveredNorCachedAndTheNextRequestTriesAgain) {
    cache({{"stale"}});
    ageCache(200000);
    server.serve(FEED_PATH, Reply::with(503, feedOf({{"error page"}})));
    ASSERT_TRUE(requestUntilAsked(2));
    EXPECT_THAT(delivered, IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(pathOf("json.text")));
}

TEST_F(RecommendInfoTest, ADocumentWithoutAppsIsNotDeliveredButAnEmptyListIs) {
    for (const char* text : {R"({"apps": []})", "not JSON", "{}"}) {
        writableDirectory.write("json.text", text);
        info->requestRecommendInfo();
    }
    EXPECT_THAT(delivered, ElementsAre(""));
    EXPECT_FALSE(info->getInfoDict());
    EXPECT_THAT(server.requests(), IsEmpty());
}

TEST_F(RecommendInfoTest, RequestsAreDroppedUntilThePollHasCollectedTheWorker) {
    // No tick comes between these, so the workers end on the way and are not collected.
    for (int i = 0; i < 100; ++i) {
        info->requestRecommendInfo();
        info->requestCheckRecommendInfo(appNamed(i == 0 ? "served" : "other"));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(waitUntil([this] { return checks > 0 && !delivered.empty(); }));
    EXPECT_THAT(server.requests(),
                testing::UnorderedElementsAre(FEED_PATH, "/served.png", "/served-large.png"));
}

TEST_F(RecommendInfoTest, AStalledBatchHoldsBackAFinishedFetchButNotTheGame) {
    server.serve("/served.png", Reply::stalled(pngOf(ICON_SIZE)));
    info->requestCheckRecommendInfo(appNamed("served"));
    info->requestRecommendInfo();
    ASSERT_TRUE(server.awaitRequest(FEED_PATH));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    tickSeconds(5);
    EXPECT_THAT(delivered, IsEmpty());
    EXPECT_FALSE(RecommendInfo::isExistFile(pathOf("served.png")));

    server.resume();
    EXPECT_TRUE(waitUntil([this] { return checks == 1 && delivered.size() == 1; }));
    EXPECT_EQ(files::read(pathOf("served.png")), pngOf(ICON_SIZE));
}

TEST_F(RecommendInfoTest, OneMissingPictureFetchesBothAndNoneMissingFetchesNothing) {
    writableDirectory.write("served.png", "old");
    info->requestCheckRecommendInfo(appNamed("served"));
    ASSERT_TRUE(waitUntil([this] { return checks == 1; }));

    info->requestCheckRecommendInfo(appNamed("served"));
    EXPECT_EQ(checks, 2);
    EXPECT_THAT(server.requests(), ElementsAre("/served.png", "/served-large.png"));
}

} // namespace
} // namespace kelvora
