/*
 * Moves single settings between typed handles and the shared save store, and decides when that
 * store is written to disk. A set outside any SavedTogether saves at once; inside one it changes
 * the store alone, and the write waits until the count of holders is back at zero.
 */
#include "Classes/core/GameStates.h"

#include "Classes/save/GameDataMananger.h"

#include <type_traits>

namespace kelvora {
namespace {

/// The SavedTogether objects that exist.
int savesHeld = 0;

} // namespace

SavedTogether::SavedTogether() {
    ++savesHeld;
}

SavedTogether::~SavedTogether() {
    // Holders may nest: with two alive the count falls 2, 1, 0, and the save comes at 0.
    if (--savesHeld == 0)
        GameDataMananger::sharedGameDataMananger().saveDataFile();
}

template <class T>
T SavedValue<T>::get() const {
    const GameDataMananger& store = GameDataMananger::sharedGameDataMananger();
    if constexpr (std::is_same_v<T, bool>)
        return store.getBoolForKey(key, whenMissing);
    else if constexpr (std::is_same_v<T, int>)
        return store.getIntegerForKey(key, whenMissing);
    else
        return store.getStringForKey(key, whenMissing);
}

template <class T>
void SavedValue<T>::set(const T& value) const {
    GameDataMananger& store = GameDataMananger::sharedGameDataMananger();
    if constexpr (std::is_same_v<T, bool>)
        store.putBoolForKey(key, value);
    else if constexpr (std::is_same_v<T, int>)
        store.putIntegerForKey(key, value);
    else
        store.putStringForKey(key, value);
    if (savesHeld == 0)
        store.saveDataFile();
}

// get and set are defined in this source, so other sources link against these instantiations.
template struct SavedValue<bool>;
template struct SavedValue<int>;
template struct SavedValue<std::string>;

} // namespace kelvora
