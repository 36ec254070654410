/*
 * Checks how text is broken into lines, cut to a width or shown by its end, and then how a real
 * font draws it. The fitting functions take their measure as an argument, so the cases pass
 * countCharacters, which makes a width a number of characters that can be counted by hand. The
 * raster tests repeat at several densities, where points times density give pixels.
 */
#include "engine/base/Unicode.h"
#include "engine/render/TextRaster.h"
#include "tests/support/EngineTest.h"

namespace kelvora {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

/// One unit for each character, whatever its bytes.
float countCharacters(std::string_view text) {
    // text is a copy of the view, so takeCharacter may shorten it here. The two bytes of Æ count
    // as one.
    float count = 0;
    while (!text.empty() && takeCharacter(text))
        ++count;
    return count;
}

/// A text, the width of its lines, and the lines that it makes.
struct Wrapping {
    const char* text;
    float width;
    std::vector<std::string> lines;
};

void expectLines(const std::vector<Wrapping>& cases) {
    for (const auto& [text, width, lines] : cases)
        EXPECT_THAT(breakLines(text, width, countCharacters), ElementsAreArray(lines)) << text;
}

/// A text, the width that it has, and what of it is shown.
struct Fitting {
    const char* text;
    float width;
    const char* shown;
};

TEST(TextFittingTest, LinesAreAsFewAsFitAndAsEvenAsTheyCanBe) {
    // Width 15 shows both rules. Filling each line would give 13, 13, 11 and 4 characters; the
    // same number of lines comes out as 13, 9, 9 and 10. A line break in the text stays even where
    // all would fit, and an empty text still makes one line.
    expectLines({
        {"That page is not available on the desktop.",
         34,
         {"That page is not", "available on the desktop."}},
        {"On the desktop, miners cost nothing. Take ten more?",
         40,
         {"On the desktop, miners cost", "nothing. Take ten more?"}},
        {"one two three four five six seven eight nine",
         15,
         {"one two three", "four five", "six seven", "eight nine"}},
        {"Fits on one line", 16, {"Fits on one line"}},
        {"Clear the Action list?\nThis cannot be undone.",
         80,
         {"Clear the Action list?", "This cannot be undone."}},
        {"", 10, {""}},
    });
}

TEST(TextFittingTest, AWordWiderThanTheLineIsBrokenAfterPunctuationOrElseBetweenCharacters) {
    // Without punctuation, six Æ at width 4 become 3 and 3 rather than 4 and 2. Spaces around a
    // break are dropped. Where not even one character fits, each line still takes one, so that the
    // breaking comes to an end.
    expectLines({
        {"a  Unbreakableword   b", 5, {"a", "Unbre", "akabl", "eword", "b"}},
        {"Saves in /home/ann/games/kelvora now",
         14,
         {"Saves in", "/home/ann/", "games/kelvora", "now"}},
        // Between characters the halves would be more even.
        {"ab-cdefgh", 6, {"ab-", "cdefgh"}},
        {"www.a-b.example//x", 13, {"www.a-b.", "example//x"}},
        {"ÆÆÆÆÆÆ", 4, {"ÆÆÆ", "ÆÆÆ"}},
        {"xyz", 0.5f, {"x", "y", "z"}},
    });
}

TEST(TextFittingTest, NoLineIsLeftWithOneWordWhenTheOthersCouldShare) {
    // Greedy filling would leave the last word alone on every one of these.
    for (const float width : {30.0f, 33.0f, 38.0f, 41.0f}) {
        // The text has 42 characters. At 41, filling the first line would leave "desktop." alone
        // on the second. A space within each line shows that it has two words at least.
        const std::vector<std::string> lines =
            breakLines("That page is not available on the desktop.", width, countCharacters);
        ASSERT_EQ(lines.size(), 2u) << width;
        for (const std::string& line : lines) {
            EXPECT_NE(line.find(' '), std::string::npos) << width;
            EXPECT_LE(countCharacters(line), width);
        }
    }
}

TEST(TextFittingTest, ATextTooWideIsCutWithAnEllipsisAtAWholeCharacter) {
    // The ellipsis counts towards the width: 12 takes 11 letters and it. A space before it is
    // dropped, and at 0.5 it stands alone, though wider than allowed.
    const Fitting cases[]{
        {"Ann", 3, "Ann"},        {"Maximiliana Wolfgang", 12, "Maximiliana…"},
        {"Ann Marie", 5, "Ann…"}, {"ÆÆÆÆÆÆ", 4, "ÆÆÆ…"},
        {"Zoë Smith", 3, "Zo…"},  {"Wide", 0.5f, "…"},
    };
    for (const auto& [text, width, shown] : cases)
        EXPECT_EQ(cutToWidth(text, width, countCharacters), shown) << text;
}

TEST(TextFittingTest, ATextTooWideShowsItsEndFromAWholeCharacter) {
    // No ellipsis is added, so the whole width goes to the text. At 0.5 the last character stays
    // all the same.
    const Fitting cases[]{
        {"Ann", 3, "Ann"},
        {"WWWWWWWWWWWWWWWWWWWW", 8, "WWWWWWWW"},
        {"Ann Marie", 5, "Marie"},
        {"ÆÆÆÆÆÆ", 4, "ÆÆÆÆ"},
        {"Zoë Smith", 7, "ë Smith"},
        {"Wide", 0.5f, "e"},
        {"", 3, ""},
    };
    for (const auto& [text, width, shown] : cases)
        EXPECT_EQ(endToWidth(text, width, countCharacters), shown) << text;
}

/// The rows of an image, each whether anything is drawn in it.
std::vector<bool> inkedRows(const Image& image) {
    std::vector<bool> rows(static_cast<std::size_t>(image.height));
    for (int i = 0; i < image.width * image.height; ++i)
        if (image.pixels[static_cast<std::size_t>(i) * 4 + 3] > 0)
            rows[static_cast<std::size_t>(i / image.width)] = true;
    return rows;
}

using TextRasterTest = EngineTest;

TEST_F(TextRasterTest, ALongFolderNameStaysWithinTheWrapWidth) {
    constexpr float WIDTH = 430;
    const TextLayout layout{
        "The saves cannot be written in ...KelvoraSavesForTheWholeFamilyOnThisPC.", "ANTQUAB.TTF",
        28, WIDTH};
    for (const float density : {0.75f, 1.0f, 1.6875f}) {
        const std::optional<Image> image = rasteriseText(layout, density);
        ASSERT_TRUE(image);
        EXPECT_LE(static_cast<float>(image->width), WIDTH * density) << density;
    }
}

TEST_F(TextRasterTest, WrappedLinesHaveRoomBetweenThem) {
    constexpr float SIZE = 28;
    for (const float density : {0.75f, 1.0f, 1.6875f}) {
        const std::optional<Image> image = rasteriseText(
            {"That page is not available on the desktop.", "ANTQUAB.TTF", SIZE, 430}, density);
        ASSERT_TRUE(image);
        // Runs of inked and of empty rows, from the top: line, gap, line.
        std::vector<int> runs;
        // Rows before the first ink are skipped, then each change starts a new count: with 1 for
        // ink, rows 0 1 1 0 0 1 give 2, 2, 1. Thus runs[1] is the gap between the lines, and blank
        // rows at the bottom only add a further run.
        bool last = false;
        for (const bool inked : inkedRows(*image)) {
            if (runs.empty() ? inked : inked != last)
                runs.push_back(0);
            if (!runs.empty())
                ++runs.back();
            last = inked;
        }
        ASSERT_GE(runs.size(), 3u) << density;
        // At density 1 this asks for 9.8 pixels.
        EXPECT_GE(static_cast<float>(runs[1]), 0.35f * SIZE * density) << density;
        const TextWidth width = measureText("ANTQUAB.TTF", SIZE, density);
        EXPECT_LE(static_cast<float>(image->width), 430 * density);
        EXPECT_GT(width("That page is not"), 0);
    }
}

} // namespace
} // namespace kelvora
