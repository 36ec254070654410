/*
 * Checks the small helpers on their own: random numbers, level tables, durations, number arrays,
 * timers, text functions and resource lookups. Most cases call a function directly and need no
 * running game. Only the resource test uses the engine fixture, from which it collects the
 * reported errors. The inputs lean towards edges such as swapped bounds, bad indexes and malformed
 * text, where these helpers return a fallback value.
 */
#include "Classes/core/ResourceManager.h"
#include "Classes/core/Text.h"
#include "Classes/core/TimeContrl.h"
#include "tests/support/GameTest.h"

#include <climits>
#include <set>

namespace kelvora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using ResourceTest = EngineTest;

TEST(Config, RandomNumbersFillTheirRangeWithoutItsUpperBound) {
    const auto drawn = [](int bound, int otherBound) {
        std::set<int> numbers;
        for (int i = 0; i < 200; ++i)
            numbers.insert(Config::getRandomNumber(bound, otherBound));
        return numbers;
    };
    // A fixed seed makes the draws repeat from run to run. With 200 draws, missing one of four
    // values is practically impossible.
    srand48(1);
    EXPECT_THAT(drawn(-1, 3), ElementsAre(-1, 0, 1, 2));
    EXPECT_THAT(drawn(3, -1), ElementsAre(-1, 0, 1, 2));
    EXPECT_THAT(drawn(6, 6), ElementsAre(6));
    // The width of this range does not fit in an int, so computing it as one would overflow. A
    // collapsed range would show as repeated numbers.
    EXPECT_EQ(drawn(INT_MIN, INT_MAX).size(), 200u);
}

TEST(Config, TheLastEntryOfALevelTableServesAllLaterLevels) {
    const Config config({640, 960});
    // Takes one value from each of three tables for the same level. Level 25 lies past their ends
    // and gets the last entries.
    const auto entries = [&](int level) {
        return std::vector{Config::entryForLevel(config.getLevelUpScoreAction(), level),
                           Config::entryForLevel(config.getLevelReduseAction(), level),
                           Config::entryForLevel(config.getPassLevelReceviedScore(), level)};
    };
    EXPECT_THAT(entries(1), ElementsAre(300, 3, 0));
    EXPECT_THAT(entries(19), ElementsAre(1900, 45, 36000));
    EXPECT_THAT(entries(25), ElementsAre(2100, 70, 38000));
}

