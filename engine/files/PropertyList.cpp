/*
 * Parses an XML property list with libplist and copies it into a PropertyList, so nothing of the
 * parsed tree is needed afterwards. read() checks the file and its root, toDictionary() walks one
 * dictionary, and addValue() sorts a value by kind, going back to toDictionary() for a nested one.
 */
#include "engine/files/PropertyList.h"

#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"

#include <plist/plist.h>

#include <cstdlib>

namespace kelvora {
namespace {

void freeMemory(void* memory) {
    std::free(memory);
}

PropertyList toDictionary(plist_t node);

void addValue(PropertyList& list, const char* key, plist_t value) {
    switch (plist_get_node_type(value)) {
    case PLIST_STRING:
        // The characters still belong to the node, so they are copied and not freed.
        list.texts[key] = plist_get_string_ptr(value, nullptr);
        break;
    case PLIST_REAL:
        plist_get_real_val(value, &list.numbers[key]);
        break;
    case PLIST_UINT: {
        std::uint64_t number = 0;
        plist_get_uint_val(value, &number);
        // Read as signed so that negative numbers survive: 64 set bits become -1.
        list.numbers[key] = static_cast<double>(static_cast<std::int64_t>(number));
        break;
    }
    case PLIST_DICT:
        list.dictionaries[key] = toDictionary(value);
        break;
    default:
        break;
    }
}

PropertyList toDictionary(plist_t node) {
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    const Handle<void, freeMemory> ownedIterator(iterator);

    PropertyList list;
    for (std::uint32_t left = plist_dict_get_size(node); left > 0; --left) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iterator, &key, &value);
        // The key is a copy to be freed here, while the value stays the tree's.
        const Handle<char, freeMemory> ownedKey(key);
        if (key && value)
            addValue(list, key, value);
    }
    return list;
}

} // namespace

std::optional<PropertyList> PropertyList::read(std::string_view fileName) {
    const auto content = files::read(files::resolve(fileName));
    if (!content) {
        logErrorOnce("Cannot read the property list \"{}\"", fileName);
        return std::nullopt;
    }
    plist_t parsed = nullptr;
    // The size fits into 32 bits, as files::read() refuses more than 64 MiB by default.
    plist_from_xml(content->data(), static_cast<std::uint32_t>(content->size()), &parsed);
    const Handle<void, plist_free> root(parsed);
    if (!root || plist_get_node_type(parsed) != PLIST_DICT) {
        logErrorOnce("The property list \"{}\" is damaged", fileName);
        return std::nullopt;
    }
    return toDictionary(parsed);
}

const std::string* PropertyList::findText(std::string_view key) const {
    const auto found = texts.find(key);
    // The pointer leads into this list and lasts only as long as the entry does.
    return found == texts.end() ? nullptr : &found->second;
}

} // namespace kelvora
