/*
 * Checks how scores are kept, first with the pure list functions and then through the running
 * application. A list is text of the form score,name#score,name, highest first, with at most ten
 * entries. saveScore() returns the place of the new entry, and raiseScore() needs that place to
 * find the entry again. The last two tests follow the version note across relaunches, including
 * the single gift of miners tied to it.
 */
#include "Classes/core/ScoreList.h"
#include "tests/support/GameTest.h"

namespace kelvora {
namespace {

using ScoreKeepingTest = GameTest;

// A new entry goes behind those with an equal score, so Bo's 500 follows Cy's, and a full list
// drops what falls to eleventh place. Commas and hashes in a name become underscores because they
// separate the fields.
TEST(ScoreList, PlacesANewEntry) {
    const std::string nine = "900,a#800,b#700,c#600,d#500,e#400,f#300,g#200,h#150,i";
    const std::string ten = nine + "#100,j";
    const struct {
        std::string list;
        int score;
        std::string name, expected;
    } cases[] = {
        {"", 500, "Ann", "500,Ann"},
        {"700,Ann#500,Cy#300,Di", 500, "Bo", "700,Ann#500,Cy#500,Bo#300,Di"},
        {"700,Ann", 701, "a,b#c", "701,a_b_c#700,Ann"},
        {nine, 100, "j", ten},
        {ten, 100, "late", ten},
        {ten, 101, "k", nine + "#101,k"},
        {"#9,a,extra##junk#8,# 7x,b#none,c", -1, "d", "9,a#7,b#0,c#-1,d"},
        {"99999999999999999999,a", 1, "b", "2147483647,a#1,b"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(addToScoreList(test.list, test.score, test.name), test.expected);
}

// The entry must have the given score, here 300, at the given place. With two equal entries the
// place decides, so only the third is renamed; a place holding 500 or past the end changes
// nothing.
TEST(ScoreList, RenamesOnlyAnEntryThatIsStillInItsPlace) {
    const struct {
        std::string list;
        std::size_t place;
        std::string expected;
    } cases[] = {
        {"500,Ann#300,Bo#300,Bo", 2, "500,Ann#300,Bo#300,a_b_c"},
        {"500,Ann#300,Bo", 0, "500,Ann#300,Bo"},
        {"500,Ann#300,Bo", 2, "500,Ann#300,Bo"},
        {"", 0, ""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(renameInScoreList(test.list, test.place, 300, "a,b#c"), test.expected);
}

// A raised entry leaves its old place, and the best score follows it. One cut off from the list,
// or cleared from it since, has no place to leave.
TEST_F(ScoreKeepingTest, ARaisedEntryTakesItsNewPlaceOnce) {
    const std::string ten = "900,a#800,b#700,c#600,d#500,e#400,f#300,g#200,h#150,i#100,j";
    const struct {
        std::string before;
        int from, to;
        bool clearedBetween;
        std::string expected;
    } cases[] = {
        {"", 100, 400, false, "400,Ann"},
        {"500,Bo#300,Cy", 200, 600, false, "600,Ann#500,Bo#300,Cy"},
        {"500,Bo#300,Cy", 200, 300, false, "500,Bo#300,Cy#300,Ann"},
        {"500,Bo#200,Ann", 200, 250, false, "500,Bo#250,Ann#200,Ann"},
        {ten, 50, 80, false, ten},
        {ten, 50, 450, false, "900,a#800,b#700,c#600,d#500,e#450,Ann#400,f#300,g#200,h#150,i"},
        {"500,Bo", 100, 400, true, "400,Ann"},
    };
    launch();
    for (const auto& [before, from, to, clearedBetween, expected] : cases) {
        SCOPED_TRACE(before);
        states().setScoreListTR(before);
        // Puts back the value for no score. Otherwise the 600 reached by the second case could
        // stand above the 300 expected from the third.
        states().setBestScoreTimerush(-1);
        const std::size_t place = application().saveScore(from, GAME_MODE_TIME_RUSH, "Ann");
        if (clearedBetween)
            application().clearLocalScores(GAME_MODE_TIME_RUSH);
        const std::size_t raised =
            application().raiseScore(from, to, GAME_MODE_TIME_RUSH, place, "Ann");
        EXPECT_EQ(states().getScoreListTR(), expected);
        const std::vector<ScoreInfoItem> entries = readScoreList(expected);
        // Works out the expected place from the expected text, so the returned place and the
        // stored list are checked against each other.
        const auto entry = std::ranges::find_if(entries, [to](const ScoreInfoItem& item) {
            return item.score == to && item.name == "Ann";
        });
        if (entry == entries.end()) {
            // A place of 10 or more lies outside the ten entries, numbered from 0, and tells the
            // caller that the score is not listed.
            EXPECT_GE(raised, 10u) << "cut off";
        } else {
            EXPECT_EQ(raised, static_cast<std::size_t>(entry - entries.begin()));
        }
        EXPECT_EQ(application().getHeighScore(GAME_MODE_TIME_RUSH), to);
        // This value is stored apart from the one reset above, yet must follow it, even down from
        // 600 to 300 between cases.
        EXPECT_EQ(states().getTrBestScore(), to);
    }
}

TEST_F(ScoreKeepingTest, EachModeHasItsListAndBestScore) {
    launch();
    application().saveScore(500, GAME_MODE_ACTION, "Ann");
    // A mode outside the known ones is treated as GAME_MODE_ACTION, both when saving and when
    // clearing.
    application().saveScore(300, static_cast<GAME_MODE>(7), "Bo");
    application().saveScore(0, GAME_MODE_TIME_RUSH, "a,b#c");
    relaunch();
    EXPECT_EQ(states().getScoreListAC(), "500,Ann#300,Bo");
    EXPECT_EQ(states().getScoreListTR(), "0,a_b_c");
    // The last name is shared by both modes and kept as typed; only the list replaces its
    // separators.
    EXPECT_EQ(application().getLastSubmitName(GAME_MODE_ACTION), "a,b#c");

    clearLocalScores(7);
    tick();
    EXPECT_EQ(states().getScoreListAC(), "");
    EXPECT_EQ(states().getScoreListTR(), "0,a_b_c");
    clearLocalScores(1);
    tick();
    EXPECT_EQ(states().getScoreListTR(), "");
    // Clearing a list leaves the best score standing. Time rush has 0 here, which counts as a
    // score because it beats the initial -1.
    EXPECT_EQ(application().getHeighScore(GAME_MODE_ACTION), 500);
    EXPECT_EQ(application().getHeighScore(GAME_MODE_TIME_RUSH), 0);
}

TEST_F(ScoreKeepingTest, NotesEachNewVersionWithoutAGift) {
    // The note holds the previous and the current version. 1.2.1 equals 1.2 in the parts both
    // have, so the note stays and the next one starts from 1.2. A lower version, 1.3 after 1.10,
    // is noted as well.
    const std::pair<std::string, std::string> launches[] = {
        {"0.9", "-0.9"},      {"0.9", "-0.9"},      {"1.2", "0.9-1.2"},
        {"1.2.1", "0.9-1.2"}, {"1.10", "1.2-1.10"}, {"1.3", "1.10-1.3"},
    };
    int count = 0;
    for (const auto& [version, noted] : launches) {
        activity.answers["getVersion"] = version;
        relaunch();
        EXPECT_EQ(states().getAppUpgradeInfo(), noted);
        EXPECT_EQ(states().getPlayCount(), ++count);
    }
    EXPECT_EQ(states().getMoney(), 10);
    EXPECT_THAT(messages, testing::IsEmpty());
}

TEST_F(ScoreKeepingTest, AnInstallFromBeforeVersionsWereNotedGetsOneGift) {
    activity.answers["getVersion"] = "1.2";
    launch();
    states().setAppUpgradeInfo("");
    // The first relaunch finds no note, writes one with 1.0.0 as the earlier version and adds 5
    // miners to the initial 10. The second finds that note and must give nothing, hence 15 and one
    // message.
    relaunch();
    relaunch();
    EXPECT_EQ(states().getAppUpgradeInfo(), "1.0.0-1.2");
    EXPECT_EQ(states().getMoney(), 15);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Thanks for update, you got 5 free miners!");
}

} // namespace
} // namespace kelvora