TEST(Config, WritesDurations) {
    // Times are in milliseconds and the rest of a second is dropped: 83,999 is 83 seconds, or
    // 01:23. The flag forces the hours to be shown, they appear anyway from one hour on, and they
    // may grow past two digits.
    EXPECT_EQ(Config::convertTimeToString(83'999, false), "01:23");
    EXPECT_EQ(Config::convertTimeToString(5'000, true), "00:00:05");
    EXPECT_EQ(Config::convertTimeToString(3'723'000, false), "01:02:03");
    EXPECT_EQ(Config::convertTimeToString(360'000'000, false), "100:00:00");
}

TEST(NumberArray, EndsAtTheFirstLaterZeroAndForgivesBadIndexes) {
    EXPECT_EQ(NumberArray::create(5, 0, 7).count(), 1);
    // A zero in first place is a value, while a later one ends the list, so this holds 0, 7, 8.
    // Indexes 3 and -1 remove nothing, and removing index 1 leaves 0, 8. Reading outside the array
    // gives -43.
    NumberArray numbers = NumberArray::create(0, 7, 8, 0);
    numbers.removeWithIndex(3);
    numbers.removeWithIndex(-1);
    numbers.removeWithIndex(1);
    EXPECT_EQ(numbers.intWithIndex(1), 8);
    EXPECT_EQ(numbers.intWithIndex(2), -43);
    EXPECT_EQ(numbers.intWithIndex(-1), -43);
    EXPECT_TRUE(numbers.containsInt(0));
    EXPECT_FALSE(numbers.containsInt(7));
}

TEST(TimeContrl, DropsWhatLiesBeyondTheIntervalAndStandsStillWhileDisabled) {
    TimeContrl timer(0.5f);
    std::string fired;
    // Three steps of 0.2 reach 0.6 and fire, and the extra 0.1 is discarded, so three more are
    // needed. The step of 1.3 fires once and leaves nothing over; 0.25 twice then meets the
    // interval exactly.
    for (const float dt : {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 1.3f, 0.25f, 0.25f})
        fired += timer.run(dt) ? 'x' : '.';
    EXPECT_EQ(fired, "..x..xx.x");
    timer.setEnabled(false);
    // Had these 9 seconds been counted, the short step after enabling would fire.
    EXPECT_FALSE(timer.run(9));
    timer.setEnabled(true);
    EXPECT_FALSE(timer.run(0.25f));
}

TEST(Text, TheTwoSplittersDifferInEmptyPieces) {
    EXPECT_THAT(Config::componentByChar(",a,,b,", ','), ElementsAre("", "a", "", "b"));
    EXPECT_THAT(Config::componentByChar("", ','), IsEmpty());
    std::vector<std::string> list;
    split("", list, "#");
    split("#a##b#", list, "#");
    // The list is appended to, not cleared. A piece starts after any separator characters, which
    // drops the dash before c, but ends only at the whole separator, which keeps the dash in c-d.
    split("-c-d--e", list, "--");
    EXPECT_THAT(list, ElementsAre("a", "b", "c-d", "e"));
}

TEST(Text, ReplacesAsOftenAsAsked) {
    EXPECT_EQ(m_replace("a,b,,c", ",", "_", -1), "a_b__c");
    EXPECT_EQ(m_replace("a,b,c", ",", "_", 1), "a_b,c");
    // The search must continue behind the inserted text, or replacing a with aa would never end.
    EXPECT_EQ(m_replace("aa", "a", "aa", -1), "aaaa");
}

TEST(Text, ComparesVersionsByTheNumbersThatBothHave) {
    // Parts compare as numbers, so 1.10 is above 1.9. Parts that only one side has are ignored,
    // making 1.0 equal to 1.0.1, and a blank part counts as 0.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"1.10", "1.9", 1}, {"1.0", "1.0.1", 0}, {"2", "10", -1},
        {"1.2", "", 1},     {"0.9", "", 0},      {"1..3", "1.0.2", 1},
    };
    for (const auto& [a, b, order] : cases) {
        EXPECT_EQ(compareVersion(a, b), order) << a << " against " << b;
        EXPECT_EQ(compareVersion(b, a), -order) << b << " against " << a;
    }
}

TEST(Text, APatternIsNeverAFormat) {
    // Only the first %d or %s is filled, the latter padded to two digits. Everything else, even
    // %n, is copied as text.
    EXPECT_EQ(fillPattern("walk_%d.png", 7), "walk_7.png");
    EXPECT_EQ(fillPattern("fire_%s.png", 7), "fire_07.png");
    EXPECT_EQ(fillPattern("%n{}%d%d", 12), "%n{}12%d");
}

TEST_F(ResourceTest, PositionsAreDoubledAndMissingKeysAreReported) {
    PropertyList mapping;
    mapping.texts = {{"page_plist", "page.plist"}, {"page_img", "page.png"}};
    PropertyList positions;
    positions.texts = {{"blank", "12.5, 30"}, {"three", "1,2,3"}, {"one", "-4"}};
    const ResourceManager resources(mapping, positions);

    // Each coordinate is doubled, so 12.5 and 30 become 25 and 60. A third number is ignored and a
    // missing second one counts as 0.
    EXPECT_EQ(resources.getItemPosition("blank"), (Point{25, 60}));
    EXPECT_EQ(resources.getItemPosition("three"), (Point{2, 4}));
    EXPECT_EQ(resources.getItemPosition("one"), (Point{-8, 0}));
    EXPECT_THAT(resources.getTexturePackageName(true, "page"),
                testing::Pointee(std::string("page.plist")));
    EXPECT_THAT(resources.getTexturePackageName(false, "page"),
                testing::Pointee(std::string("page.png")));

    EXPECT_EQ(resources.getItemPosition("nowhere"), Point{});
    EXPECT_EQ(resourceName("nothing"), "");
    // Exactly two errors also proves that the successful lookups above reported none.
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("nowhere"), HasSubstr("nothing")));
}

} // namespace
} // namespace kelvora
