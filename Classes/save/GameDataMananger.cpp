#include "Classes/save/GameDataMananger.h"

#include "Classes/core/BuildSettings.h"
#include "Classes/core/GameApplication.h"
#include "Classes/save/SaveFileName.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace kelvora {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<GameDataMananger> singletonData;
GameDataMananger::SaveWatcher saveWatcher;

/// The type of what stands under the name itself, a link not followed; none when it cannot be told.
fs::file_type typeAt(const fs::path& path) {
    std::error_code unknown;
    return fs::symlink_status(path, unknown).type();
}

/// Only a regular file is a copy of the saves. Whatever else stands under a save's name, a folder,
/// a pipe, a socket or a link wherever it leads, is someone else's: it is neither read, written
/// over nor deleted. What cannot be told may be a copy.
bool isOtherThanACopy(fs::file_type type) {
    return type != fs::file_type::regular && type != fs::file_type::not_found &&
           type != fs::file_type::none;
}

bool holdsOtherThanACopy(const fs::path& path) {
    return isOtherThanACopy(typeAt(path));
}

bool isNewer(const std::string& name, const std::string& other) {
    return compareFileName(name, other) > 0;
}

/// The name with the next index; the name itself at the top of the indexes.
std::string nameAfter(const std::string& name) {
    SaveFileName next = splitStringWithStr(name);
    next.index = std::min(next.index, INT_MAX - 1) + 1;
    return next.toString();
}

/// The name with the index before; the name itself at index 0.
std::string nameBefore(const std::string& name) {
    SaveFileName before = splitStringWithStr(name);
    before.index = std::max(before.index, 1) - 1;
    return before.toString();
}

/// The errors that say that no file stands at a path, and so nothing can be lost there.
bool isAbsence(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory ||
           error == std::errc::filename_too_long;
}

/// What a copy that cannot be read is set aside with: no save's name ends so.
constexpr std::string_view SET_ASIDE_ENDING = ".unreadable";

std::error_code lastError() {
    return {errno, std::generic_category()};
}

SaveFault faultOf(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return SaveFault::diskFull;
    case ENAMETOOLONG:
        return SaveFault::pathTooLong;
    case EFBIG:
        return SaveFault::tooLarge;
    default:
        return SaveFault::unwritable;
    }
}

} // namespace

GameDataMananger& GameDataMananger::sharedGameDataMananger() {
    if (!singletonData)
        singletonData = std::make_unique<GameDataMananger>(
            files::getWritableDirectory(), buildSettings().archivePassword,
            GameApplication::shared()->getCurrentAppVersion());
    return *singletonData;
}

void GameDataMananger::closeShared() {
    singletonData.reset();
}

void GameDataMananger::watchSaves(SaveWatcher watcher) {
    saveWatcher = std::move(watcher);
}

GameDataMananger::GameDataMananger(fs::path saveDirectory, std::string_view password,
                                   std::string_view versionText)
    : directory(std::move(saveDirectory)), versionTag(versionTagOf(versionText)) {
    std::error_code reportedByFirstSave;
    fs::create_directories(directory, reportedByFirstSave);
    if (!openDataFile(password))
        logError("{} can be neither read nor deleted: nothing will be saved", slots[0]);
    // A run that loaded the newest file adds a newer one; any other mends the slots above its own.
    nextName = slotInUse == 0 ? nameAfter(slots[0]) : slots[0];
}

GameDataMananger::~GameDataMananger() {
    saveDataFile();
}

bool GameDataMananger::openDataFile(std::string_view password) {
    std::vector<std::string> surplus = createDataFile();
    bool loaded = loadFirstReadableSlot(password);
    // The damaged copies count for nothing now, so older ones that had no slot move up and are
    // tried too: they may be the last that a player has.
    while (!loaded && !unreadCopies && !surplus.empty()) {
        const std::size_t untried = surplus.size();
        surplus = createDataFile();
        if (surplus.size() >= untried)
            break; // no copy that was tried has left the listing
        loaded = loadFirstReadableSlot(password);
    }
    if (!loaded && !unreadCopies && !damagedCopies.empty())
        setAsideDamagedCopies();
    if (unreadCopies) {
        // Any save would take the place of copies that may hold more than what was loaded, so the
        // run plays on in memory and leaves every file as it stands.
        if (!loaded)
            document.createDefaultXMLDoc();
        document.keepInMemory();
        slotInUse = loaded ? slotInUse : 0;
        return true;
    }
    if (loaded) {
        for (const std::string& name : damagedCopies) {
            if (deleteFile(name))
                logError("The save file {} could not be read and was deleted", name);
        }
        for (const std::string& name : surplus)
            deleteFile(name);
        return true;
    }
    slotInUse = 0;
    // Where something that is no copy stands under the first slot's name, the run starts afresh
    // under the name that its first save takes.
    const std::string& fresh =
        holdsOtherThanACopy(directory / slots[0]) ? firstFreeName(nameAfter(slots[0])) : slots[0];
    return document.openFileWithAppID(directory / fresh, password, true);
}

