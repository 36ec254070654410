#include "engine/reader/SceneReader.h"

#include "engine/app/Director.h"
#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/scene/FillLayer.h"
#include "engine/scene/Label.h"

#include <libxml/parser.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace kelvora {
namespace {

void freeXmlText(xmlChar* text) {
    xmlFree(text);
}

/// One element of a scene file. Whatever is wrong with it is thrown as std::runtime_error.
class Element {
public:
    explicit Element(xmlNode* node) : node(node) {}

    std::string_view name() const { return reinterpret_cast<const char*>(node->name); }

    std::vector<Element> children() const {
        std::vector<Element> found;
        for (xmlNode* at = xmlFirstElementChild(node); at; at = xmlNextElementSibling(at))
            found.emplace_back(at);
        return found;
    }

    /// Empty when the attribute is absent.
    std::string text(const char* attribute) const {
        const Handle<xmlChar, freeXmlText> value(
            xmlGetProp(node, reinterpret_cast<const xmlChar*>(attribute)));
        return value ? reinterpret_cast<const char*>(value.get()) : "";
    }

    float number(const char* attribute, float fallback) const {
        const std::string value = text(attribute);
        return value.empty() ? fallback : toNumber(value);
    }

    /// Points, or a share of the window with an optional offset: "100% - 240".
    float length(const char* attribute, float window, float fallback = 0) const {
        const std::string value = text(attribute);
        const std::size_t percent = value.find('%');
        if (percent == std::string::npos)
            return number(attribute, fallback);
        const std::string offset = value.substr(percent + 1);
        return window * toNumber(value.substr(0, percent)) / 100 +
               (offset.empty() ? 0 : toNumber(offset));
    }

    Point pair(const char* attribute, Point fallback) const {
        const std::string value = text(attribute);
        if (value.empty())
            return fallback;
        const std::size_t comma = value.find(',');
        if (comma == std::string::npos)
            fail(fmt::format("\"{}\" is not two numbers", value));
        return {toNumber(value.substr(0, comma)), toNumber(value.substr(comma + 1))};
    }

    Colour colour(const char* attribute) const {
        const std::string value = text(attribute);
        if (value.empty())
            return {};
        unsigned rgb = 0;
        const char* const end = value.data() + value.size();
        if (value.size() != 7 || std::from_chars(value.data() + 1, end, rgb, 16).ptr != end)
            fail(fmt::format("\"{}\" is not a colour", value));
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb)};
    }

    [[noreturn]] void fail(const std::string& reason) const {
        throw std::runtime_error(fmt::format("line {}: {}", xmlGetLineNo(node), reason));
    }

private:
    float toNumber(std::string digits) const {
        constexpr float LIMIT = 1e6f;
        std::erase_if(digits, [](char c) { return c == ' ' || c == '+'; });
        float value = 0;
        const char* const end = digits.data() + digits.size();
        const auto [rest, error] = std::from_chars(digits.data(), end, value);
        if (error != std::errc{} || rest != end || !(std::abs(value) < LIMIT))
            fail(fmt::format("\"{}\" is not a number", digits));
        return value;
    }

    xmlNode* node;
};

void applyCommonAttributes(const Element& element, Node& node) {
    const Size window = Director::shared().getWinSize();
    node.setPosition({element.length("x", window.width), element.length("y", window.height)});
    node.setAnchorPoint(element.pair("anchor", node.getAnchorPoint()));
    node.setZOrder(static_cast<int>(element.number("z", 0)));
    node.setScale(element.number("scale", 1));
    node.setRotation(element.number("rotation", 0));
    node.setOpacity(static_cast<int>(element.number("opacity", 255)));
    node.setColour(element.colour("colour"));
    node.setVisible(element.text("visible") != "false");
}

Node* makeSprite(const Element& element) {
    if (const std::string file = element.text("file"); !file.empty())
        return Sprite::fromFile(file);
    const std::string frame = element.text("frame");
    return frame.empty() ? make<Sprite>() : Sprite::fromFrame(frame);
}

Node* makeLabel(const Element& element) {
    auto* label =
        make<Label>(element.text("text"), element.text("font"), element.number("size", 24));
    label->setShadow(element.text("shadow") == "true");
    return label;
}

Node* makeFill(const Element& element) {
    const Size window = Director::shared().getWinSize();
    auto* fill = make<FillLayer>();
    fill->setContentSize({element.length("width", window.width, window.width),
                          element.length("height", window.height, window.height)});
    return fill;
}

