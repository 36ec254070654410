#pragma once

#include <map>
#include <string>

namespace kelvora {

/// A dictionary that can be searched with a string_view without making a string.
template <class T>
using StringMap = std::map<std::string, T, std::less<>>;

} // namespace kelvora
