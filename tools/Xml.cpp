/*
 * Reads XML with libxml2 and copies it into plain nodes, so that the parser's tree can be freed
 * straight away. Elements and text are kept in document order; comments and processing
 * instructions are dropped. Attribute order survives too, which matters to recipes, where an
 * attribute may refer to earlier ones. Escaping for the XML that is written is done here as well.
 */
#include "tools/Xml.h"

#include "engine/base/Handle.h"
#include "tools/Error.h"

#include <libxml/parser.h>

#include <algorithm>

namespace kelvora::packager {

namespace {

std::string textOf(const xmlChar* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Libxml2 keeps the prefix apart from the name; joining them gives back names such as
// "xlink:href".
std::string prefixed(const xmlNs* space, const xmlChar* name) {
    return space && space->prefix ? textOf(space->prefix) + ':' + textOf(name) : textOf(name);
}

XmlNode convert(const xmlNode& source, const std::string& file) {
    XmlNode node;
    node.place = fmt::format("{}:{}", file, xmlGetLineNo(&source));
    // A text node keeps an empty name, which is how isText recognises it. White space between
    // elements arrives as such nodes too.
    if (source.type != XML_ELEMENT_NODE) {
        node.text = textOf(source.content);
        return node;
    }
    node.name = prefixed(source.ns, source.name);
    // An attribute's value is held in a child node, and an empty value has none.
    for (const xmlAttr* attribute = source.properties; attribute; attribute = attribute->next)
        node.attributes.push_back(
            {prefixed(attribute->ns, attribute->name),
             attribute->children ? textOf(attribute->children->content) : ""});
    for (const xmlNode* child = source.children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE || child->type == XML_TEXT_NODE)
            node.children.push_back(convert(*child, file));
    return node;
}

} // namespace

// Null means that the attribute is absent; one that is present but empty gives a pointer to an
// empty string. The pointer leads into this node and lasts no longer than it.
const std::string* XmlNode::find(std::string_view attribute) const {
    const auto found = std::ranges::find(attributes, attribute, &Attribute::name);
    return found == attributes.end() ? nullptr : &found->value;
}

const std::string& XmlNode::require(std::string_view attribute) const {
    if (const std::string* value = find(attribute))
        return *value;
    throw Error("<{}> needs the attribute '{}'", name, attribute);
}

XmlNode readXml(const std::filesystem::path& file) {
    // Tested first so that a missing file gets its own message and is not reported as malformed.
    if (!std::filesystem::is_regular_file(file))
        throw Error("there is no file {}", file.string());
    // The parser prints what is wrong with a file, and shows the line.
    const Handle<xmlDoc, xmlFreeDoc> document(
        xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOCDATA));
    if (!document)
        throw Error("{} is not well-formed XML", file.string());
    // A document that parsed has a root element. The copy is complete before the handle frees the
    // tree.
    return convert(*xmlDocGetRootElement(document.get()), file.string());
}

// Replaces the four characters with numeric references, such as number 60 for the less-than sign.
// Apostrophes stay as they are, so the result suits text and double-quoted attributes. The bytes
// of UTF-8 letters pass unchanged.
std::string escapeXml(std::string_view text) {
    std::string result;
    for (const char c : text) {
        if (std::string_view("<>&\"").find(c) != std::string_view::npos)
            result += fmt::format("&#{};", static_cast<int>(c));
        else
            result += c;
    }
    return result;
}

} // namespace kelvora::packager
