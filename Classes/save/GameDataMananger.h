#pragma once

#include "Classes/save/GameDataOperate.h"

#include <array>

namespace kelvora {

/// The game's persistent data, kept in several files named "GameData_<version tag>_<index>.xml".
/// The newest one that can be read is loaded; the others are there to fall back on.
class GameDataMananger {
public:
    /// The game's own, opened when first asked for. The application must exist by then.
    static GameDataMananger& sharedGameDataMananger();
    /// Destroys the game's own, if it was opened.
    static void closeShared();

    GameDataMananger(std::filesystem::path saveDirectory, std::string_view password,
                     std::string_view versionText);
    /// Saves once more.
    ~GameDataMananger();

    std::string getStringForKey(std::string_view key, std::string_view defaultValue) const {
        return document.getStringForKey(key, defaultValue);
    }
    int getIntegerForKey(std::string_view key, int defaultValue) const {
        return document.getIntegerForKey(key, defaultValue);
    }
    bool getBoolForKey(std::string_view key, bool defaultValue) const {
        return document.getBoolForKey(key, defaultValue);
    }
    double getDoubleForKey(std::string_view key, double defaultValue) const {
        return document.getDoubleForKey(key, defaultValue);
    }
    float getFloatForKey(std::string_view key, float defaultValue) const {
        return document.getFloatForKey(key, defaultValue);
    }

    // Each saves, and answers as saveDataFile does. The value is kept in memory either way.
    bool setStringForKey(std::string_view key, std::string_view value);
    bool setIntegerForKey(std::string_view key, int value);
    bool setBoolForKey(std::string_view key, bool value);
    bool setDoubleForKey(std::string_view key, double value);
    bool setFloatForKey(std::string_view key, float value) { return setDoubleForKey(key, value); }

    /// Writes the document into this run's files. False when a write failed; nothing has then been
    /// deleted.
    bool saveDataFile();

    /// The version tag: "1_2_0" for version "1.2".
    const std::string& getCurAppVersion() const { return versionTag; }

private:
    /// File names, newest first, fixed at opening. With few files on disk a name may recur.
    using _datafile = std::array<std::string, 4>;

    /// What one save does, by file name.
    struct SavePlan {
        std::vector<std::string> writes;
        std::optional<std::string> obsolete;
    };

    bool openDataFile(std::string_view password);
    void createDataFile();
    std::vector<std::string> findAllFiles() const;
    SavePlan planSave() const;
    bool isFileExist(const std::string& name) const;
    bool deleteFile(const std::string& name) const;

    GameDataOperate document;
    std::filesystem::path directory;
    std::string versionTag;
    _datafile slots;
    std::size_t slotInUse = 0;
};

} // namespace kelvora
