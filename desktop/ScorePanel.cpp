#include "desktop/ScorePanel.h"

#include "Classes/core/GameStates.h"
#include "Classes/core/ScoreList.h"
#include "jni/Exports.h"

namespace kelvora {
namespace {

constexpr float MIDDLE = 300;
constexpr float COLUMN_SPREAD = 126;
constexpr std::size_t ROWS = 10;
constexpr float FIRST_ROW = 618;
constexpr float ROW_PITCH = 41;
constexpr float ROW_FONT_SIZE = 23;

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
        addLabel(rows, "No scores yet", ROW_FONT_SIZE, {0, -4 * ROW_PITCH}, CREAM, 240);

    constexpr Point LEFT{0, 0.5f};
    constexpr Point RIGHT{1, 0.5f};
    for (std::size_t i = 0; i < std::min(entries.size(), ROWS); ++i) {
        const auto addCell = [&](const std::string& text, float x, Point anchor, Colour colour,
                                 float width) {
            const Point place{x, -ROW_PITCH * static_cast<float>(i)};
            addLabel(rows, text, ROW_FONT_SIZE, place, colour, width)->setAnchorPoint(anchor);
        };
        addCell(std::to_string(i + 1), -92, RIGHT, GOLD, 30);
        addCell(entries[i].name, -84, LEFT, CREAM, 122);
        addCell(std::to_string(entries[i].score), 112, RIGHT, GOLD, 68);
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
