#include "Classes/promo/Json.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>

namespace kelvora {
namespace {

/// What the tree of the parse under way on this thread holds, and may hold. The parse also makes
/// and frees passing blocks of its own, so what is held is counted rather than what was made.
struct TreeBudget {
    std::size_t held = 0;
    std::size_t allowed;
};

/// Null while no parse is under way, and then blocks are neither counted nor refused.
thread_local TreeBudget* parseBudget = nullptr;

/// A block's cost: what it can hold and the header before it, rounded to two words and never under
/// four, as the C library gives blocks. An allocator that answers only the size asked for, as the
/// sanitizers' do, is thus counted as that library would count it.
std::size_t blockCost(void* block) {
    constexpr std::size_t WORD = sizeof(std::size_t);
    const std::size_t bytes = malloc_usable_size(block) + WORD;
    return std::max(4 * WORD, (bytes + 2 * WORD - 1) / (2 * WORD) * (2 * WORD));
}

void* countedAllocate(std::size_t size) {
    void* block = std::malloc(size);
    TreeBudget* budget = parseBudget;
    if (!block || !budget)
        return block;
    const std::size_t cost = blockCost(block);
    if (cost > budget->allowed - budget->held) {
        std::free(block);
        return nullptr; // the parse fails, and frees what it has made
    }
    budget->held += cost;
    return block;
}

void countedFree(void* block) {
    if (TreeBudget* budget = parseBudget; block && budget)
        budget->held -= blockCost(block);
    std::free(block);
}

// Installed before any thread can parse. The library's hooks are its own globals, and every tree
// of the process is made through them.
const bool countingInstalled = [] {
    cJSON_Hooks hooks{countedAllocate, countedFree};
    cJSON_InitHooks(&hooks);
    return true;
}();

} // namespace

std::size_t jsonTreeBytesAllowed(std::size_t textBytes) {
    return std::max(JSON_TREE_BYTES_ALWAYS_ALLOWED, JSON_TREE_BYTES_PER_TEXT_BYTE * textBytes);
}

JsonDocument parseJson(const std::string& text) {
    TreeBudget budget{.allowed = jsonTreeBytesAllowed(text.size())};
    parseBudget = &budget;
    JsonDocument document(cJSON_Parse(text.c_str()));
    parseBudget = nullptr;
    return document;
}

void returnFreedTreeMemory(std::size_t textBytes) {
#ifdef __GLIBC__
    if (jsonTreeBytesAllowed(textBytes) > JSON_TREE_BYTES_ALWAYS_ALLOWED)
        malloc_trim(0);
#endif
}

} // namespace kelvora
