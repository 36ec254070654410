#include "Classes/core/GameStates.h"

#include "Classes/save/GameDataMananger.h"

#include <type_traits>

namespace kelvora {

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
        store.setBoolForKey(key, value);
    else if constexpr (std::is_same_v<T, int>)
        store.setIntegerForKey(key, value);
    else
        store.setStringForKey(key, value);
}

template struct SavedValue<bool>;
template struct SavedValue<int>;
template struct SavedValue<std::string>;

} // namespace kelvora
