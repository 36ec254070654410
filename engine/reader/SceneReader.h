#pragma once

#include "engine/base/StringMap.h"
#include "engine/scene/Menu.h"

namespace kelvora {

/// What the root node of a scene file implements to get at the file's members and buttons.
class SceneFileRoot {
public:
    /// Answers whether the root has a member of that name.
    virtual bool bindMember(std::string_view name, Node* node) = 0;
    /// Empty when the root has no handler of that name.
    virtual MenuItem::Handler resolveHandler(std::string_view name) = 0;
    /// The whole file has been built; the root is not on stage yet.
    virtual void onFileRead() = 0;

protected:
    ~SceneFileRoot() = default;
};

/// Makes the node of a class that a scene file names.
using NodeLoader = std::function<Node*()>;

/// Builds node trees from scene files (docs/package.md describes them).
class SceneReader {
public:
    void registerLoader(std::string_view className, NodeLoader loader);

    /// The file's root node, which lives to the end of the frame; null, with a log line, when the
    /// file is missing or damaged.
    Node* read(std::string_view fileName) const;

    /// Has the pictures that the file's sprites and buttons show decoded ahead of its first
    /// frame, and kept by the reserve. It builds no node, and a file that cannot be read reserves
    /// nothing: reading it will say why.
    static void reservePictures(std::string_view fileName, PictureReserve& reserve);

private:
    StringMap<NodeLoader> loaders;
};

} // namespace kelvora
