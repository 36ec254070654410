#pragma once

#include "engine/reader/SceneReader.h"

#include <string>
#include <vector>

namespace kelvora {

/// Binds the members and buttons of a scene file to its root class, which lists them in a table in
/// its constructor and sets itself up in onNodeLoaded.
///
/// A member that the file lacks, or gives the wrong type, is reported in an "Assert error" box and
/// gets a blank node outside the tree, so that the class never has to test for null.
class SceneFileBindings : public SceneFileRoot {
public:
    bool bindMember(std::string_view name, Node* node) final;
    MenuItem::Handler resolveHandler(std::string_view name) final;
    void onFileRead() final;

protected:
    struct Member {
        /// `line` is what the error box shows for this member.
        template <class T>
        Member(std::string_view name, Ref<T>& field, int line)
            : name(name), line(line), assign([&field](Node* node) {
                  auto* typed = dynamic_cast<T*>(node);
                  field = typed ? typed : makeBlank<T>();
                  return typed != nullptr;
              }) {}

        std::string_view name;
        int line;
        std::function<bool(Node*)> assign;
        bool met = false;
    };

    struct Button {
        std::string_view name;
        MenuItem::Handler handler;
    };

    explicit SceneFileBindings(std::string_view className) : className(className) {}
    ~SceneFileBindings() = default;

    void bindMembers(std::vector<Member> table) { members = std::move(table); }
    void bindButtons(std::vector<Button> table) { buttons = std::move(table); }

    /// The members are bound; the node is not on stage yet.
    virtual void onNodeLoaded() {}

private:
    template <class T>
    static T* makeBlank();

    void bind(Member& member, Node* node);

    std::string_view className;
    std::vector<Member> members;
    std::vector<Button> buttons;
};

template <class T>
T* SceneFileBindings::makeBlank() {
    if constexpr (std::same_as<T, MenuItem>)
        return make<T>(make<Sprite>(), make<Sprite>(), nullptr);
    else if constexpr (std::constructible_from<T, const char*, const char*, float>)
        return make<T>("", "", 0.0f);
    else
        return make<T>();
}

/// The node loader of a scene file's root class.
template <class T>
struct LayerLoader {
    using Root = T;
    Node* operator()() const { return make<T>(); }
};

/// Reads a scene file with a loader registered under its root's class name. Null when it fails.
template <class Loader>
typename Loader::Root* readSceneFile(std::string_view className, std::string_view fileName) {
    SceneReader reader;
    reader.registerLoader(className, Loader{});
    return dynamic_cast<typename Loader::Root*>(reader.read(fileName));
}

} // namespace kelvora
