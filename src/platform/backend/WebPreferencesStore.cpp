// PreferencesStore for the browser build, in place of PreferencesStore.cpp: the browser has
// no SQLite, so the data folder's store is a WebPreferences in "preferences.json" (the data
// folder is on IndexedDB there), opened on first use and again whenever the folder changed.
// Install() and Close() behave as on the desktop.
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "platform/PersistentData.h"
#include "platform/PreferencesStore.h"
#include "platform/backend/WebPreferences.h"

namespace turnery {

namespace {

struct SharedState {
    std::unique_ptr<Preferences> installed;
    std::unique_ptr<WebPreferences> file;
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
        file = PersistentData::Folder() / WebPreferences::kFileName;
    } catch (const std::runtime_error& e) {
        throw Preferences::Error(std::string("no preferences store: ") + e.what());
    }
    if (!state.file || state.file->File() != file) {
        state.file.reset();
        state.file = std::make_unique<WebPreferences>(file);
    }
    return *state.file;
}

void PreferencesStore::Install(std::unique_ptr<Preferences> store) {
    State().installed = std::move(store);
}

void PreferencesStore::Close() { State().file.reset(); }

}  // namespace turnery
