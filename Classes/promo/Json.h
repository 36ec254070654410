#pragma once

#include "engine/base/Handle.h"

#include <cjson/cJSON.h>

#include <string>

namespace kelvora {

using JsonDocument = Handle<cJSON, cJSON_Delete>;

/// What a document may cost as a tree, for each byte of its text, counted as the allocator gives
/// it: each node, and each copy of a key or a string, with its header and rounding. A feed of real
/// apps costs about four times its text, and one of apps with one-letter texts under seven, while
/// a server can send one whose tiny values cost forty.
inline constexpr std::size_t JSON_TREE_BYTES_PER_TEXT_BYTE = 8;
/// Small documents are never refused for their cost.
inline constexpr std::size_t JSON_TREE_BYTES_ALWAYS_ALLOWED = 64 << 10;

/// The most that the tree of a text of this size may cost.
std::size_t jsonTreeBytesAllowed(std::size_t textBytes);

/// Null when the text is not JSON, or when its tree would cost more than allowed. The parse counts
/// each block that it is given and stops at the first that goes over, so that a costly text never
/// costs more than allowed, even while it is refused.
JsonDocument parseJson(const std::string& text);

/// Hands back to the system the pages that freed trees have left, once the tree of a text of this
/// size has gone. The C library would otherwise keep them for the thread that parsed, which is a
/// worker that does not come again. A text whose tree may cost no more than a small document's
/// leaves too little to be worth it: the trim takes each of the library's arenas in turn, the
/// engine thread's too, for some milliseconds.
void returnFreedTreeMemory(std::size_t textBytes);

} // namespace kelvora
