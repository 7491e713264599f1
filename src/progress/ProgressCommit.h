#pragma once
// ProgressCommit: one change of the player's progress, made of a new player record (level,
// money) and writes to the preferences store (a level's tile, a purchase's item), committed
// so that after a crash or a kill at any moment both are old or both are new — at the latest
// once Recover has run on the next start.
//
//   // A pass: the record moves on and the level's tile is marked won, together.
//   PlayerData next = *manager.PlayerData();
//   next.levelIndex += 1;
//   next.moneyScore += reward;
//   ProgressCommit::Apply(next, LevelResult::PassWrites(passed, accuracy));
//
//   // A purchase: money down and the item owned, together.
//   next.moneyScore -= price;
//   ProgressCommit::Apply(next, {{"Shop_gouge_owned", 1}});
//
//   // At start-up, before the record or the store is read:
//   ProgressCommit::Recover();
//
// How: the store's writes go into the store in one transaction together with a note holding
// the new record's text (under kPendingKey). Then the record file is replaced atomically, and
// last the note is removed. A kill before the transaction commits leaves both old; a kill after
// it leaves the store new and the note in place, and Recover writes the note's record, which
// makes both new. The record file is written by this class alone while a note can exist, so a
// note never holds a record older than the file's.
//
// Uses PlayerData::FilePath() for the record and PreferencesStore::Shared() for the store.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/storage/Preferences.h"
#include "progress/PlayerData.h"

namespace turnery {

class ProgressCommit {
  public:
    /// A change that was not fully saved. `Stage()` says how far it got: with kNothingSaved
    /// both stores are as they were; with kStoreSaved the store and the note are new and the
    /// record file is old until a later Apply or Recover completes it.
    class Error : public std::runtime_error {
      public:
        enum class Stage { kNothingSaved, kStoreSaved };
        Error(Stage stage, const std::string& message)
            : std::runtime_error(message), stage_(stage) {}
        Stage GetStage() const { return stage_; }

      private:
        Stage stage_;
    };

    /// The points of a commit after each of its writes to the disk, in order.
    enum class Step {
        kStoreWritten,   ///< the store's writes and the note are committed
        kRecordWritten,  ///< the new record is durable in its temporary file, not yet renamed
        kRecordReplaced, ///< the record file holds the new record
        kNoteRemoved,    ///< the note is gone; the commit is complete
    };

    /// The store key of the note that holds the record of a commit under way.
    static constexpr const char* kPendingKey = "progress_pendingRecord";

    /// Commits `record` and `writes` together (see the header comment). Throws Error when a
    /// write fails; a failure to remove the note at the end is only logged, since both halves
    /// are new by then. The writes of earlier commits that saved nothing go first in the
    /// batch, so the next commit retries them (the record is always the newest one). Throws
    /// std::logic_error when the record has no file path.
    static void Apply(const PlayerData& record, const std::vector<Preferences::Write>& writes);

    /// Completes a commit that a crash interrupted: when the store holds a note, writes its
    /// record to the record file and removes the note. True when it completed one. A note
    /// that is not a record is logged and removed. Throws Error when the record cannot be
    /// written (the note stays for the next try); no store or no record path does nothing.
    static bool Recover();

    /// True while progress is not on the disk: the last Apply or Recover failed, and no later
    /// one has succeeded.
    static bool Unsaved();

    /// Runs `hook` after each step of every later commit (tests interrupt a commit there);
    /// an empty function removes it.
    static void SetStepHook(std::function<void(Step)> hook);
};

}  // namespace turnery
