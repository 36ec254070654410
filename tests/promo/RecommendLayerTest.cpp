/*
 * Drives the promotion banner through the main menu, the pause dialog and the quit dialog, and
 * checks what is drawn, which link a tap opens and when another app is picked. A test puts a feed
 * and pictures on disk or on the server, opens the menu, and ticks until the workers and the
 * decoder have brought the banner up. One layer is shared by the screens and moves between them.
 * Tests with several cases quit after each, because opening the menu launches the game again.
 */
#include "Classes/promo/RecommendLayer.h"

#include "Classes/core/Screens.h"
#include "Classes/menus/QuitLayer.h"
#include "engine/files/Files.h"
#include "tests/promo/PromoTest.h"
#include "tests/support/OnStage.h"

#include <set>
#include <span>

namespace kelvora {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Pictures of a promoted app around the largest side, and whether each is shown.
const struct {
    std::string id;
    // One side of 1025 is enough for a refusal even when the other is 1, so it is the sides that
    // are judged and not the area.
    Size size;
    bool isShown;
} PICTURE_SIZES[]{
    {"wide", {1025, 1}, false}, {"tall", {1, 1025}, false}, {"fits", {1024, 2}, true}};

/// A picture that is not shown is refused for its size, with a log line that names it.
void expectRefusedWhenNotShown(const std::vector<std::string>& errors, const std::string& file,
                               bool isShown) {
    // Exactly one line is expected for a refusal, so a picture that was tried and logged twice
    // would fail.
    if (isShown)
        EXPECT_THAT(errors, IsEmpty()) << file;
    else
        EXPECT_THAT(errors, ElementsAre(AllOf(HasSubstr(file), HasSubstr("too large"))));
}

class RecommendLayerTest : public PromoTest {
protected:
    void openMenu(Size frame = PHONE) {
        launch(frame);
        show(screens::makeMainMenu());
    }

    // Looked up at each call, since a test may have changed the screen in between.
    static RecommendLayer* banner() { return findOnStage<RecommendLayer>(); }
    static Sprite* picture() { return findAll<Sprite>(banner()).at(0); }
    // Throws when no app is shown, so the banner has to be awaited first.
    static std::string shownId() { return banner()->getShownAppInfo().value().id; }

    bool awaitBanner() {
        return waitUntil([] { return banner()->isShowing(); });
    }

    // Clears every recorded call and not just the links, so the next look sees only what came
    // after this one.
    std::vector<std::string> takeLinks() {
        const std::vector<std::string> links = activity.callsOf("openURL");
        activity.calls.clear();
        return links;
    }

    /// A pick from a list of the one app.
    void pickOnly(const std::string& id) {
        banner()->setAppList(parseRecommendFeed(feedOf({{id}}), pathOf(""))->apps);
        // Called for its effect: it picks from the list just set. The app shown changes only once
        // the picture of the pick is ready.
        banner()->getCurAppInfo();
    }

    static auto justTheLinkOf(const std::string& id) {
        return ElementsAre("openURL(\"https://store.example/" + id + "\")");
    }

