#pragma once

#include "engine/base/Handle.h"

#include <cjson/cJSON.h>

#include <string>
#include <string_view>

namespace kelvora {

using JsonDocument = Handle<cJSON, cJSON_Delete>;

/// What a document may cost as a tree, for each byte of its text. A feed of real apps costs four
/// times its text at most, while a server can send one whose tiny values cost thirty times.
inline constexpr std::size_t JSON_TREE_BYTES_PER_TEXT_BYTE = 8;
/// Small documents are never refused for their cost.
inline constexpr std::size_t JSON_TREE_BYTES_ALWAYS_ALLOWED = 64 << 10;

/// An upper bound of what the text costs as a tree: a node for every value and a copy of every
/// key and string. It counts without parsing: a value follows every comma and every opening
/// bracket, and one more stands at the top.
std::size_t jsonTreeBytes(std::string_view text);

/// Null when the text is not JSON, or when its tree would cost more than allowed.
JsonDocument parseJson(const std::string& text);

} // namespace kelvora
