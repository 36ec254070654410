/*
 * Checks the layout of a panel that lists the scores of Action and Time Rush, in windows of three
 * shapes. Each test opens the panel alone on stage, finds its labels by how their text begins, and
 * compares font sizes and places in world coordinates. Nothing is compared with fixed positions,
 * so the panel may move as a whole as long as its parts keep their relation to each other.
 */
#include "desktop/ScorePanel.h"

#include "tests/support/EngineTest.h"

namespace kelvora {
namespace {

using testing::EndsWith;

constexpr Size WINDOWS[]{{480, 800}, {640, 960}, {1080, 2400}};

/// The panel alone on stage in a window of that size, with the design as wide as the game's.
class ScorePanelTest : public EngineTest {
protected:
    void open(Size frame, const std::string& actionList, const std::string& timeRushList) {
        // The design stays 640 wide and its height follows the window: 640 by 960 gives 960, 1080
        // by 2400 about 1422.
        openView(frame, {640, 640 * frame.height / frame.width});
        auto* scene = make<Scene>();
        scene->addChild(make<ScorePanel>(actionList, timeRushList));
        show(scene);
    }

    static std::vector<Label*> labels() {
        return findAll<Label>(Director::shared().getRunningScene());
    }

    /// The first label whose text begins so.
    static const Label& labelOf(std::string_view start) {
        for (const Label* label : labels())
            if (label->getText().starts_with(start))
                return *label;
        // A missing label ends the test here, since there would be nothing for the reference to
        // refer to.
        throw std::runtime_error("no label begins with " + std::string(start));
    }

    static float left(const Node& node) { return node.toWorld({}).x; }
    static float right(const Node& node) {
        return node.toWorld({node.getContentSize().width, 0}).x;
    }
    static Point centre(const Node& node) { return node.toWorld(node.getContentSize().centre()); }
};

TEST_F(ScorePanelTest, EntriesAreReadableAndALongNameIsCutRatherThanShrunk) {
    for (const Size frame : WINDOWS) {
        // An entry is a score, a comma and a name, with # between entries.
        open(frame, "900,Maximiliana Wolfgang#800,WWWWWWWWWWWWWWWWWWWW#700,Ann", "1234567,Zoë");
        const float heading = labelOf("Action").getFontSize();
        // The long names are looked up by a few letters that must survive the cut.
        const std::pair<const char*, const char*> rows[]{
            {"Maxim", "900"}, {"WWW", "800"}, {"Ann", "700"}, {"Zoë", "1234567"}};
        for (const auto& [name, score] : rows) {
            const Label& shownName = labelOf(name);
            const Label& shownScore = labelOf(score);
            EXPECT_GE(shownName.getFontSize(), 0.8f * heading) << name;
            EXPECT_EQ(shownName.getFontSize(), shownScore.getFontSize()) << name;
            EXPECT_EQ(centre(shownName).y, centre(shownScore).y) << name;
            EXPECT_LT(right(shownName), left(shownScore)) << name << " at " << frame.width;
        }
        EXPECT_THAT(labelOf("Maxim").getText(), EndsWith("…"));
        EXPECT_THAT(labelOf("WWW").getText(), EndsWith("…"));
        EXPECT_EQ(labelOf("Ann").getText(), "Ann");
        EXPECT_EQ(labelOf("Zoë").getText(), "Zoë");
    }
}

TEST_F(ScorePanelTest, TheEmptyNoteStandsWhereTheFirstEntryWould) {
    for (const Size frame : WINDOWS) {
        open(frame, "", "450,Zoë");
        const Point note = centre(labelOf("No scores yet"));
        // The Time Rush list has one entry, whose height on stage shows where the empty Action
        // list would have its first.
        EXPECT_EQ(note.y, centre(labelOf("Zoë")).y) << frame.width;
        EXPECT_NEAR(note.x, centre(labelOf("Action")).x, 1) << frame.width;
    }
}

} // namespace
} // namespace kelvora
