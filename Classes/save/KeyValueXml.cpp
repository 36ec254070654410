/*
 * Converts between key and text nodes and an XML document through libxml2. Writing decides for
 * each value whether it can stand as text or must become hex digits, and marks the latter with an
 * attribute; reading looks for that mark to undo it. The handles free the documents and strings
 * that libxml2 allocates, on early returns too.
 */
#include "Classes/save/KeyValueXml.h"

#include "engine/base/Handle.h"
#include "engine/base/Unicode.h"

#include <fmt/core.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>

namespace kelvora {
namespace {

// Without recovery: what is left of a document cut short must not pass for the whole of it, since
// the store would then drop the older copy that is complete.
constexpr int PARSE_OPTIONS = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
// Both strings belong to the stored format. If either changed, hex values in existing saves would
// load as their digits.
constexpr const char* ENCODING = "encoding";
constexpr const char* HEX = "hex";

// xmlFree is a variable holding a function pointer, which cannot be a template argument, so Handle
// gets this function.
void freeText(xmlChar* text) {
    xmlFree(text);
}

using Document = Handle<xmlDoc, xmlFreeDoc>;
using XmlText = Handle<xmlChar, freeText>;

const xmlChar* asXml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

// Null becomes an empty string, as for an attribute that the element lacks.
std::string asString(const xmlChar* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

bool fitsXml(std::string_view text) {
    while (!text.empty()) {
        // A character that cannot be decoded becomes 0 and is refused below like a real zero byte.
        // Text that passes therefore holds no zero that would cut it short as a C string.
        const char32_t character = takeCharacter(text).value_or(0);
        const bool blank = character == '\t' || character == '\n' || character == '\r';
        if ((character < ' ' && !blank) || character == 0xFFFE || character == 0xFFFF)
            return false;
    }
    return true;
}

// The bytes 0x01 and 'A' give "0141". They are taken as unsigned, since a negative char would be
// formatted with a minus sign.
std::string toHex(std::string_view bytes) {
    std::string digits;
    for (const unsigned char byte : bytes)
        digits += fmt::format("{:02x}", byte);
    return digits;
}

std::string fromHex(std::string_view digits) {
    std::string bytes;
    // Takes two digits at a time, so "0141" gives back 0x01 and 'A'; a single digit left at the
    // end is ignored.
    for (; digits.size() >= 2; digits.remove_prefix(2)) {
        unsigned char byte = 0;
        std::from_chars(digits.data(), digits.data() + 2, byte, 16);
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::string textOf(const xmlNode* element) {
    const std::string text = asString(XmlText(xmlNodeGetContent(element)).get());
    const bool hex = asString(XmlText(xmlGetProp(element, asXml(ENCODING))).get()) == HEX;
    return hex ? fromHex(text) : text;
}

bool addElement(xmlNode* root, const KeyNode& node) {
    const bool hex = !fitsXml(node.text);
    const std::string text = hex ? toHex(node.text) : node.text;
    // Unlike xmlNewChild, this takes the text literally and not as markup.
    xmlNode* element = xmlNewTextChild(root, nullptr, asXml(node.key.c_str()), asXml(text.c_str()));
    // A failure to add the mark fails the whole element, because unmarked digits would be read
    // back as the value itself.
    return element && (!hex || xmlNewProp(element, asXml(ENCODING), asXml(HEX)));
}

} // namespace

bool isValidKey(std::string_view key) {
    // The order matters: a key with a zero byte inside would otherwise be validated only up to
    // that byte. An NCName also excludes the empty key and any colon.
    return fitsXml(key) && xmlValidateNCName(asXml(std::string(key).c_str()), 0) == 0;
}

std::optional<KeyNodes> parseKeyValueXml(std::string_view xml) {
    const Document document(
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "utf-8", PARSE_OPTIONS));
    // A failed parse gives a null document, for which the root is null too, so the test below
    // stops before it reads intSubset.
    const xmlNode* root = xmlDocGetRootElement(document.get());
    // A save never declares a document type, whose entities could blow its values up at will.
    if (!root || document->intSubset)
        return std::nullopt;
    KeyNodes nodes;
    for (const xmlNode* child = root->children; child; child = child->next) {
        // The indentation between elements arrives as text nodes and is skipped. A root without
        // elements gives an empty list, which still counts as a document.
        if (child->type == XML_ELEMENT_NODE && isValidKey(asString(child->name)))
            nodes.push_back({asString(child->name), textOf(child)});
    }
    return nodes;
}

std::optional<std::string> writeKeyValueXml(const KeyNodes& nodes) {
    const Document document(xmlNewDoc(asXml("1.0")));
    xmlNode* root = document ? xmlNewNode(nullptr, asXml("Root")) : nullptr;
    if (!root)
        return std::nullopt;
    // From here the document owns the root and what is added to it, so returning early frees them
    // all.
    xmlDocSetRootElement(document.get(), root);
    for (const KeyNode& node : nodes) {
        if (!addElement(root, node))
            return std::nullopt;
    }
    xmlChar* dump = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(document.get(), &dump, &size, "UTF-8", /*format=*/1);
    if (!dump)
        return std::nullopt;
    // The handle frees the dump once it has been copied.
    return asString(XmlText(dump).get());
}

} // namespace kelvora
