#pragma once

#include "Classes/save/GameDataMananger.h"
#include "engine/scene/Node.h"

namespace kelvora {

/// Tells the player on a panel that the progress cannot be saved, and why: at the first save that
/// fails, and once more only after a save has succeeded in between. The game says nothing of it,
/// and the session would otherwise be lost at exit without a word. Tells too that no save could be
/// read, and the game began afresh.
class SaveWarning {
public:
    /// Watches the saves while it lives, and puts its panel on the overlay while that is on stage.
    explicit SaveWarning(Node& overlay);
    SaveWarning(const SaveWarning&) = delete;
    SaveWarning& operator=(const SaveWarning&) = delete;
    ~SaveWarning();

    static std::string_view titleOf(const SaveProblem& problem);
    /// In words that a player can act on, naming the folder, and any copy that cannot be read.
    static std::string describe(const SaveProblem& problem);
    /// The folder as a player knows it: from the home folder on, and its end if it is long.
    static std::string nameOf(const std::filesystem::path& folder);

private:
    void report(const std::optional<SaveProblem>& problem);

    Node& overlay;
    Ref<Node> panel;
    bool warned = false;
};

} // namespace kelvora
