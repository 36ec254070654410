#pragma once

#include "desktop/Panel.h"

namespace kelvora {

/// The top-10 lists of both modes side by side, each with a Clear that asks first.
class ScorePanel : public Panel {
public:
    /// The lists are in the form in which the game stores them.
    ScorePanel(const std::string& actionList, const std::string& timeRushList);

private:
    void addColumn(std::string_view title, int mode, float centre, const std::string& list);
    static void showEntries(Node* rows, const std::string& list);
    void askToClear(std::string_view title, int mode, Node* rows);
};

} // namespace kelvora
