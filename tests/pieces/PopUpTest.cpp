/*
 * Checks the small pictures that come up over the board: numbers, score notes, words of praise and
 * the hint arrows. Their digits are read back as text through lettering(), and their lives are
 * measured in ticks from their arrival on the stage to the moment they hide or leave it. Notes and
 * praise remove themselves, so a pointer to one must not be used after the stage is empty.
 */
#include "Classes/pieces/HintSprite.h"
#include "Classes/pieces/NumberImageSprite.h"
#include "Classes/pieces/ScoreSprite.h"
#include "Classes/pieces/TipsSprite.h"
#include "tests/pieces/PiecesTest.h"

namespace kelvora {
namespace {

using PopUp = PiecesTest;
using testing::IsEmpty;

constexpr std::string_view DIGITS = "play_number_add_score";

/// What a person would read from the pictures of a tree.
std::string lettering(Node* root) {
    constexpr std::string_view CHARACTERS = "0123456789+";
    const std::vector<SpriteFrame*> frames = numberedFrames(DIGITS, 0, 10);
    std::string text;
    // Picture 10 is the plus sign. A picture that is not among these frames gives index 11, for
    // which at() throws.
    for (const Sprite* sprite : findAll<Sprite>(root))
        text += CHARACTERS.at(std::ranges::find(frames, sprite->getFrame()) - frames.begin());
    return text;
}

TEST_F(PopUp, NumberIsRedrawnByItsNextUpdate) {
    NumberImageSprite* number = put(NumberImageSprite::create(resourceName(DIGITS), 7, true));
    std::string before = "07";
    // This number is made to show at least two digits, so 5 reads 05, and a negative value reads
    // as zero.
    for (const auto& [value, text] :
         {std::pair{1234, "1234"}, {5, "05"}, {980, "980"}, {-4, "00"}, {10, "10"}}) {
        number->setUpdateNumber(value);
        tick();
        EXPECT_EQ(lettering(number), before);
        number->update(TICK_SECONDS);
        // Also stores the new text, which the next round must still read before its own update.
        EXPECT_EQ(lettering(number), before = text);
    }
}

TEST_F(PopUp, NumberGrowsToTheRightOfItsPosition) {
    Node* number = put(NumberImageSprite::create(resourceName(DIGITS), 123, false), {50, 90});
    Point expected{50, 90};
    for (const Sprite* digit : findAll<Sprite>(number)) {
        EXPECT_EQ(digit->toWorld({0, digit->getContentSize().height / 2}), expected);
        // The number's own width is that of one digit, so it serves as the step to the next.
        expected.x += number->getContentSize().width;
    }
}

TEST_F(PopUp, ScoreNoteRisesTwentyPointsHidesAndGoes) {
    ScoreSprite* note = put(ScoreSprite::create(), {200, 300});
    note->setScore(150);
    tick();
    EXPECT_EQ(lettering(note), "+150");
    // A hidden note stays on the stage for about 18 more ticks, so its place and scale can still
    // be read below, but not after the last wait.
    EXPECT_EQ(ticksUntil([note] { return !note->isVisible(); }), 21);
    EXPECT_EQ(note->getPosition(), (Point{200, 320}));
    EXPECT_FLOAT_EQ(note->getScale(), 0.8f);
    EXPECT_NEAR(ticksUntil([&] { return stage->getChildren().empty(); }), 18, 1);
}

TEST_F(PopUp, EmptyNoteAndHiddenPraiseGoAtOnce) {
    put(ScoreSprite::create());
    put(TipsSprite::create(TIPS_COOL))->setVisible(false);
    tick();
    EXPECT_THAT(stage->getChildren(), IsEmpty());
}

TEST_F(PopUp, PraiseWaitsGrowsLingersAndGoes) {
    TipsSprite* praise = put(TipsSprite::create(TIPS_EXCELLENT));
    EXPECT_EQ(praise->getFrame(), frameFor("play_text_excellent"));
    EXPECT_NEAR(ticksUntil([praise] { return praise->getScale() > 0; }), 30 + 1, 1);
    // The scale passes 0.9 here and has come back to 0.86 shortly before the praise goes.
    EXPECT_EQ(ticksUntil([praise] { return praise->getScale() > 0.9f; }), 66 - 1);
    tick(46);
    EXPECT_NEAR(praise->getScale(), 0.86, 0.001);
    tick(3);
    EXPECT_THAT(stage->getChildren(), IsEmpty());
}

TEST_F(PopUp, NotesAndPraiseOverOuterColumnsStayInView) {
    for (const int column : {0, 7}) {
        put(ScoreSprite::create(), cellCentre(3, column))->setScore(1250);
        put(TipsSprite::create(TIPS_EXCELLENT), cellCentre(3, column));
    }
    // A wide picture centred on column 0 or 7 would reach past 0 or 640. The pictures move and
    // grow, so they are measured in each frame until the stage is empty.
    for (tick(); !stage->getChildren().empty(); tick()) {
        for (const Sprite* picture : findAll<Sprite>(stage)) {
            ASSERT_GE(picture->toWorld({0, 0}).x, -0.01f);
            ASSERT_LE(picture->toWorld({picture->getContentSize().width, 0}).x, 640.01f);
        }
    }
}

TEST_F(PopUp, HintPointsAtItsCellAndFinishesItsBounceEvenWhenAskedAgain) {
    HintSprite* hint = put(make<HintSprite>());
    // The row comes first despite the name: the arrows gather round cellCentre(2, 5).
    hint->setColRow(2, 5);
    hint->startAnimate(true);
    tick(18);
    const std::vector<Sprite*> arrows = findAll<Sprite>(hint);
    ASSERT_EQ(arrows.size(), 4u);
    for (const Sprite* arrow : arrows) {
        const Size size = arrow->getContentSize();
        // The tip is the middle of the picture's top edge, whichever way the arrow is turned.
        const Point tip = arrow->toWorld({size.width / 2, size.height});
        EXPECT_NEAR((tip - cellCentre(2, 5)).length(), 32 - 3, 0.01);
    }

    hint->startAnimate(true);
    // Had the second call started the bounce again, the arrows would hide at 18 + 108 = 126 ticks.
    EXPECT_EQ(18 + ticksUntil([&] { return std::ranges::none_of(arrows, &Node::isVisible); }), 108);
    EXPECT_TRUE(hint->isVisible());
}

} // namespace
} // namespace kelvora
