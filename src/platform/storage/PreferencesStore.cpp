#include "platform/storage/PreferencesStore.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "platform/storage/PersistentData.h"

#ifdef __EMSCRIPTEN__
// The browser has no SQLite: there the data folder (kept on IndexedDB) holds the preferences
// in a file of their own.
#include "platform/storage/WebPreferences.h"
#else
#include "platform/storage/SqlitePreferences.h"
#endif

namespace turnery {

namespace {

#ifdef __EMSCRIPTEN__
using DataFolderStore = WebPreferences;
constexpr const char* kDataFolderFile = WebPreferences::kFileName;
#else
using DataFolderStore = SqlitePreferences;
constexpr const char* kDataFolderFile = PreferencesStore::kFileName;
#endif

/// The process-wide store: the game has one preferences store, like a device.
struct SharedState {
    std::unique_ptr<Preferences> installed;
    std::unique_ptr<DataFolderStore> dataFolder;
};

SharedState& State() {
    static SharedState state;
    return state;
}

}  // namespace

Preferences& PreferencesStore::Shared() {
    SharedState& state = State();
    if (state.installed) return *state.installed;
    std::filesystem::path file;
    try {
        file = PersistentData::Folder() / kDataFolderFile;
    } catch (const std::runtime_error& e) {
        throw Preferences::Error(std::string("no preferences store: ") + e.what());
    }
    if (!state.dataFolder || state.dataFolder->File() != file) {
        // Close the old store before opening the new one, so that a failed open leaves none
        // rather than the old folder's.
        state.dataFolder.reset();
        state.dataFolder = std::make_unique<DataFolderStore>(file);
    }
    return *state.dataFolder;
}

void PreferencesStore::Install(std::unique_ptr<Preferences> store) {
    State().installed = std::move(store);
}

void PreferencesStore::Close() { State().dataFolder.reset(); }

}  // namespace turnery