/// Builds the tree of one file.
class TreeBuilder {
public:
    explicit TreeBuilder(const StringMap<NodeLoader>& loaders) : loaders(loaders) {}

    Node* buildScene(const Element& scene) {
        for (const Element& element : scene.children()) {
            if (element.name() == "sheet")
                SpriteFrameCache::shared().addSheet(element.text("file"));
            else if (root)
                element.fail("a second root node");
            else
                build(element);
        }
        if (!root)
            scene.fail("no root node");
        if (SceneFileRoot* target = bindings())
            target->onFileRead();
        return root;
    }

private:
    SceneFileRoot* bindings() const { return dynamic_cast<SceneFileRoot*>(root); }

    Node* build(const Element& element) {
        Node* node = makeNode(element);
        if (!root)
            root = node;
        applyCommonAttributes(element, *node);
        for (const Element& child : element.children())
            node->addChild(build(child));
        const std::string member = element.text("member");
        if (!member.empty() && bindings() && !bindings()->bindMember(member, node))
            logErrorOnce("A scene file binds the unknown member \"{}\"", member);
        return node;
    }

    Node* makeNode(const Element& element) const {
        if (const std::string className = element.text("class"); !className.empty())
            return load(element, className);
        const std::string_view kind = element.name();
        if (kind == "node")
            return make<Node>();
        if (kind == "layer")
            return make<Layer>();
        if (kind == "menu")
            return make<Menu>();
        if (kind == "sprite")
            return makeSprite(element);
        if (kind == "button")
            return makeButton(element);
        if (kind == "label")
            return makeLabel(element);
        if (kind == "fill")
            return makeFill(element);
        element.fail(fmt::format("unknown element <{}>", kind));
    }

    Node* load(const Element& element, const std::string& className) const {
        const auto loader = loaders.find(className);
        Node* node = loader == loaders.end() ? nullptr : loader->second();
        if (!node)
            element.fail(fmt::format("nothing makes the class \"{}\"", className));
        return node;
    }

    Node* makeButton(const Element& element) const {
        MenuItem::Handler handler;
        if (const std::string name = element.text("handler"); !name.empty() && bindings()) {
            handler = bindings()->resolveHandler(name);
            if (!handler)
                logErrorOnce("A scene file names the unknown handler \"{}\"", name);
        }
        return MenuItem::fromFrames(element.text("normal"), element.text("selected"), handler);
    }

    const StringMap<NodeLoader>& loaders;
    Node* root = nullptr;
};

Handle<xmlDoc, xmlFreeDoc> parse(std::string_view fileName) {
    const auto content = files::read(files::resolve(fileName));
    if (!content)
        throw std::runtime_error("it is missing");
    Handle<xmlDoc, xmlFreeDoc> document(
        xmlReadMemory(content->data(), static_cast<int>(content->size()), nullptr, "UTF-8",
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!document)
        throw std::runtime_error("it is not well-formed XML");
    return document;
}

void reservePicturesOf(const Element& element, PictureReserve& reserve) {
    const auto reserveFrame = [&](const std::string& name) {
        SpriteFrameCache& cache = SpriteFrameCache::shared();
        if (!name.empty() && cache.hasFrame(name))
            reserve.add(*cache.getFrame(name)->texture);
    };
    const std::string_view kind = element.name();
    if (kind == "sheet") {
        SpriteFrameCache::shared().addSheet(element.text("file"));
    } else if (kind == "sprite") {
        if (const std::string file = element.text("file"); !file.empty())
            reserve.add(*TextureCache::shared().refer(file));
        reserveFrame(element.text("frame"));
    } else if (kind == "button") {
        reserveFrame(element.text("normal"));
        reserveFrame(element.text("selected"));
    }
    for (const Element& child : element.children())
        reservePicturesOf(child, reserve);
}

} // namespace

void SceneReader::registerLoader(std::string_view className, NodeLoader loader) {
    loaders[std::string(className)] = std::move(loader);
}

Node* SceneReader::read(std::string_view fileName) const {
    try {
        const auto document = parse(fileName);
        return TreeBuilder(loaders).buildScene(Element(xmlDocGetRootElement(document.get())));
    } catch (const std::runtime_error& fault) {
        logErrorOnce("Cannot read the scene file \"{}\": {}", fileName, fault.what());
        return nullptr;
    }
}

void SceneReader::reservePictures(std::string_view fileName, PictureReserve& reserve) {
    try {
        const auto document = parse(fileName);
        reservePicturesOf(Element(xmlDocGetRootElement(document.get())), reserve);
    } catch (const std::runtime_error&) {
    }
}

} // namespace kelvora
