#pragma once

#include <memory>

namespace kelvora {

template <auto release>
struct HandleDeleter {
    template <class T>
    void operator()(T* handle) const {
        release(handle);
    }
};

/// Owns a C library's handle: `Handle<xmlDoc, xmlFreeDoc>`.
template <class T, auto release>
using Handle = std::unique_ptr<T, HandleDeleter<release>>;

} // namespace kelvora
