#pragma once
// PreferencesStore: the one preferences store the game reads and writes.
//
//   PreferencesStore::Shared().SetInt("Lvl3_stars", 2);
//   int stars = PreferencesStore::Shared().GetInt("Lvl3_stars").value_or(0);
//
// By default it is a SqlitePreferences in "prefs.sqlite" of the data folder
// (PersistentData::Folder()) — in the browser build a WebPreferences in "preferences.json" —
// opened on first use and opened again at the new place whenever
// the folder has changed since (TURNERY_DATA_DIR set to another folder). Install() puts
// another implementation in its place: a test's own store, or the browser's storage.
//
// Call Shared() for each use rather than keeping its reference: a later Shared() that reopens
// the store, Install() and Close() end the previous store. Used from the main thread.

#include <memory>

#include "platform/storage/Preferences.h"

namespace turnery {

class PreferencesStore {
  public:
    /// The SQLite store's file name inside the data folder.
    static constexpr const char* kFileName = "prefs.sqlite";

    /// The installed store, else the data folder's store (opened or reopened as
    /// needed). Throws Preferences::Error naming the folder or file when none can be opened.
    static Preferences& Shared();
    /// Makes `store` (owned from here on) the one Shared() returns; none returns to the data
    /// folder's store. Ends the store installed before.
    static void Install(std::unique_ptr<Preferences> store);
    /// Closes the data folder's store if open; the next Shared() opens it again.
    static void Close();
};

}  // namespace turnery
