/*
 * Reads saved jewels from text, writes them back, and counts the colours in the two fill tables. A
 * text has five parts joined by hyphens, for row, column, type, fire and item, and parse() answers
 * empty when they name no piece.
 */
#include "Classes/pieces/JewelsSaveString.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvora {
namespace {

TEST(JewelText, ReadsWhatIsSoundAndWritesItBack) {
    const std::pair<const char*, const char*> cases[]{
        {"3-5-3-1-0", "3-5-3-1-0"},   {"8-7-9-0-2", "8-7-9-0-2"},
        {"1-2-4-2-1", "1-2-4-0-1"},   // only 1 means fire
        {"x--4-yes-?", "0-0-4-0-0"},  // what is no number is 0
        {"1-2-4-0-1-9", "1-2-4-0-1"}, // further parts are ignored
    };
    for (const auto& [text, written] : cases) {
        const auto saved = JewelsSaveString::parse(text);
        ASSERT_TRUE(saved) << text;
        EXPECT_EQ(saved->toString(), written);
    }
    EXPECT_EQ(JewelsSaveString::parse("3-5-4-1-2"),
              (JewelsSaveString{3, 5, jewels_green, true, PROPERTY_SWITCH}));
}

TEST(JewelText, RefusesWhatNamesNoPiece) {
    // Refused are a missing or empty item, types 0 and 10, a type that is no number, item 3, and
    // numbers too large to hold.
    for (const char* text : {"", "1-2-3-0", "1-2-3-0-", "1-2-0-0-0", "1-2-10-0-0", "1-2-red-0-0",
                             "1-2-3-0-3", "1-2-3-0-99999999999", "99999999999-2-3-0-0"})
        EXPECT_FALSE(JewelsSaveString::parse(text)) << text;
}

TEST(ColourTables, GiveEachColourTwoSharesAndOneColourAThird) {
    for (int type = jewels_yellow; type <= jewels_white; ++type) {
        // White has the third share at the first fill, blue at each refill.
        EXPECT_EQ(std::ranges::count(INITIAL_FILL_TABLE, type), type == jewels_white ? 3 : 2);
        EXPECT_EQ(std::ranges::count(REFILL_TABLE, type), type == jewels_blue ? 3 : 2);
    }
}

} // namespace
} // namespace kelvora
