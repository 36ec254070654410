#pragma once

#include "tools/Error.h"

#include <string>

namespace kelvora::packager {

/// The message of the fault that `work` meets, or nothing when it meets none.
template <typename Work>
std::string faultOf(Work work) {
    try {
        work();
        return "";
    } catch (const Error& error) {
        return error.what();
    }
}

} // namespace kelvora::packager
