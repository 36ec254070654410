#pragma once

#include "Classes/save/GameDataOperate.h"

#include <array>
#include <functional>

namespace kelvora {

/// Why the saves fail.
enum class SaveFault {
    diskFull,
    /// The directory's path leaves no room for the files' names.
    pathTooLong,
    /// The document has grown beyond what an archive may hold.
    tooLarge,
    /// Anything else that keeps the files from being written.
    unwritable,
    /// Copies on disk could not be read at opening, and are kept from being written over.
    unreadable,
    /// No copy on disk could be read at opening, as each was found to be no save: they were set
    /// aside under names that are no save's, and the game started afresh. The saves succeed.
    setAside,
};

struct SaveProblem {
    SaveFault fault;
    std::filesystem::path directory;
    /// Where copies cannot be read: the first of them, or nothing when the directory could not be
    /// listed, and why. Where copies were set aside: the name that the newest of them has now.
    std::string file = {};
    std::error_code cause = {};

    bool operator==(const SaveProblem&) const = default;
};

/// The game's persistent data, kept in several files named "GameData_<version tag>_<index>.xml".
/// The newest one that can be read is loaded; the others are there to fall back on.
class GameDataMananger {
public:
    /// The game's own, opened when first asked for. The application must exist by then.
    static GameDataMananger& sharedGameDataMananger();
    /// Destroys the game's own, if it was opened.
    static void closeShared();

    /// Told of each change between saves that fail and saves that succeed: of the problem at the
    /// first save that fails, and of none at the first that succeeds again. Where copies were set
    /// aside at opening, the first save that succeeds tells of that, and the next of none. The
    /// game shows nothing of it; a platform may tell the player.
    using SaveWatcher = std::function<void(const std::optional<SaveProblem>& problem)>;
    static void watchSaves(SaveWatcher watcher);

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

    // Each keeps the value in memory only, for the next save to write with others, so that values
    // which belong together reach the disk together.
    void putStringForKey(std::string_view key, std::string_view value) {
        document.setStringForKey(key, value);
    }
    void putIntegerForKey(std::string_view key, int value) {
        document.setIntegerForKey(key, value);
    }
    void putBoolForKey(std::string_view key, bool value) { document.setBoolForKey(key, value); }

    /// Writes the document into this run's files. False when a write failed, or when copies that
    /// could not be read stand in the way; nothing has then been deleted.
    bool saveDataFile();

    /// Why the last save failed; nothing when it succeeded, or before the first. After the first
    /// save that succeeds in a run that set copies aside, that.
    const std::optional<SaveProblem>& getSaveProblem() const { return problem; }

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
    /// Loads the first slot's file that can be read, passing over the damaged ones before it.
    bool loadFirstReadableSlot(std::string_view password);
    void dropIfDamaged(const std::string& name);
    void setAsideDamagedCopies();
    /// Moves the file to a name that is no save's and that no file has, and answers that name;
    /// nothing when it cannot be moved, and why.
    std::optional<std::string> setAside(const std::string& name, std::error_code& why) const;
    std::vector<std::string> createDataFile();
    std::vector<std::string> findAllFiles();
    /// The name, or the first after it under which nothing stands that is no copy; at the top of
    /// the indexes, the first such before it.
    std::string firstFreeName(const std::string& name) const;
    SavePlan planSave() const;
    std::optional<SaveFault> writeFile(const std::string& name);
    void report(const std::optional<SaveProblem>& now);
    bool isFileExist(const std::string& name) const;
    bool deleteFile(const std::string& name) const;

    GameDataOperate document;
    std::filesystem::path directory;
    std::string versionTag;
    _datafile slots;
    std::size_t slotInUse = 0;
    /// The newest file that the run writes.
    std::string nextName;
    std::optional<SaveProblem> problem;
    /// Some copies could not be read at opening: the first of them. While there is one, nothing is
    /// written for as long as the run lasts.
    std::optional<SaveProblem> unreadCopies;
    /// Copies read at opening and found to be no save, newest first.
    std::vector<std::string> damagedCopies;
    /// Copies were set aside at opening, and the saves have not told of it yet.
    std::optional<SaveProblem> setAsideCopies;
};

} // namespace kelvora