// Copies that were read and found to be no save may still be mended, and hold what the player had:
// with none to fall back on, they go where no launch reads them or writes over them, and the slots
// are filled again as at a first launch. One that cannot be moved is kept where it is, as one that
// cannot be opened.
void GameDataMananger::setAsideDamagedCopies() {
    for (const std::string& name : damagedCopies) {
        std::error_code why;
        const std::optional<std::string> aside = setAside(name, why);
        if (aside) {
            logError("The save file {} could not be read and was set aside as {}", name, *aside);
            if (!setAsideCopies)
                setAsideCopies = SaveProblem{SaveFault::setAside, directory, *aside};
        } else if (!isAbsence(why)) {
            logError("The save file {} cannot be read or set aside ({}), so it is kept and nothing "
                     "will be saved",
                     name, why.message());
            unreadCopies = SaveProblem{SaveFault::unreadable, directory, name, why};
            setAsideCopies.reset();
            return;
        }
    }
    damagedCopies.clear();
    createDataFile();
}

// A second name never takes the place of a file, as a rename would. On a disk that gives a file no
// second name, the rename goes only to a name under which nothing stands; no other run of the game
// can take it meanwhile, since this one holds the directory.
std::optional<std::string> GameDataMananger::setAside(const std::string& name,
                                                      std::error_code& why) const {
    const fs::path from = directory / name;
    for (int attempt = 1;; ++attempt) {
        const std::string aside = attempt == 1
                                      ? fmt::format("{}{}", name, SET_ASIDE_ENDING)
                                      : fmt::format("{}.{}{}", name, attempt, SET_ASIDE_ENDING);
        const fs::path to = directory / aside;
        if (link(from.c_str(), to.c_str()) == 0) {
            if (unlink(from.c_str()) == 0)
                return aside;
            why = lastError();
            unlink(to.c_str());
            return std::nullopt;
        }
        why = lastError();
        const bool noSecondNames =
            why == std::errc::operation_not_permitted || why == std::errc::operation_not_supported;
        const fs::file_type standing = noSecondNames ? typeAt(to) : fs::file_type::none;
        if (standing == fs::file_type::not_found) {
            if (rename(from.c_str(), to.c_str()) == 0)
                return aside;
            why = lastError();
            return std::nullopt;
        }
        // A name that is taken leads to the next.
        if (why != std::errc::file_exists && standing == fs::file_type::none)
            return std::nullopt;
    }
}

bool GameDataMananger::loadFirstReadableSlot(std::string_view password) {
    for (slotInUse = 0; slotInUse < slots.size(); ++slotInUse) {
        const fs::path path = directory / slots[slotInUse];
        if (holdsOtherThanACopy(path))
            continue;
        if (document.openFileWithAppID(path, password, false))
            return true;
        dropIfDamaged(slots[slotInUse]);
    }
    return false;
}

// Only a file that was read and found to be no save is of no use, and so is one that plainly is
// none: too large, or no regular file. It is dropped from the copies to load, and deleted once one
// of them has loaded. One that could not be read may well hold the player's progress, and is left
// as it is.
void GameDataMananger::dropIfDamaged(const std::string& name) {
    const std::error_code why = document.getLoadError();
    const bool damaged =
        !why || why == std::errc::file_too_large || why == std::errc::invalid_argument;
    if (damaged) {
        damagedCopies.push_back(name);
    } else if (!isAbsence(why)) {
        if (!unreadCopies)
            unreadCopies = SaveProblem{SaveFault::unreadable, directory, name, why};
        logError("The save file {} cannot be read ({}), so it is kept and nothing will be saved",
                 name, why.message());
    }
}

// Fills the slots with the newest names, and answers the files that get no slot.
std::vector<std::string> GameDataMananger::createDataFile() {
    std::vector<std::string> names = findAllFiles();
    std::ranges::stable_sort(names, isNewer);
    // A new version starts a series of its own, and finds its data in the next slot.
    if (!names.empty() && compareFileVersion(splitStringWithStr(names[0]).tag, versionTag) < 0)
        names.insert(names.begin(), SaveFileName{versionTag, 0}.toString());
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        const SaveFileName spare{versionTag, static_cast<int>(slots.size() - 1 - slot)};
        slots[slot] = slot < names.size() ? names[slot] : spare.toString();
    }
    names.erase(names.begin(), names.begin() + std::min(names.size(), slots.size()));
    return names;
}

