/*
 * Keeps one content node as a child, scrolls by moving it and clips the drawing to the view's box.
 */
#include "engine/scene/ScrollView.h"

#include "engine/actions/Actions.h"
#include "engine/render/Renderer.h"

namespace kelvora {

ScrollView::ScrollView(Size viewSize) {
    setViewSize(viewSize);
    setContent(make<Node>());
}

void ScrollView::setContent(Node* newContent) {
    // Ignoring null here lets scrollTo() use the content unchecked.
    if (!newContent)
        return;
    if (content)
        content->removeFromParent();
    content = newContent;
    addChild(content);
}

void ScrollView::scrollTo(Point offset) {
    content->runAction(actions::moveTo(SCROLL_SECONDS, offset));
}

void ScrollView::drawWithChildren(Renderer& renderer, const DrawState& state) {
    const Size size = getContentSize();
    // The clip is an upright rectangle, so a rotated view clips to its bounds.
    renderer.pushClip(state.transform.bounds({0, 0, size.width, size.height}));
    Node::drawWithChildren(renderer, state);
    renderer.popClip();
}

} // namespace kelvora
