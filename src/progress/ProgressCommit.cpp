#include "progress/ProgressCommit.h"

#include <optional>
#include <utility>

#include "platform/core/Log.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/PreferencesStore.h"

namespace turnery {

namespace {

std::function<void(ProgressCommit::Step)>& StepHook() {
    static std::function<void(ProgressCommit::Step)> hook;
    return hook;
}

/// What commits that saved nothing still owe the store, and whether the last one failed.
struct Owed {
    std::vector<Preferences::Write> writes;
    bool unsaved = false;
    std::optional<PlayerData> record;
    /// The record file `record` belongs to.
    std::filesystem::path file;
};

Owed& Owing() {
    static Owed owed;
    return owed;
}

void Reached(ProgressCommit::Step step) {
    if (StepHook()) StepHook()(step);
}

const std::filesystem::path& RecordFile() {
    const std::filesystem::path& file = PlayerData::FilePath();
    if (file.empty()) throw std::logic_error("ProgressCommit: the player record has no file path");
    return file;
}

/// Replaces the record file with `text`; throws Error at kStoreSaved naming the file.
void WriteRecord(const std::filesystem::path& file, const std::string& text) {
    try {
        PersistentData::WriteFileAtomically(
            file, text, [] { Reached(ProgressCommit::Step::kRecordWritten); });
    } catch (const std::runtime_error& e) {
        throw ProgressCommit::Error(ProgressCommit::Error::Stage::kStoreSaved, e.what());
    }
    Reached(ProgressCommit::Step::kRecordReplaced);
}

void RemoveNote(Preferences& store) {
    try {
        store.DeleteKey(ProgressCommit::kPendingKey);
    } catch (const Preferences::Error& e) {
        // Harmless: the note holds the record the file holds now, and Recover rewrites it.
        Log::Warning(std::string("ProgressCommit: the note of a complete commit stays: ") +
                     e.what());
        return;
    }
    Reached(ProgressCommit::Step::kNoteRemoved);
}

}  // namespace

void ProgressCommit::Apply(const PlayerData& record, const std::vector<Preferences::Write>& writes) {
    const std::filesystem::path& file = RecordFile();
    const std::string text = record.ToJsonText();
    Owed& owed = Owing();
    std::vector<Preferences::Write> batch = owed.writes;
    batch.insert(batch.end(), writes.begin(), writes.end());
    batch.push_back({kPendingKey, text});
    Preferences* store = nullptr;
    try {
        store = &PreferencesStore::Shared();
        store->Apply(batch);
    } catch (const Preferences::Error& e) {
        batch.pop_back();
        owed.writes = std::move(batch);
        owed.unsaved = true;
        owed.record = record;
        owed.file = file;
        throw Error(Error::Stage::kNothingSaved, e.what());
    }
    owed.writes.clear();
    owed.unsaved = true;
    owed.record = record;
    owed.file = file;
    if (PreferencesStore::Unsaved()) {
        // The store took the batch into memory only, to write it when it can: the record waits
        // for it, or the disk would hold a pass without its tile.
        throw Error(Error::Stage::kNothingSaved,
                    "the preferences store keeps the writes in memory until it can write");
    }
    Reached(Step::kStoreWritten);
    WriteRecord(file, text);
    owed.unsaved = false;
    owed.record.reset();
    RemoveNote(*store);
}

std::optional<PlayerData> ProgressCommit::UnsavedRecord() {
    const Owed& owed = Owing();
    if (owed.file != PlayerData::FilePath()) return std::nullopt;
    return owed.record;
}

bool ProgressCommit::Unsaved() {
    const Owed& owed = Owing();
    return (owed.unsaved && owed.file == PlayerData::FilePath()) || PreferencesStore::Unsaved();
}

bool ProgressCommit::Recover() {
    const std::filesystem::path& file = PlayerData::FilePath();
    if (file.empty()) return false;
    // While the store holds writes the disk has not taken, a note it answers may be one of
    // them: finishing that commit would put its record on disk without its tile.
    if (PreferencesStore::Unsaved()) return false;
    Preferences* store = nullptr;
    std::optional<std::string> note;
    try {
        store = &PreferencesStore::Shared();
        note = store->GetString(kPendingKey);
    } catch (const Preferences::Error& e) {
        Log::Warning(std::string("ProgressCommit: no store to recover from: ") + e.what());
        return false;
    }
    if (!note) return false;
    PlayerData record;
    try {
        record.FromJsonText(*note, kPendingKey);
    } catch (const PlayerData::Error& e) {
        Log::Error(std::string("ProgressCommit: the note of an interrupted commit is no record, "
                               "removed: ") +
                   e.what());
        RemoveNote(*store);
        return false;
    }
    Owing().unsaved = true;
    Owing().record = record;
    Owing().file = file;
    WriteRecord(file, record.ToJsonText());
    Owing().unsaved = false;
    Owing().record.reset();
    RemoveNote(*store);
    Log::Info("ProgressCommit: completed an interrupted commit of " + file.string());
    return true;
}

void ProgressCommit::SetStepHook(std::function<void(Step)> hook) { StepHook() = std::move(hook); }

}  // namespace turnery
