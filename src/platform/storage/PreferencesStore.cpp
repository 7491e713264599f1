#include "platform/storage/PreferencesStore.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "platform/storage/PersistentData.h"
#include "platform/storage/RetryingPreferences.h"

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
    std::filesystem::path dataFolderFile;
    std::unique_ptr<RetryingPreferences> dataFolder;
};

/// What can be read of a store that cannot be opened for writing.
RetryingPreferences::Values ReadOnly(const std::filesystem::path& file) {
#ifdef __EMSCRIPTEN__
    (void)file;
    return {};  // the browser's file either opens or is not a store
#else
    return SqlitePreferences::ReadValues(file);
#endif
}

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
    if (!state.dataFolder || state.dataFolderFile != file) {
        // Close the old store before opening the new one, so that nothing of the old folder's
        // store answers for the new folder.
        state.dataFolder.reset();
        state.dataFolderFile = file;
        state.dataFolder = std::make_unique<RetryingPreferences>(
            [file] { return std::make_unique<DataFolderStore>(file); },
            [file] { return ReadOnly(file); });
    }
    return *state.dataFolder;
}

void PreferencesStore::Install(std::unique_ptr<Preferences> store) {
    State().installed = std::move(store);
}

void PreferencesStore::Close() { State().dataFolder.reset(); }

bool PreferencesStore::Unsaved() {
    const SharedState& state = State();
    return !state.installed && state.dataFolder && state.dataFolder->Unsaved();
}

}  // namespace turnery