// Folders are passed over: a copy of the saves kept in one could not be loaded from there, and
// its names would push the real files out of their slots. So is whatever else is no copy.
std::vector<std::string> GameDataMananger::findAllFiles() {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(directory, error); entry != end(entry);
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const fs::file_type type = typeAt(entry->path());
        if (name.starts_with('.') || type == fs::file_type::directory)
            continue;
        logInfo("{}", entry->path().string());
        if (isSaveFileName(name, versionTag) && !isOtherThanACopy(type) &&
            std::ranges::find(damagedCopies, name) == damagedCopies.end())
            names.push_back(name);
    }
    // A directory that is not there holds no saves; one that cannot be listed may.
    if (error && !isAbsence(error)) {
        if (!unreadCopies)
            unreadCopies = SaveProblem{SaveFault::unreadable, directory, "", error};
        logError("The saves in {} cannot be listed ({}), so nothing will be saved",
                 directory.string(), error.message());
    }
    return names;
}

// Where the top of the indexes is reached, each name from the given one up stands taken by what is
// no copy, and so counts for nothing at the next launch: the first name below that is free or a
// copy then ranks first, as nothing that counts stands between it and the top. That may be the
// newest copy itself.
std::string GameDataMananger::firstFreeName(const std::string& name) const {
    std::string above = name;
    while (holdsOtherThanACopy(directory / above)) {
        if (nameAfter(above) == above) {
            std::string below = name;
            while (holdsOtherThanACopy(directory / below) && nameBefore(below) != below)
                below = nameBefore(below);
            return below;
        }
        above = nameAfter(above);
    }
    return above;
}

GameDataMananger::SavePlan GameDataMananger::planSave() const {
    const std::string& newest = nextName;
    const std::string target = document.getTarget().filename().string();
    SavePlan plan;
    plan.writes = slotInUse <= 1 ? std::vector{target, newest} : std::vector{newest, slots[1]};
    for (const std::size_t slot : {2, 3}) {
        // After an update a spare name can outrank the newest. The next launch will load that
        // file, so it has to be kept current.
        const bool wanted = !isFileExist(slots[slot]) || isNewer(slots[slot], newest);
        if (wanted && slot != slotInUse)
            plan.writes.push_back(slots[slot]);
    }
    if (slotInUse == 0 && slots[1] != newest) {
        if (std::ranges::count(slots, slots[1]) == 1)
            plan.obsolete = slots[1];
        else
            plan.writes.push_back(slots[1]);
    }
    std::erase_if(plan.writes, [this](const std::string& name) {
        return holdsOtherThanACopy(directory / name);
    });
    return plan;
}

bool GameDataMananger::saveDataFile() {
    if (unreadCopies) {
        report(unreadCopies);
        return false;
    }
    // Steps over what has come to stand under the name since, so that the newest file stays the one
    // that the next launch loads. Where every name of the series is taken, none can be.
    nextName = firstFreeName(nextName);
    const SavePlan plan = planSave();
    std::optional<SaveFault> fault;
    if (holdsOtherThanACopy(directory / nextName))
        fault = SaveFault::unwritable;
    for (auto name = plan.writes.begin(); name != plan.writes.end(); ++name) {
        // In most saves the target is the newest file as well, and once is enough.
        if (std::find(plan.writes.begin(), name, *name) == name) {
            const std::optional<SaveFault> failed = writeFile(*name);
            fault = fault ? fault : failed;
        }
    }
    if (!fault && plan.obsolete)
        deleteFile(*plan.obsolete);
    // Copies set aside at opening are told at the first save that succeeds, so that the player
    // hears of them once, as the game saves afresh.
    report(fault ? std::optional(SaveProblem{*fault, directory})
                 : std::exchange(setAsideCopies, std::nullopt));
    return !fault;
}

// The cause is read where the write is seen to fail, before anything else can change errno.
std::optional<SaveFault> GameDataMananger::writeFile(const std::string& name) {
    errno = 0;
    if (document.saveFileTo(directory / name))
        return std::nullopt;
    return faultOf(errno);
}

void GameDataMananger::report(const std::optional<SaveProblem>& now) {
    if (now == problem)
        return;
    problem = now;
    if (saveWatcher)
        saveWatcher(problem);
}

bool GameDataMananger::isFileExist(const std::string& name) const {
    return GameDataOperate::isFileExist(directory / name);
}

bool GameDataMananger::deleteFile(const std::string& name) const {
    const fs::path path = directory / name;
    return !holdsOtherThanACopy(path) && unlink(path.c_str()) == 0;
}

bool GameDataMananger::setStringForKey(std::string_view key, std::string_view value) {
    document.setStringForKey(key, value);
    return saveDataFile();
}

bool GameDataMananger::setIntegerForKey(std::string_view key, int value) {
    document.setIntegerForKey(key, value);
    return saveDataFile();
}

bool GameDataMananger::setBoolForKey(std::string_view key, bool value) {
    document.setBoolForKey(key, value);
    return saveDataFile();
}

bool GameDataMananger::setDoubleForKey(std::string_view key, double value) {
    document.setDoubleForKey(key, value);
    return saveDataFile();
}

} // namespace kelvora
