#pragma once
// RetryingPreferences: a preferences store that outlasts a disk that will not write. It opens
// its backing store through a function and passes reads and writes on; a write the backing
// store refuses (a read-only folder, a full disk, a store that cannot be opened) is kept in
// memory, answers later reads, and goes to the disk with the next write that succeeds, all
// kept writes in one batch. Unsaved() says whether any are waiting.
//
//   RetryingPreferences store([&] { return std::make_unique<SqlitePreferences>(file); },
//                             [&] { return SqlitePreferences::ReadValues(file); });
//   store.SetInt("Lvl3_stars", 2);     // never throws; on a full disk kept in memory
//   store.Unsaved();                   // true until a later write reaches the disk
//
// Set*, DeleteKey and reads never throw: the game plays on with what it read. Apply throws
// Error when its batch did not reach the disk (it stays kept all the same), so that a caller
// who must know, such as a commit of progress, learns it. When the backing store cannot be
// opened at all, `snapshot` supplies what could be read of it, which reads then answer.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/storage/Preferences.h"

namespace turnery {

class RetryingPreferences final : public Preferences {
  public:
    using Values = std::map<std::string, Write::Value, std::less<>>;
    using Opener = std::function<std::unique_ptr<Preferences>()>;
    using Snapshot = std::function<Values()>;

    /// Opens the backing store with `open` (retried at every write until it succeeds); when
    /// it fails, reads answer from `snapshot`'s values.
    RetryingPreferences(Opener open, Snapshot snapshot);

    /// True while writes are kept in memory that the disk has not taken, or no backing store
    /// could be opened.
    bool Unsaved() const { return !kept_.empty() || !backing_; }

    bool HasKey(std::string_view key) const override;
    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    /// Keeps the batch and writes every kept write in one batch; throws Error when the disk
    /// did not take it.
    void Apply(const std::vector<Write>& writes) override;

  private:
    /// The kept or snapshot value under the key; none when neither has the key. `found`
    /// tells whether one of them answered (a kept deletion answers with none).
    const Write::Value* Local(std::string_view key, bool& found) const;
    template <typename T>
    std::optional<T> Get(std::string_view key) const;
    /// Opens the backing store if needed and writes every kept write; false (logged once per
    /// run of failures) when that did not succeed.
    bool Flush();
    void Keep(std::string key, Write::Value value);

    Opener open_;
    Snapshot snapshot_;
    std::unique_ptr<Preferences> backing_;
    /// What could be read when the backing store could not be opened.
    Values read_;
    Values kept_;
    std::string lastFailure_;
};

}  // namespace turnery
