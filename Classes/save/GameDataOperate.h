#pragma once

#include "Classes/save/KeyValueXml.h"

#include <filesystem>

namespace kelvora {

/// The save data in memory, loaded from one archive and written back whole. While there is no
/// document, getters answer their defaults, setters change nothing and no file is written.
class GameDataOperate {
public:
    GameDataOperate() = default;
    GameDataOperate(const GameDataOperate&) = delete;
    GameDataOperate& operator=(const GameDataOperate&) = delete;
    /// Flushes once more.
    ~GameDataOperate();

    /// Loads the archive and makes it the target. With `create`, a missing file gives an empty
    /// document, which is not written yet.
    bool openFileWithAppID(const std::filesystem::path& path, std::string_view archivePassword,
                           bool create);
    /// Loads an archive with the remembered password. When that fails nothing has changed.
    bool openXMLFile(const std::filesystem::path& path);
    /// Why the last load could not read its file, as files::read tells it; nothing when the file
    /// was read, whether or not it held a document.
    const std::error_code& getLoadError() const { return loadError; }
    void createDefaultXMLDoc() { document.emplace(); }
    bool isValidateXML() const { return document.has_value(); }
    static bool isFileExist(const std::filesystem::path& path);

    /// Writes the document to the target, and answers whether it did.
    bool flush() const;
    /// Makes the path the target from now on, and flushes.
    bool saveFileTo(const std::filesystem::path& path);
    const std::filesystem::path& getTarget() const { return target; }
    /// Writes nothing from now on, until the next retarget.
    void keepInMemory() { target.clear(); }

    // The default stands for a missing key only: an empty text reads as 0 or false.
    std::string getStringForKey(std::string_view key, std::string_view defaultValue) const;
    int getIntegerForKey(std::string_view key, int defaultValue) const;
    bool getBoolForKey(std::string_view key, bool defaultValue) const;
    double getDoubleForKey(std::string_view key, double defaultValue) const;
    float getFloatForKey(std::string_view key, float defaultValue) const;

    // In memory only.
    void setStringForKey(std::string_view key, std::string_view value);
    void setIntegerForKey(std::string_view key, int value);
    void setBoolForKey(std::string_view key, bool value);
    void setDoubleForKey(std::string_view key, double value);
    void setFloatForKey(std::string_view key, float value) { setDoubleForKey(key, value); }

private:
    const KeyNode* findKeyNode(std::string_view key) const;
    void writeKeyValue(std::string_view key, std::string_view text);

    std::optional<KeyNodes> document;
    std::filesystem::path target;
    std::string password;
    std::error_code loadError;
};

} // namespace kelvora
