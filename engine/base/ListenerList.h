#pragma once

#include <algorithm>
#include <vector>

namespace kelvora {

/// Listeners in the order in which they came, who may come and go while they are being called.
template <class T>
class ListenerList {
public:
    void add(T* listener) { listeners.push_back(listener); }

    void remove(T* listener) {
        if (walks > 0)
            std::replace(listeners.begin(), listeners.end(), listener, static_cast<T*>(nullptr));
        else
            std::erase(listeners, listener);
    }

    /// A listener added on the way waits for the next walk; one removed on the way is skipped.
    template <class Call>
    void forEach(Call call) {
        ++walks;
        for (std::size_t i = 0, count = listeners.size(); i < count; ++i) {
            if (listeners[i])
                call(*listeners[i]);
        }
        if (--walks == 0)
            std::erase(listeners, nullptr);
    }

private:
    std::vector<T*> listeners;
    int walks = 0;
};

} // namespace kelvora
