/*
 * Keeps the demonstrations in one compile-time table and hands them out by page number, so an
 * entry's place in the table is its page. In every entry with a partner, trading touched and
 * partner lines up runLength equal jewels from the bottom of runColumn. On the first page, column
 * 0 reads G, R, R from the bottom, and the R at row 0, column 1 takes the place of the G. The
 * reshuffle entry has no run: its touched cell is the '@' itself.
 */
#include "Classes/help/HelpPages.h"

namespace kelvora {
namespace {

// clang-format off
constexpr std::array PAGES{
    HelpPage{.lesson = HelpLesson::match,
             .layout = {"B....",
                        "R....",
                        "YYR..",
                        "RPY..",
                        "ROG..",
                        "GRG.."},
             .touched = {0, 1}, .partner = {0, 0}, .runColumn = 0, .runLength = 3,
             .shownRows = 4, .positionKey = "pos_help_content_adjust_five"},

    HelpPage{.lesson = HelpLesson::fireJewel,
             .layout = {"B....",
                        ".....",
                        "RPYY.",
                        "ROPG.",
                        "YRGP.",
                        "RGOG."},
             .touched = {1, 1}, .partner = {1, 0}, .runColumn = 0, .runLength = 4,
             .shownRows = 5, .positionKey = "pos_help_content_adjust_three"},

    HelpPage{.lesson = HelpLesson::specialJewel,
             .layout = {"Y....",
                        "RPYYP",
                        "ROPGO",
                        "YRGPW",
                        "RGOGW",
                        "ROPWY"},
             .touched = {2, 1}, .partner = {2, 0}, .runColumn = 0, .runLength = 5,
             .shownRows = 6, .positionKey = "pos_help_content_adjust_two"},

    HelpPage{.lesson = HelpLesson::reshuffle,
             .layout = {".....",
                        ".....",
                        "RPYY.",
                        "YO@G.",
                        "RRGP.",
                        "RGOG."},
             .touched = {2, 2},
             .shownRows = 5, .positionKey = "pos_help_content_adjust_three"},

    HelpPage{.lesson = HelpLesson::freeze,
             .layout = {".....",
                        ".....",
                        "YYR..",
                        "RPY..",
                        "ROG..",
                        "GRG.."},
             .touched = {0, 1}, .partner = {0, 0}, .runColumn = 0, .runLength = 3,
             .shownRows = 4, .positionKey = "pos_help_content_adjust_five"},

    HelpPage{.lesson = HelpLesson::fever,
             .layout = {".....",
                        ".....",
                        "YPY..",
                        "RPY..",
                        "POG..",
                        "GPG.."},
             .touched = {1, 1}, .partner = {1, 0}, .runColumn = 1, .runLength = 3,
             .shownRows = 4, .positionKey = "pos_help_content_adjust_five"},
};
// clang-format on

} // namespace

// Six entries stand against a HELP_PAGE_COUNT of 7, so 0 to 5 find a script, while the last page,
// 6, gets null, as does a negative index. The pointer leads into the static table: the caller may
// keep it and must not free it.
const HelpPage* findHelpPage(int index) {
    return index >= 0 && index < std::ssize(PAGES) ? &PAGES[index] : nullptr;
}

} // namespace kelvora
