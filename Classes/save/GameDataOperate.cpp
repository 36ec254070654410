/*
 * Keeps the save data as a list of key and text nodes and moves it as a whole to and from one
 * archive. Loading unpacks the archive to XML and parses that into nodes; flushing serializes the
 * nodes and packs them into the current target. The typed getters and setters convert to and from
 * text and meet in findKeyNode and writeKeyValue.
 */
#include "Classes/save/GameDataOperate.h"

#include "Classes/core/Text.h"
#include "Classes/save/zipUtility.h"
#include "engine/base/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace kelvora {

GameDataOperate::~GameDataOperate() {
    // The answer is dropped here, so a caller who must know whether the write succeeded has to
    // flush beforehand.
    flush();
}

bool GameDataOperate::openFileWithAppID(const std::filesystem::path& path,
                                        std::string_view archivePassword, bool create) {
    logInfo("{}", path.string());
    target = path;
    password = archivePassword;
    // Without this, a failed load would leave the previous file's nodes in place, and the next
    // flush would write them to the new target.
    document.reset();
    // A readable file that fails to load gets no empty document, even with create, since the next
    // flush would put that over the file.
    if (!openXMLFile(path) && create && !isFileExist(path))
        createDefaultXMLDoc();
    return isValidateXML();
}

bool GameDataOperate::openXMLFile(const std::filesystem::path& path) {
    zipUtility archive;
    const bool opened = archive.unzipOpenFile(path, password);
    loadError = archive.getReadError();
    if (!opened)
        return false;
    const std::optional<std::string> xml = archive.unzipFileToMemory();
    archive.unzipCloseFile();
    std::optional<KeyNodes> loaded = xml ? parseKeyValueXml(*xml) : std::nullopt;
    if (!loaded)
        return false;
    // Reached only after a complete parse, so a failure keeps the earlier nodes. The target is
    // untouched: one file can be loaded while flushes still go to another.
    document = std::move(loaded);
    return true;
}

bool GameDataOperate::isFileExist(const std::filesystem::path& path) {
    return access(path.c_str(), R_OK) == 0;
}

bool GameDataOperate::flush() const {
    if (!document || target.empty())
        return false;
    const std::optional<std::string> xml = writeKeyValueXml(*document);
    zipUtility archive;
    // The XML is tested first, so no archive is begun when serializing has failed.
    if (!xml || !archive.createZipFile(target, password) ||
        !archive.addFileToZipWithMemory(*xml, target.filename().string())) {
        logError("fail save to zip file");
        return false;
    }
    return archive.closeZipFile();
}

bool GameDataOperate::saveFileTo(const std::filesystem::path& path) {
    target = path;
    return flush();
}

const KeyNode* GameDataOperate::findKeyNode(std::string_view key) const {
    if (!document)
        return nullptr;
    // The first of several equal keys counts, here and in writeKeyValue. The pointer returned
    // leads into the vector, so adding a node can invalidate it.
    const auto found = std::ranges::find(*document, key, &KeyNode::key);
    return found == document->end() ? nullptr : &*found;
}

void GameDataOperate::writeKeyValue(std::string_view key, std::string_view text) {
    if (!document)
        return;
    const auto found = std::ranges::find(*document, key, &KeyNode::key);
    // A known key is overwritten in place. A new one that cannot name an element, such as "1st" or
    // "level 1", is dropped without notice.
    if (found != document->end())
        found->text = text;
    else if (isValidKey(key))
        document->push_back({std::string(key), std::string(text)});
}

std::string GameDataOperate::getStringForKey(std::string_view key,
                                             std::string_view defaultValue) const {
    const KeyNode* node = findKeyNode(key);
    return node ? node->text : std::string(defaultValue);
}

int GameDataOperate::getIntegerForKey(std::string_view key, int defaultValue) const {
    const KeyNode* node = findKeyNode(key);
    return node ? leadingInt(node->text) : defaultValue;
}

bool GameDataOperate::getBoolForKey(std::string_view key, bool defaultValue) const {
    const KeyNode* node = findKeyNode(key);
    // Only the exact text "true" counts; "1" or "True" reads as false.
    return node ? node->text == "true" : defaultValue;
}

double GameDataOperate::getDoubleForKey(std::string_view key, double defaultValue) const {
    const KeyNode* node = findKeyNode(key);
    return node ? std::strtod(node->text.c_str(), nullptr) : defaultValue;
}

float GameDataOperate::getFloatForKey(std::string_view key, float defaultValue) const {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

void GameDataOperate::setStringForKey(std::string_view key, std::string_view value) {
    writeKeyValue(key, value);
}

void GameDataOperate::setIntegerForKey(std::string_view key, int value) {
    writeKeyValue(key, std::to_string(value));
}

void GameDataOperate::setBoolForKey(std::string_view key, bool value) {
    writeKeyValue(key, value ? "true" : "false");
}

void GameDataOperate::setDoubleForKey(std::string_view key, double value) {
    // Six decimals are kept: 0.1234567 is stored as "0.123457".
    writeKeyValue(key, fmt::format("{:f}", value));
}

} // namespace kelvora
