#include "desktop/ScorePanel.h"

#include "Classes/core/GameStates.h"
#include "Classes/core/ScoreList.h"
#include "engine/app/View.h"
#include "jni/Exports.h"

namespace kelvora {
namespace {

constexpr float MIDDLE = 300;
constexpr float COLUMN_SPREAD = 126;
constexpr std::size_t ROWS = 10;
constexpr float FIRST_ROW = 618;
constexpr float ROW_PITCH = 41;
// Entries are read, not glanced at: a size close to the headings', below which nothing in a row is
// made smaller. A long name is cut short instead.
constexpr float ROW_FONT_SIZE = 26;

// Within a row, from the column's centre: the right edge of the rank, the left edge of the name and
// the right edge of the score, which leaves the name what the score does not need.
constexpr float RANK_END = -92;
constexpr float NAME_START = -84;
constexpr float SCORE_END = 112;
constexpr float NAME_GAP = 10;

} // namespace

ScorePanel::ScorePanel(const std::string& actionList, const std::string& timeRushList)
    : Panel("panel_large.png") {
    addLabel(frame, "High Scores", 48, {MIDDLE, 732}, GOLD, 500);
    addColumn("Action", GAME_MODE_ACTION, MIDDLE - COLUMN_SPREAD, actionList);
    addColumn("Time Rush", GAME_MODE_TIME_RUSH, MIDDLE + COLUMN_SPREAD, timeRushList);
    addClosingButton("Close", {MIDDLE, 96});
}

void ScorePanel::addColumn(std::string_view title, int mode, float centre,
                           const std::string& list) {
    addLabel(frame, title, 32, {centre, 668}, GOLD, 240);
    auto* rows = make<Node>();
    rows->setPosition({centre, FIRST_ROW});
    frame->addChild(rows);
    showEntries(rows, list);
    addButton("Clear", {centre, 184}, [=, this] { askToClear(title, mode, rows); })->setScale(0.7f);
}

void ScorePanel::showEntries(Node* rows, const std::string& list) {
    rows->removeAllChildren();
    const std::vector<ScoreInfoItem> entries = readScoreList(list);
    if (entries.empty())
        addLabel(rows, "No scores yet", ROW_FONT_SIZE, {}, CREAM, 2 * SCORE_END);

    const TextWidth width = measureText(FONT, ROW_FONT_SIZE, View::shared().getPixelsPerPoint());
    constexpr Point LEFT{0, 0.5f};
    constexpr Point RIGHT{1, 0.5f};
    for (std::size_t i = 0; i < std::min(entries.size(), ROWS); ++i) {
        const auto addCell = [&](const std::string& text, float x, Point anchor, Colour colour) {
            const Point place{x, -ROW_PITCH * static_cast<float>(i)};
            Label* label = addLabel(rows, text, ROW_FONT_SIZE, place, colour, SCORE_END - RANK_END);
            label->setAnchorPoint(anchor);
            return label;
        };
        addCell(std::to_string(i + 1), RANK_END, RIGHT, GOLD);
        const Label* score = addCell(std::to_string(entries[i].score), SCORE_END, RIGHT, GOLD);
        const float nameWidth = SCORE_END - score->getContentSize().width - NAME_GAP - NAME_START;
        addCell(cutToWidth(entries[i].name, nameWidth, width), NAME_START, LEFT, CREAM);
    }
}

void ScorePanel::askToClear(std::string_view title, int mode, Node* rows) {
    const auto clear = [mode, rows = Ref<Node>(rows)] {
        Java_com_zantrel_games_kelvora_KelvoraAndroid_nativeClearLocalScores(nullptr, nullptr,
                                                                             mode);
        showEntries(rows, "");
    };
    const std::string text = fmt::format("Clear the {} list?\nThis cannot be undone.", title);
    getParent()->addChild(question("Clear Scores", text, "Clear", clear, nullptr));
}

} // namespace kelvora
