#include "progress/LevelManager.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "geometry/PatternShape.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingletonSlot.h"
#include "platform/storage/PersistentData.h"
#include "progress/LevelData.h"

namespace turnery {

namespace {
SingletonSlot<LevelManager>& Registered() {
    static SingletonSlot<LevelManager> slot;
    return slot;
}
}  // namespace

LevelManager& LevelManager::Instance() { return Registered().FindOrCreate("LevelManager"); }

void LevelManager::OnCreate() {
    if (!Registered().Claim(*this)) engine().Destroy(gameObject());
}

void LevelManager::OnDestroy() { Registered().Release(*this); }

std::string LevelManager::PatternPath(int levelIndex) {
    return "Patterns/" + std::to_string(levelIndex);
}

void LevelManager::Load(bool forceLoading) {
    if (!needToReload && !forceLoading) return;
    needToReload = false;

    try {
        turnery::PlayerData::SetFilePath(PersistentData::Folder() / kFileName);
    } catch (const std::exception& e) {
        Log::Error(std::string("LevelManager: the player record cannot be kept: ") + e.what());
        turnery::PlayerData::SetFilePath({});
    }
    playerData.emplace();
    mayWriteRecord_ = true;
    RemoveInterruptedSave();
    ReadRecordFile();

    // Past the last level (a pass on it leaves maxLevelIndex + 1) the game starts over at 1.
    // A level below 1 never gets here: the record reader refuses it.
    if (playerData->levelIndex > maxLevelIndex) playerData->levelIndex = 1;
    reachedLevel_ = playerData->levelIndex;
    if (const int chosen = ChosenLevel(); chosen != 0) playerData->levelIndex = chosen;

    // The old pattern must not stay current if the new one turns out to be malformed.
    PatternShape::SetCurrent(nullptr);
    std::optional<PatternShape> pattern = PatternShape::Load(PatternPath(playerData->levelIndex));
    if (pattern) {
        PatternShape::SetCurrent(std::make_shared<const PatternShape>(std::move(*pattern)));
    } else {
        Log::Warning("LevelManager: no pattern asset " + PatternPath(playerData->levelIndex));
    }
}

void LevelManager::RemoveInterruptedSave() {
    const std::filesystem::path& file = turnery::PlayerData::FilePath();
    if (file.empty()) return;
    try {
        if (PersistentData::RemoveStaleTemporaryFile(file)) {
            Log::Warning("LevelManager: removed what an interrupted save left in " +
                         PersistentData::TemporaryFileOf(file).string() +
                         "; the record itself is whole");
        }
    } catch (const std::exception& e) {
        // Harmless where it is: nothing reads it, and the next save replaces it or says why not.
        Log::Warning(std::string("LevelManager: ") + e.what());
    }
}

void LevelManager::ReadRecordFile() {
    const std::filesystem::path& file = turnery::PlayerData::FilePath();
    if (file.empty()) return;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return;
    try {
        playerData->Load();
        return;
    } catch (const std::exception& e) {
        Log::Error(std::string("LevelManager: the player record cannot be read: ") + e.what());
    }
    playerData.emplace();
    SetAsideBadRecord(file);
}

std::filesystem::path LevelManager::SetAsidePath(const std::filesystem::path& file, int n) {
    std::filesystem::path aside = file;
    aside += n == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
    return aside;
}

void LevelManager::SetAsideBadRecord(const std::filesystem::path& file) {
    const auto keepInPlace = [&](const std::string& why) {
        Log::Error("LevelManager: " + why + "; the unreadable record " + file.string() +
                   " is left in place and not overwritten; playing on from a new record");
        mayWriteRecord_ = false;
    };
    for (int n = 0; n < kMaxSetAsideRecords; ++n) {
        const std::filesystem::path aside = SetAsidePath(file, n);
        std::error_code error;
        // A hard link, unlike a rename, fails when the name is taken, so no earlier copy is
        // ever replaced; the record's own name goes only once the copy is in.
        std::filesystem::create_hard_link(file, aside, error);
        if (error == std::errc::file_exists) continue;
        if (error) {
            // No hard links here (some file systems, a folder in the record's place): a rename
            // to a name seen free.
            if (std::filesystem::symlink_status(aside, error).type() !=
                std::filesystem::file_type::not_found) {
                continue;
            }
            std::filesystem::rename(file, aside, error);
            if (error) {
                keepInPlace("cannot move it to " + aside.string() + " (" + error.message() + ")");
                return;
            }
        } else {
            std::filesystem::remove(file, error);
            if (error) {
                // Both names hold it. A save replaces only the record's name, so the copy stays.
                Log::Warning("LevelManager: the unreadable record is copied to " + aside.string() +
                             " but " + file.string() + " cannot be removed (" + error.message() +
                             ")");
            }
        }
        Log::Warning("LevelManager: the unreadable record is kept as " + aside.string() +
                     "; starting from a new record");
        return;
    }
    keepInPlace(std::to_string(kMaxSetAsideRecords) +
                " unreadable records are kept aside already (" + SetAsidePath(file, 0).string() +
                " and on)");
}

int LevelManager::ChosenLevel() const {
    try {
        const int chosen = LevelData::getCurrentLevelNum();
        return chosen >= 1 && chosen <= maxLevelIndex ? chosen : 0;
    } catch (const std::exception& e) {
        Log::Warning(std::string("LevelManager: the level chosen on the menu cannot be read (") +
                     e.what() + "); playing the record's level");
        return 0;
    }
}

bool LevelManager::SavePlayerData() {
    if (!playerData) return false;
    if (turnery::PlayerData::FilePath().empty() || !mayWriteRecord_) {
        Log::Warning("LevelManager: the player record is not saved");
        return false;
    }
    try {
        turnery::PlayerData saved = *playerData;
        saved.levelIndex = std::max(saved.levelIndex, reachedLevel_);
        saved.Save();
        reachedLevel_ = saved.levelIndex;
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("LevelManager: the player record cannot be saved: ") + e.what());
        return false;
    }
}

}  // namespace turnery
