#include "events/GUIEventDispatcher.h"

#include <algorithm>

namespace turnery {

GUIEventDispatcher& GUIEventDispatcher::Instance() {
    // Deliberately never destroyed: listeners may still remove themselves while static
    // objects are being torn down at exit.
    static GUIEventDispatcher* instance = new GUIEventDispatcher();
    return *instance;
}

void GUIEventDispatcher::RegisterEvent(GUIEventID eventId, const GUIEventCallback& callback) {
    std::vector<GUIEventCallback>& list = allCallbacks[eventId];
    if (callback) list.push_back(callback);
}

void GUIEventDispatcher::RemoveEvent(GUIEventID eventId, const GUIEventCallback& callback) {
    auto entry = allCallbacks.find(eventId);
    if (entry == allCallbacks.end()) return;
    std::vector<GUIEventCallback>& list = entry->second;
    auto last = std::find(list.rbegin(), list.rend(), callback);
    if (last != list.rend()) list.erase(std::next(last).base());
    if (list.empty()) allCallbacks.erase(entry);
}

void GUIEventDispatcher::NotifyEvent(GUIEventID eventId, const GUIEventPayload& param) {
    auto entry = allCallbacks.find(eventId);
    if (entry == allCallbacks.end() || entry->second.empty()) return;
    // A copy: callbacks may change the registrations (even clear this very list) while the
    // notification runs, and those changes count only from the next notification.
    const std::vector<GUIEventCallback> callbacks = entry->second;
    for (const GUIEventCallback& callback : callbacks) callback(param);
}

void GUIEventDispatcher::ClearEvent() { allCallbacks.clear(); }

std::size_t GUIEventDispatcher::CallbackCount(GUIEventID eventId) const {
    auto entry = allCallbacks.find(eventId);
    return entry == allCallbacks.end() ? 0 : entry->second.size();
}

}  // namespace turnery
