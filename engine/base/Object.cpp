#include "engine/base/Object.h"

#include <vector>

namespace kelvora {
namespace {

// The engine's registries are never destroyed, so that no order of destruction at exit matters.
auto& frameObjects = *new std::vector<Ref<Object>>;

} // namespace

void Object::destroy() {
    // A destructor that briefly holds a Ref to its own object must not destroy it again.
    references = 1;
    delete this;
}

void keepUntilFrameEnd(Ref<Object> object) {
    frameObjects.push_back(std::move(object));
}

void releaseFrameObjects() {
    // One at a time, since a destructor may make further objects.
    while (!frameObjects.empty()) {
        const Ref<Object> last = std::move(frameObjects.back());
        frameObjects.pop_back();
    }
}

} // namespace kelvora