    /// The picture's middle part opens the link; the band that its scale adds does not.
    void expectTapsOn(const Sprite& sprite, const std::string& id) {
        const Point centre = centreInWindow(sprite);
        // Half the unscaled size. For a picture of 100 by 50 this is (50, 25): the taps 52 to the
        // right and 27 below must miss, and the one at 49 right and 24 below must hit.
        const Point corner = sprite.getContentSize().centre();
        tap(centre + Point{corner.x + 2, 0});
        tap(centre - Point{0, corner.y + 2});
        EXPECT_THAT(takeLinks(), IsEmpty());
        tap(centre + Point{corner.x - 1, 1 - corner.y});
        EXPECT_THAT(takeLinks(), justTheLinkOf(id));
    }
};

TEST_F(RecommendLayerTest, AGoodFeedEndsInABannerThatOpensItsLink) {
    publish({{"other"}});
    // The feed comes by way of a redirect and begins with the game's own entry, which must not be
    // promoted.
    server.serve("/moved", Reply::ok(feedOf({{OWN_ID}, {"other"}})));
    server.serve(FEED_PATH, Reply::redirect("/moved"));
    openMenu();
    EXPECT_FALSE(banner()->isShowing());
    ASSERT_TRUE(awaitBanner());

    const Image frame = capture();
    // Row 10, column 10, at four bytes a pixel; the fourth byte is left out of the comparison.
    EXPECT_THAT(std::span(frame.pixels).subspan((10 * frame.width + 10) * 4, 3),
                ElementsAre(255, 0, 255));
    expectTapsOn(*picture(), "other");
}

TEST_F(RecommendLayerTest, WithoutAServerNothingIsShownEvenFromTheCache) {
    cache({{"other"}});
    buildSettings().promotionServer = "";
    openMenu();
    // One second past the interval between picks, so a later update does not bring the banner up
    // either.
    tickSeconds(21);
    EXPECT_FALSE(banner()->isShowing());
}

TEST_F(RecommendLayerTest, PrefersAppsOfItsOwnType) {
    const struct {
        std::vector<App> feed;
        std::vector<std::string> candidates;
    } cases[]{
        // The others stand by for when those are all installed.
        {{{"a", "cards"}, {OWN_ID, "puzzle"}, {"b", "puzzle"}, {"c", "1"}}, {"b"}},
        {{{"a", "cards"}, {OWN_ID, "puzzle"}, {"b", "racing"}}, {"a", "b"}},
        {{{"a", "cards"}, {OWN_ID, "1"}, {"b", "1"}}, {"a", "b"}},
        {{{"a", "cards"}, {"b", "1"}}, {"a", "b"}},
        {{{OWN_ID}}, {}},
    };
    // Type "1" never counts as a shared type: in the third case b has the same "1" as the game's
    // own entry, and a is still as good a candidate.
    for (const auto& [feed, candidates] : cases) {
        cache(feed);
        openMenu();
        // A banner may take long to come on a busy machine; one that should not come is given a
        // moment, which is all that a test of its absence can give.
        const double within = candidates.empty() ? 2 : 60;
        EXPECT_EQ(waitUntil([] { return banner()->isShowing(); }, within), !candidates.empty());
        std::vector<std::string> ids;
        for (const RecommendAppInfo& app : banner()->getAppList())
            ids.push_back(app.id);
        // The list holds the apps to prefer first and the others after them; cutting it to their
        // number leaves the candidates.
        ids.resize(banner()->getAppsOfOwnType());
        EXPECT_EQ(ids, candidates);
        quit();
    }
}

TEST_F(RecommendLayerTest, PicksAnewEveryTwentySeconds) {
    cache({{"a"}, {"b"}, {"c"}});
    openMenu();
    ASSERT_TRUE(awaitBanner());
    RecommendLayer::attachTo(*banner()->getParent()); // a pick that starts the interval anew
    std::set<std::string> seen;
    for (int round = 0; round < 20; ++round) {
        // The picture of the pick comes from the decoder, a few frames later.
        int waited = 0;
        // The ticks spent here belong to the round and are counted, so that they can be taken off
        // the wait below.
        for (; !banner()->getisloadFinished() && waited < TICKS_PER_SECOND; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            draw();
            tick();
        }
        ASSERT_TRUE(banner()->getisloadFinished());
        const std::string shown = shownId();
        // Brings the round to 19 seconds, at which the pick must still stand. The last second
        // completes the twenty, and the next pick falls within it.
        tick(19 * TICKS_PER_SECOND - waited);
        EXPECT_EQ(shownId(), shown);
        EXPECT_TRUE(showsPicture(*picture(), pathOf(shown + ".png").string()));
        seen.insert(shown);
        tick(TICKS_PER_SECOND);
    }
    EXPECT_THAT(seen, ElementsAre("a", "b", "c"));
}

TEST_F(RecommendLayerTest, GivesUpOnAwaitedPicturesAtTheThirdUpdate) {
    cache({{"ready"}});
    server.serve("/slow.png", Reply::stalled("never whole"));
    openMenu();
    ASSERT_TRUE(awaitBanner());
    // However long the banner took to come, its updates are counted from here.
    RecommendLayer::attachTo(*banner()->getParent());
    // Kept to be put back once the slow app is picked, so that the pick made on giving up finds an
    // app whose pictures are on disk.
    const auto ready = banner()->getAppList();
    banner()->setAppList(parseRecommendFeed(feedOf({{"slow"}}), pathOf(""))->apps);
    banner()->getCurAppInfo();
    banner()->setAppList(ready);

    // Updates come every twenty seconds, so 59 seconds hold two of them and the sixtieth brings
    // the third. Until then the app shown before stays up.
    tickSeconds(59);
    EXPECT_FALSE(banner()->getisloadFinished());
    EXPECT_EQ(shownId(), "ready");
    tickSeconds(1);
    EXPECT_TRUE(waitUntil([] { return banner()->getisloadFinished(); }, 1));
}

TEST_F(RecommendLayerTest, AFileThatIsNoPictureShowsNothing) {
    publish({{"other"}});
    // After publish, which would put the good picture back.
    server.serve("/other.png", Reply::ok("<html>"));
    openMenu();
    // Loading counts as finished when the decoder fails too, so this wait ends without a banner.
    ASSERT_TRUE(waitUntil([] { return banner()->getisloadFinished(); }));
    EXPECT_FALSE(banner()->isShowing());
    EXPECT_THAT(takeErrors(), ElementsAre(testing::HasSubstr("other.png")));
}

TEST_F(RecommendLayerTest, AHostileFeedReachesNeitherTheSavesNorOtherFiles) {
    // The launch comes first so that there are saves whose names the feed can use.
    launch();
    states().setMoney(77);
    std::vector<App> apps{{"harmless"}};
    std::string feed = feedOf(apps);
    for (const auto& save : std::filesystem::directory_iterator(writableDirectory.path())) {
        const std::string name = save.path().filename();
        server.serve("/" + name, Reply::ok("ruined"));
        std::string entry = feedOf({{"evil"}});
        // The small picture now bears the name of a file of the game; 8 is the length of
        // "evil.png".
        entry.replace(entry.find("evil.png"), 8, name);
        // Cuts the bare entry out of its feed: 9 characters are {"apps":[ in front, and the other
        // 2 are the closing ]} behind. The entry goes in at the head of the list.
        feed.insert(feed.find('[') + 1, entry.substr(9, entry.size() - 11) + ",");
    }
    // Without a save in the directory the loop would have added nothing, and the test would pass
    // without trying anything.
    ASSERT_THAT(feed, testing::HasSubstr("GameData"));
    publish(apps);
    // Replaces the feed that publish has just served, while the pictures of the harmless app stay.
    server.serve(FEED_PATH, Reply::ok(feed));

    show(screens::makeMainMenu());
    ASSERT_TRUE(awaitBanner());
    EXPECT_EQ(banner()->getAppList().size(), 1u);
    EXPECT_THAT(server.requests(), ElementsAre(FEED_PATH, "/harmless.png", "/harmless-large.png"));
    relaunch();
    EXPECT_EQ(states().getMoney(), 77);
}

TEST_F(RecommendLayerTest, AFeedAndPicturesOnDiskShowWithoutAFetchAndTakeTaps) {
    cache({{"other"}});
    launch();
    auto* scene = make<Scene>();
    scene->addChild(RecommendLayer::sharedRecommendLayer());
    show(scene);
    EXPECT_FALSE(banner()->isShowing());
    ASSERT_TRUE(awaitBanner());
    tap(picture());
    EXPECT_THAT(takeLinks(), justTheLinkOf("other"));
    EXPECT_EQ(RecommendLayer::sharedRecommendLayer(), banner());
    EXPECT_THAT(server.requests(), IsEmpty());
}

TEST_F(RecommendLayerTest, OnATallScreenItAnswersWhereItIsDrawnOnMenuAndPauseDialog) {
    cache({{"other"}});
    openMenu(TALL_PHONE);
    ASSERT_TRUE(awaitBanner());
    // The upper left corner of the unscaled picture lies in the upper left corner of the window,
    // as y grows upwards.
    EXPECT_EQ(picture()->toWorld({0, ICON_SIZE.height}), (Point{0, winSize().height}));
    expectTapsOn(*picture(), "other");

    const RecommendLayer* onMenu = banner();
    show(screens::makePauseDialog(nullptr));
    // The pause dialog takes over the same layer and does not make a second one.
    EXPECT_EQ(banner(), onMenu);
    expectTapsOn(*picture(), "other");
}

TEST_F(RecommendLayerTest, TheQuitDialogPromotesTheShownApp) {
    cache({{"other"}});
    openMenu(TALL_PHONE);
    ASSERT_TRUE(awaitBanner());
    pressBack();
    const Sprite* large = findPicture(pathOf("other-large.png").string());
    ASSERT_NE(large, nullptr);
    expectTapsOn(*large, "other");
    // The tap has closed the dialog, so the next press of the back key opens it again.
    EXPECT_EQ(findOnStage<QuitLayer>(), nullptr);

    pressBack();
    tap(findButton("quit_button_try"));
    EXPECT_THAT(takeLinks(), justTheLinkOf("other"));
}

TEST_F(RecommendLayerTest, TheQuitDialogFallsBackWhenTheLargePictureIsDamaged) {
    cache({{"other"}});
    writableDirectory.write("other-large.png", "<html>");
    // Set before the menu opens; the fixture's destructor restores the settings.
    buildSettings().quitDialogLink = "https://store.example/default";
    openMenu();
    ASSERT_TRUE(awaitBanner());
    pressBack();
    tap(findPicture(resourceName("quit_bg_quitGame")));
    EXPECT_THAT(takeLinks(), justTheLinkOf("default"));
    EXPECT_THAT(takeErrors(), ElementsAre(testing::HasSubstr("other-large.png")));
}

TEST_F(RecommendLayerTest, TheQuitDialogRefusesALargerPictureThanItCanDraw) {
    for (const auto& [id, size, isShown] : PICTURE_SIZES) {
        cache({{id}});
        // Written over the good picture that the cache was given. The small one stays good, so the
        // banner still comes up.
        writableDirectory.write(id + "-large.png", pngOf(size));
        openMenu();
        ASSERT_TRUE(awaitBanner()) << id;
        pressBack();
        EXPECT_EQ(findPicture(pathOf(id + "-large.png").string()) != nullptr, isShown) << id;
        EXPECT_EQ(findPicture(resourceName("quit_bg_quitGame")) != nullptr, !isShown) << id;
        expectRefusedWhenNotShown(takeErrors(), id + "-large.png", isShown);
        quit();
    }
}

TEST_F(RecommendLayerTest, QuittingAbortsATransferAndTheNextLaunchStartsAfresh) {
    for (const std::string stalled : {FEED_PATH, "/other.png"}) {
        publish({{"other"}});
        // The body is a feed in both rounds, which does not matter for the picture: the transfer
        // never ends, so its content is not looked at.
        server.serve(stalled, Reply::stalled(feedOf({{"other"}})));
        openMenu();
        ASSERT_TRUE(waitUntil([&] { return std::ranges::count(server.requests(), stalled) > 0; }));
        quit();
        // A transfer cut short must leave no partial file behind; only the saves and the cached
        // feed may be there.
        for (const auto& file : std::filesystem::directory_iterator(writableDirectory.path()))
            EXPECT_THAT(file.path().filename(), testing::ContainsRegex("^(GameData|json.text)"));
    }
    publish({{"other"}});
    openMenu();
    EXPECT_TRUE(awaitBanner());
}

TEST_F(RecommendLayerTest, APictureIsDecodedAwayFromTheEngineAndShownWhenItIsReady) {
    cache({{"a"}, {"b"}});
    openMenu();
    ASSERT_TRUE(awaitBanner());
    // The first pick is random, so the test asks for whichever app is not up yet.
    const std::string other = shownId() == "a" ? "b" : "a";
    pickOnly(other);
    EXPECT_NE(shownId(), other);
    ASSERT_TRUE(waitUntil([&] { return shownId() == other; }));
    EXPECT_TRUE(showsPicture(*picture(), pathOf(other + ".png").string()));
}

TEST_F(RecommendLayerTest, APictureLargerThanTheBannerCanDrawIsRefusedLikeOneThatIsNone) {
    for (const auto& [id, size, isShown] : PICTURE_SIZES) {
        cache({{id}});
        writableDirectory.write(id + ".png", pngOf(size));
        openMenu();
        std::vector<std::string> errors;
        ASSERT_TRUE(waitUntil([&] {
            // Taking the errors empties the log, so they are gathered over the turns for the check
            // after the wait.
            std::ranges::move(takeErrors(), std::back_inserter(errors));
            return banner()->isShowing() || !errors.empty();
        })) << id;
        EXPECT_EQ(banner()->isShowing(), isShown) << id;
        expectRefusedWhenNotShown(errors, id + ".png", isShown);
        quit();
    }
}

TEST_F(RecommendLayerTest, EachScreenThatTakesTheBannerMakesOnePick) {
    cache({{"a"}, {"b"}, {"c"}});
    openMenu();
    ASSERT_TRUE(awaitBanner());
    const std::function<void()> attaches[]{
        [this] { show(screens::makePauseDialog(nullptr)); },
        [this] { show(screens::makeMainMenu()); },
        [] { RecommendLayer::attachTo(*make<Node>()); },
    };
    for (const auto& attach : attaches) {
        srand48(7);
        lrand48();
        // The second number of the seed. Attaching must use up just the first: with no pick the
        // next draw would give the first number, with two picks the third.
        const long afterOnePick = lrand48();
        srand48(7);
        attach();
        EXPECT_EQ(lrand48(), afterOnePick);
    }
}

TEST_F(RecommendLayerTest, ThePicturesFetchedAreThoseOfTheAppThatIsShownNext) {
    cache({{"ready"}});
    publish({{"first"}, {"next"}});
    server.serve("/first.png", Reply::stalled(pngOf(ICON_SIZE)));
    openMenu();
    ASSERT_TRUE(awaitBanner());
    pickOnly("first");
    ASSERT_TRUE(server.awaitRequest("/first.png"));
    pickOnly("next");
    // Only now can the pictures of "first" arrive, when it is no longer the pick. Those of "next"
    // must be fetched all the same.
    server.resume();
    EXPECT_TRUE(waitUntil([] { return shownId() == "next"; }, 10));
}

TEST_F(RecommendLayerTest, ReseedsTheGeneratorFromTheClockThatASeededLaunchFixes) {
    srand48(5);
    const long firstOfSeed = lrand48();
    launch(PHONE, 5);
    // Moves the generator on, so that the first number can come again only if the layer seeds it
    // anew.
    lrand48();
    RecommendLayer::sharedRecommendLayer();
    EXPECT_EQ(lrand48(), firstOfSeed);
}

} // namespace
} // namespace kelvora
