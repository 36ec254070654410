#pragma once

#include "engine/scene/Node.h"

namespace kelvora {

/// Shows the part of its content that lies within its own box. Only code scrolls it.
class ScrollView : public Node {
public:
    static constexpr float SCROLL_SECONDS = 0.15f;

    /// The view starts with an empty content.
    explicit ScrollView(Size viewSize);

    /// In points, like every size; the renderer turns it into pixels.
    void setViewSize(Size size) { setContentSize(size); }

    Node* getContent() const { return content; }
    /// Takes the place of the former content.
    void setContent(Node* newContent);

    /// Moves the content, ending exactly on the offset.
    void scrollTo(Point offset);

protected:
    void drawWithChildren(Renderer& renderer, const DrawState& state) override;

private:
    Node* content = nullptr;
};

} // namespace kelvora
