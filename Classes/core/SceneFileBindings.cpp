/*
 * Matches the nodes and handler names that a scene file gives against the tables of the root
 * class, and fills in the members that were not met before the class sets itself up.
 */
#include "Classes/core/SceneFileBindings.h"

#include "engine/app/MessageBox.h"

#include <fmt/core.h>

#include <algorithm>

namespace kelvora {

bool SceneFileBindings::bindMember(std::string_view name, Node* node) {
    const auto member = std::ranges::find(members, name, &Member::name);
    if (member == members.end())
        return false;
    bind(*member, node);
    return true;
}

MenuItem::Handler SceneFileBindings::resolveHandler(std::string_view name) {
    const auto button = std::ranges::find(buttons, name, &Button::name);
    return button == buttons.end() ? nullptr : button->handler;
}

void SceneFileBindings::onFileRead() {
    for (Member& member : members) {
        if (!member.met)
            bind(member, nullptr);
    }
    onNodeLoaded();
}

void SceneFileBindings::bind(Member& member, Node* node) {
    // Set even when the assignment fails, so that onFileRead does not report the same member a
    // second time.
    member.met = true;
    if (member.assign(node))
        return;
    showMessageBox(
        fmt::format("jni/../../Classes/{} function:bindMember line:{}", className, member.line),
        "Assert error");
}

} // namespace kelvora
