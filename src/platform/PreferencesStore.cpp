#include "platform/PreferencesStore.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "platform/PersistentData.h"
#include "platform/SqlitePreferences.h"

namespace turnery {

namespace {

/// The process-wide store: the game has one preferences store, like a device.
struct SharedState {
    std::unique_ptr<Preferences> installed;
    std::unique_ptr<SqlitePreferences> sqlite;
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
        file = PersistentData::Folder() / kFileName;
    } catch (const std::runtime_error& e) {
        throw Preferences::Error(std::string("no preferences store: ") + e.what());
    }
    if (!state.sqlite || state.sqlite->File() != file) {
        // Close the old store before opening the new one, so that a failed open leaves none
        // rather than the old folder's.
        state.sqlite.reset();
        state.sqlite = std::make_unique<SqlitePreferences>(file);
    }
    return *state.sqlite;
}

void PreferencesStore::Install(std::unique_ptr<Preferences> store) {
    State().installed = std::move(store);
}

void PreferencesStore::Close() { State().sqlite.reset(); }

}  // namespace turnery
