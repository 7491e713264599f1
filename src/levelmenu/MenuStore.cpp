/*
 * Keeps one process-wide pointer to a preferences store, which Install replaces and Get
 * dereferences.
 */
#include "levelmenu/MenuStore.h"

#include <stdexcept>

namespace turnery {

namespace {
// Returns the pointer by reference so that Install can assign through it.
Preferences*& Installed() {
    static Preferences* store = nullptr;
    return store;
}
}  // namespace

Preferences& MenuStore::Get() {
    if (Preferences* store = Installed()) return *store;
    throw std::logic_error("MenuStore: no preferences store is installed");
}

void MenuStore::Install(Preferences* store) { Installed() = store; }

}  // namespace turnery
