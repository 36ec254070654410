#include "Classes/play/Cell.h"
#include "Classes/play/SavedGame.h"
#include "tests/fuzz/Fuzzer.h"

namespace kelvora {
namespace {

// Fractions are written to six places, so it is the texts that must be equal and not the values.
template <class Game>
bool readsAs(const std::string& text) {
    const std::optional<Game> game = Game::parse(text);
    if (!game)
        return false;
    require(game->jewels.size() == BOARD_CELLS, "a game has a jewel for each cell");
    const std::string written = game->toString();
    const std::optional<Game> again = Game::parse(written);
    require(again && again->jewels == game->jewels && again->toString() == written,
            "what was read survives a save");
    return true;
}

} // namespace

bool tryInput(const std::string& bytes) {
    const bool isAction = readsAs<SavedActionGame>(bytes);
    return readsAs<SavedTimeRushGame>(bytes) || isAction;
}

} // namespace kelvora
