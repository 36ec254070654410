#include "desktop/SaveWarning.h"

#include "Classes/core/GameApplication.h"
#include "desktop/Panel.h"

#include <cstdlib>

namespace kelvora {
namespace {

/// About a line and a half of the panel.
constexpr std::size_t LONGEST_NAME = 40;
constexpr std::string_view ELLIPSIS = "...";

bool isWithin(std::string_view path, std::string_view folder) {
    return !folder.empty() && path.starts_with(folder) &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

/// The last characters of the text, from a whole character on.
std::string_view endOf(std::string_view text, std::size_t most) {
    std::size_t start = text.size() - most;
    while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        ++start;
    return text.substr(start);
}

/// Keeps a game in progress beneath the warning paused while the warning is up, so that none of it
/// runs on unseen: a game that a dialog beneath gives back, too. Closing the warning leaves the
/// pause dialog, and play goes on when the player chooses.
class GameHold : public Node {
public:
    GameHold() { scheduleUpdate(); }

    void update(float) override {
        if (GameApplication* application = GameApplication::shared())
            application->pauseGameInProgress();
    }
};

} // namespace

SaveWarning::SaveWarning(Node& overlay) : overlay(overlay) {
    GameDataMananger::watchSaves(
        [this](const std::optional<SaveProblem>& problem) { report(problem); });
}

SaveWarning::~SaveWarning() {
    GameDataMananger::watchSaves(nullptr);
}

void SaveWarning::report(const std::optional<SaveProblem>& problem) {
    if (!problem) {
        warned = false;
        return;
    }
    // Copies set aside come with a save that succeeded, and are told whatever was told before.
    if (problem->fault == SaveFault::setAside)
        warned = false;
    // At the last save of all the game has left the stage, and the line on standard error is all.
    const bool isShowing = Director::shared().getOverlay() == &overlay;
    const bool isStillUp = panel && panel->getParent();
    if (std::exchange(warned, true) || !isShowing || isStillUp)
        return;
    panel = Panel::notice(titleOf(*problem), describe(*problem));
    panel->addChild(make<GameHold>());
    overlay.addChild(panel);
}

std::string_view SaveWarning::titleOf(const SaveProblem& problem) {
    return problem.fault == SaveFault::setAside ? "Saves Could Not Be Read" : "Progress Not Saved";
}

std::string SaveWarning::describe(const SaveProblem& problem) {
    const std::string folder = nameOf(problem.directory);
    switch (problem.fault) {
    case SaveFault::diskFull:
        return fmt::format("The disk is full: there is no room for the saves in {}.", folder);
    case SaveFault::pathTooLong:
        return fmt::format("The path of {} is too long for the names of the saves.", folder);
    case SaveFault::tooLarge:
        return "The saved data has grown too large to be written.";
    case SaveFault::unreadable:
        if (problem.file.empty()) {
            return fmt::format("The saves in {} cannot be listed ({}), and are left as they are.",
                               folder, problem.cause.message());
        }
        return fmt::format(
            "The save {} in {} cannot be read ({}), and the saves there are left as they are.",
            nameOf(problem.file), folder, problem.cause.message());
    case SaveFault::setAside:
        return fmt::format("No save in {} can be read, so the game starts afresh. The damaged ones "
                           "are kept there, with names that end in \".unreadable\".",
                           folder);
    case SaveFault::unwritable:
        break;
    }
    return fmt::format("The saves cannot be written in {}.", folder);
}

std::string SaveWarning::nameOf(const std::filesystem::path& folder) {
    std::string path = folder.lexically_normal().string();
    while (path.size() > 1 && path.ends_with('/'))
        path.pop_back();
    const char* home = std::getenv("HOME");
    if (home && isWithin(path, home) && std::string_view(home) != "/")
        path = "~" + path.substr(std::string_view(home).size());
    if (path.size() <= LONGEST_NAME)
        return path;
    // The end of a path says most about it: its last folders, whole where they fit.
    std::string_view end = endOf(path, LONGEST_NAME - ELLIPSIS.size());
    if (const std::size_t slash = end.find('/'); slash != std::string_view::npos)
        end.remove_prefix(slash);
    return std::string(ELLIPSIS) + std::string(end);
}

} // namespace kelvora
