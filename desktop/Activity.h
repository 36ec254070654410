#pragma once

#include "desktop/SaveWarning.h"
#include "engine/java/Java.h"
#include "engine/scene/Node.h"

namespace kelvora {

/// Stands in for the phone's Java activity: answers its static methods, and shows the message box
/// and the warning that saves fail, with panels above the game. It is in place from its
/// construction to its destruction.
class Activity {
public:
    /// Answers whether the link could be opened.
    using LinkOpener = std::function<bool(const std::string& link)>;

    explicit Activity(LinkOpener openWebLink);
    Activity(const Activity&) = delete;
    Activity& operator=(const Activity&) = delete;
    ~Activity();

    /// Launches the game on a surface of this many pixels, under the loading cover.
    void launch(Size pixels);
    /// Closes the topmost panel, or else goes to the game.
    void backPressed();

private:
    std::optional<java::Value> answer(const java::Call& call);
    void offerMiners();
    void openLink(const std::string& link);
    void removeCover();

    LinkOpener openWebLink;
    Ref<Node> overlay;
    Node* cover = nullptr;
    SaveWarning saveWarning{*overlay};
};

} // namespace kelvora
