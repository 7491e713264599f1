#pragma once
// LevelManager: which level is played, and the player record that goes with it.
//
//   LevelManager& manager = LevelManager::Instance();   // found or created in the scene
//   manager.Load(true);                                 // at every level start
//   manager.PlayerData()->levelIndex                    // the record, changed in place on a pass
//
// Load reads the record from "player_data.txt" in the persistent data folder when that file
// exists, starts over at level 1 when the record's level is beyond maxLevelIndex (what a pass
// on the last level leaves) and publishes the level's pattern ("Patterns/<level>") as
// PatternShape::Current. A record that cannot be read (malformed, out of range, too large) is
// logged and moved aside, never overwritten: to "player_data.txt.corrupt", or when that name is
// taken to the first free one of "player_data.txt.corrupt.1", ".2", …; the game goes on from a
// new record. When it cannot be moved aside it stays in place and is not saved over. Before
// reading, Load removes "player_data.txt.tmp", which only a save killed before its rename
// leaves behind (the record itself is then still whole).
//
// A level chosen on the level menu ("currentLevelNum" in the menu's store, 1 … maxLevelIndex)
// is played instead of the record's level: the record then holds the chosen level while it is
// played, and the level the record had reached is kept aside. A save never writes a level
// below the one reached, so replaying an earlier level pays again without taking the player
// back.
//
// The manager does not save by itself: SavePlayerData writes the record (atomically) when the
// code that changes it asks, as the evaluation does right after a pass.
//
// At most one level manager is live: a second one destroys its own object at creation.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "progress/PlayerData.h"

namespace turnery {

class LevelManager : public Component {
  public:
    /// Number of the last level; after it the game starts over at level 1. Authored.
    int maxLevelIndex = 10;

    /// The registered live level manager; finds an active one in the loaded scenes or creates
    /// an object "LevelManager" with one when there is none. Needs a current engine.
    static LevelManager& Instance();

    /// Prepares the record and the level's pattern; see the header comment. Does nothing when
    /// no load is due and `forceLoading` is false.
    void Load(bool forceLoading);

    /// The current record, or none before the first load. Owned by this manager.
    turnery::PlayerData* PlayerData() { return playerData ? &*playerData : nullptr; }
    /// The current record, read only.
    const turnery::PlayerData* PlayerData() const { return playerData ? &*playerData : nullptr; }

    /// True while a load is due; true at creation.
    bool NeedToReload() const { return needToReload; }
    /// True makes the next Load(false) load again.
    void SetNeedToReload(bool value) { needToReload = value; }

    /// Writes the current record to its file, its level never below the level reached; a
    /// failure is logged and the game goes on. Returns true when the record was written.
    bool SavePlayerData();
    /// The level the record had reached when it was loaded (or last saved); 1 before a load.
    int ReachedLevel() const { return reachedLevel_; }

    /// Asset path of a level's pattern: "Patterns/" and the number in decimal.
    static std::string PatternPath(int levelIndex);
    /// Name of the record file in the persistent data folder.
    static constexpr const char* kFileName = "player_data.txt";
    /// How many bad records are kept aside at most; past that a bad record stays in place.
    static constexpr int kMaxSetAsideRecords = 1000;
    /// Where the n-th bad record goes (n from 0): `file` + ".corrupt", then ".corrupt.<n>".
    static std::filesystem::path SetAsidePath(const std::filesystem::path& file, int n);

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    /// Removes the temporary file of a save that was killed before its rename.
    void RemoveInterruptedSave();
    /// Reads the record file into playerData when it exists; sets a bad file aside.
    void ReadRecordFile();
    /// Moves the bad record `file` to the first free set-aside name; clears mayWriteRecord_
    /// when it has to stay where it is.
    void SetAsideBadRecord(const std::filesystem::path& file);
    /// The level chosen on the level menu, or 0 for none (or one out of range).
    int ChosenLevel() const;

    std::optional<turnery::PlayerData> playerData;
    bool needToReload = true;
    /// False when a bad record file could not be set aside: saving would destroy it.
    bool mayWriteRecord_ = true;
    /// The record's own level, which a save never goes below.
    int reachedLevel_ = 1;
};

}  // namespace turnery
