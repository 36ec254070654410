/*
 * Runs RecommendInfo against the test server and the cache file "json.text", and records what it
 * reports. The fixture is its own delegate: a request starts a worker, and the result comes back
 * through the callbacks when a later tick polls for it. Tests therefore wait either with ticks, to
 * receive something, or without them, to see what the workers do alone. The server starts with an
 * app "served", while files put on disk name other apps, so the id delivered tells where a feed
 * came from.
 */
#include "Classes/promo/RecommendInfo.h"

#include "Classes/core/WallClock.h"
#include "engine/files/Files.h"
#include "tests/promo/PromoTest.h"

#include <fmt/core.h>
#include <utime.h>

namespace kelvora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::string repeated(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

class RecommendInfoTest : public PromoTest, public RecommendInfoDelegate {
protected:
    // The scene is empty, so no banner makes requests of its own and the server sees only those of
    // the test.
    RecommendInfoTest() {
        launch();
        show(make<Scene>());
        info->setDelegate(this);
        publish({{"served"}});
    }

    // A feed without apps is recorded as an empty string, so that its delivery still counts.
    void recommendInfoRequestSucess(RecommendFeed feed) override {
        delivered.push_back(feed.apps.empty() ? "" : feed.apps.front().id);
        lastApps.clear();
        for (const RecommendAppInfo& app : feed.apps)
            lastApps.push_back(app.id);
        lastOfOwnType = feed.ofOwnType;
    }
    void recommendInfoCheckSucess() override { ++checks; }

    bool awaitDelivery() {
        return waitUntil([this] { return !delivered.empty(); });
    }

    /// Asks until the server has had so many requests, which shows that the earlier ones are over.
    bool requestUntilAsked(std::size_t times) {
        // Requests made while one is under way are dropped, so asking again at each turn does not
        // pile them up.
        return waitUntil([&] {
            if (server.requests().size() >= times)
                return true;
            info->requestRecommendInfo();
            return false;
        });
    }

    // To be called after the cache is written, since writing sets the time anew. The age is taken
    // from the game's clock, which a test may have fixed; a negative one dates the file in the
    // future.
    void ageCache(std::time_t seconds) {
        const utimbuf times{currentTime() - seconds, currentTime() - seconds};
        ASSERT_EQ(utime(pathOf("json.text").c_str(), &times), 0);
    }

    /// Waits for the workers alone: no tick comes, and so no poll.
    static bool withoutTicks(const std::function<bool()>& condition) {
        // 2000 turns of 5 ms give the workers at least ten seconds, and the condition is asked
        // once more at the end.
        for (int i = 0; i < 2000 && !condition(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return condition();
    }

    // The path of the empty name ends in a separator, which the parser needs, as it puts the
    // picture's name straight after the directory.
    RecommendAppInfo appNamed(const std::string& id) const {
        return parseRecommendFeed(feedOf({{id}}), pathOf(""))->apps.at(0);
    }

    Ref<RecommendInfo> info = makeRef<RecommendInfo>();
    /// The first app of each feed that the delegate was given.
    std::vector<std::string> delivered;
    /// Every app of the last one.
    std::vector<std::string> lastApps;
    // How many apps at the head of the list are to be preferred: those of the game's own type, or
    // all of them when there are none.
    std::size_t lastOfOwnType = 0;
    int checks = 0;
};

TEST_F(RecommendInfoTest, AFetchedFeedIsCachedAsItCameAndThenReadFromTheDisk) {
    // Printed with an indentation for each level, these members would take many times their bytes.
    std::string members;
    for (int i = 0; i < 500; ++i)
        members += fmt::format(R"("member{}": 1234567890,)", i);
    std::string body = feedOf({{"served"}});
    // Goes in before the closing brace of the feed, so the document stays valid. The members lie a
    // hundred objects deep.
    body.insert(body.size() - 1, R"(, "more": )" + repeated(R"({"a": )", 100) + "{" + members +
                                     R"("last": 0})" + std::string(100, '}'));
    server.serve(FEED_PATH, Reply::ok(body));
    // FEED_PATH begins with a slash too, yet the server must be asked for it with a single one.
    buildSettings().promotionServer += "/";
    info->requestRecommendInfo();
    ASSERT_TRUE(awaitDelivery());
    const std::string cached = files::read(pathOf("json.text")).value_or("");
    // Compared outside the macro, so that a failure prints two sizes and not two whole documents.
    EXPECT_TRUE(cached == body) << cached.size() << " bytes cached of " << body.size()
                                << " received";

    info->requestRecommendInfo();
    ASSERT_TRUE(waitUntil([this] { return delivered.size() == 2; }));
    EXPECT_THAT(delivered, ElementsAre("served", "served"));
    EXPECT_THAT(server.requests(), ElementsAre(FEED_PATH));
}

TEST_F(RecommendInfoTest, TheFeedIsReadAndCachedOnTheWorkerAndOnlyTakenByThePoll) {
    cache({{"cached"}});
    info->requestRecommendInfo();
    // Even a feed on disk is not delivered from within the request.
    EXPECT_THAT(delivered, IsEmpty());
    ASSERT_TRUE(awaitDelivery());
    EXPECT_THAT(delivered, ElementsAre("cached"));

    std::filesystem::remove(pathOf("json.text"));
    info->requestRecommendInfo();
    // The file appears without a tick, so it is the worker that writes it. The delivery still has
    // to wait for one.
    EXPECT_TRUE(
        withoutTicks([this] { return files::read(pathOf("json.text")) == feedOf({{"served"}}); }));
    EXPECT_THAT(delivered, ElementsAre("cached"));
    ASSERT_TRUE(waitUntil([this] { return delivered.size() == 2; }));
    EXPECT_EQ(delivered.back(), "served");
}

TEST_F(RecommendInfoTest, ACacheThatCannotBeReadIsRemovedAndTheFeedFetchedInItsPlace) {
    const std::function<void()> unreadable[]{
        // Such as an older version wrote, larger than the reading allows.
        [this] {
            writableDirectory.write("json.text", "{");
            // Grows the file to 65 MiB without writing the bytes out.
            std::filesystem::resize_file(pathOf("json.text"), 65 << 20);
        },
        [this] { std::filesystem::create_directory(pathOf("json.text")); },
    };
    for (const auto& make : unreadable) {
        delivered.clear();
        make();
        info->requestRecommendInfo();
        ASSERT_TRUE(awaitDelivery());
        EXPECT_THAT(delivered, ElementsAre("served"));
        EXPECT_EQ(files::read(pathOf("json.text")), feedOf({{"served"}}));
        // The feed just cached would otherwise stand where the next case makes its directory.
        std::filesystem::remove(pathOf("json.text"));
    }
}

TEST_F(RecommendInfoTest, DeliversTheRelatedAppsAlreadyChosen) {
    const struct {
        std::vector<App> feed;
        std::vector<std::string> related;
        std::size_t ofOwnType;
    } cases[]{
        {{{"a", "cards"}, {OWN_ID, "puzzle"}, {"b", "puzzle"}, {"c", "racing"}, {"d", "puzzle"}},
         {"b", "d", "a", "c"},
         2},
        {{{"a", "cards"}, {OWN_ID, "puzzle"}, {"b", "racing"}}, {"a", "b"}, 2},
        {{{"a", "cards"}, {OWN_ID, "1"}, {"b", "racing"}}, {"a", "b"}, 2},
        {{{OWN_ID}}, {}, 0},
    };
    // In the first case b and d share the type of the game's own entry and come first, then a and
    // c, each group in the order of the feed. The own entry itself is dropped.
    for (const auto& [feed, related, ofOwnType] : cases) {
        delivered.clear();
        cache(feed);
        info->requestRecommendInfo();
        ASSERT_TRUE(awaitDelivery());
        EXPECT_EQ(lastApps, related);
        EXPECT_EQ(lastOfOwnType, ofOwnType);
    }
}

TEST_F(RecommendInfoTest, TheCacheLastsFortyEightHours) {
    fixCurrentTime(1'800'000'000);
    const struct {
        std::time_t age;
        // 172800 seconds are 48 hours exactly and still count as fresh; one second more fetches. A
        // file from an hour in the future is fresh as well.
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

// A fresh file without a byte leads to a fetch, whereas fresh text that is merely no feed does
// not.
TEST_F(RecommendInfoTest, AnEmptyCacheIsNotUsed) {
    writableDirectory.write("json.text", "");
    info->requestRecommendInfo();
    ASSERT_TRUE(awaitDelivery());
    EXPECT_THAT(delivered, ElementsAre("served"));
}

TEST_F(RecommendInfoTest, AFeedThatCannotBeCachedIsDeliveredAllTheSame) {
    server.serve(FEED_PATH, Reply::stalled(feedOf({{"served"}})));
    info->requestRecommendInfo();
    // The reply is held back until the directory has taken the name under which the feed would be
    // saved.
    std::filesystem::create_directory(pathOf("json.text"));
    server.resume();
    EXPECT_TRUE(awaitDelivery());
}

TEST_F(RecommendInfoTest, AnErrorIsNeitherDeliveredNorCachedAndTheNextRequestTriesAgain) {
    // A tree of many tiny values would cost thirty times the text that came.
    std::string costly = feedOf({{"served"}});
    costly.insert(costly.size() - 1, R"(, "counts": [)" + repeated("0,", 200000) + "0]");
    // The first body is a good feed, so it is the status 503 that refuses it. The second comes
    // with a good status and is refused for its cost.
    for (const Reply& reply : {Reply::with(503, feedOf({{"error page"}})), Reply::ok(costly)}) {
        cache({{"stale"}});
        ageCache(200000);
        server.serve(FEED_PATH, reply);
        // Two more requests: the second can only be made once the first has failed and been
        // collected.
        ASSERT_TRUE(requestUntilAsked(server.requests().size() + 2));
        EXPECT_THAT(delivered, IsEmpty());
        EXPECT_FALSE(std::filesystem::exists(pathOf("json.text")));
    }
}

TEST_F(RecommendInfoTest, ADocumentWithoutAppsIsNotDeliveredButAnEmptyListIs) {
    writableDirectory.write("json.text", R"({"apps": []})");
    info->requestRecommendInfo();
    ASSERT_TRUE(awaitDelivery());
    writableDirectory.write("json.text", "{}");
    info->requestRecommendInfo();
    // Nothing can signal that a delivery will not come, so half a second of waiting has to do.
    EXPECT_FALSE(waitUntil([this] { return delivered.size() > 1; }, 0.5));

    writableDirectory.write("json.text", "not JSON");
    // Read again at every request, and never fetched while it is fresh.
    for (int i = 0; i < 20; ++i) {
        info->requestRecommendInfo();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        tick();
    }
    EXPECT_THAT(delivered, ElementsAre(""));
    EXPECT_THAT(server.requests(), IsEmpty());
}

TEST_F(RecommendInfoTest, RequestsAreDroppedUntilThePollHasCollectedTheWorker) {
    // No tick comes between these, so the workers end on the way and are not collected.
    for (int i = 0; i < 100; ++i) {
        info->requestRecommendInfo();
        // Only the first check names "served". Pictures of "other" among the requests would mean
        // that a later check was queued and not dropped.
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
    // Time for the feed's worker to finish, so that what holds the delivery back is the stalled
    // batch and not a slow fetch.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    tickSeconds(5);
    EXPECT_THAT(delivered, IsEmpty());
    // A picture that is still arriving must not be found under its final name.
    EXPECT_FALSE(RecommendInfo::isExistFile(pathOf("served.png")));

    server.resume();
    EXPECT_TRUE(waitUntil([this] { return checks == 1 && delivered.size() == 1; }));
    EXPECT_EQ(files::read(pathOf("served.png")), pngOf(ICON_SIZE));
}

TEST_F(RecommendInfoTest, OneMissingPictureFetchesBothAndNoneMissingFetchesNothing) {
    // Only the small picture is there, and with other content. The missing large one causes both
    // to be fetched.
    writableDirectory.write("served.png", "old");
    info->requestCheckRecommendInfo(appNamed("served"));
    ASSERT_TRUE(waitUntil([this] { return checks == 1; }));

    info->requestCheckRecommendInfo(appNamed("served"));
    // No tick lies between, so with both files present the answer comes within the call.
    EXPECT_EQ(checks, 2);
    EXPECT_THAT(server.requests(), ElementsAre("/served.png", "/served-large.png"));
}

} // namespace
} // namespace kelvora
