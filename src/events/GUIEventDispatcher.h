#pragma once
// GUIEventDispatcher: the one channel through which the play flow tells the interface what
// happens in a level.
//
//   auto& d = GUIEventDispatcher::Instance();
//   d.RegisterEvent(GUIEventID::UpdateMoney, GUIEventCallback::Bind<&Panel::OnMoney>(this));
//   d.NotifyEvent(GUIEventID::UpdateMoney, 1250);      // every listener has run on return
//   d.ClearEvent();                                     // the interface leaves with its scene
//
// One dispatcher exists for the whole program, made on first use; its registrations survive
// scene loads until ClearEvent. Callbacks run synchronously in registration order; a callback
// registered twice runs twice. A notification calls the list as it stood when the
// notification began: registrations, removals and clears made by the callbacks take effect
// from the next notification. An exception from a callback skips the rest of the list and
// goes on to the sender. The dispatcher does not track its listeners' lifetimes: a listener
// must be gone from it before the listener is destroyed. Main thread only.

#include <map>
#include <vector>

#include "events/GUIEventCallback.h"
#include "events/GUIEventID.h"
#include "events/GUIEventPayload.h"

namespace turnery {

class GUIEventDispatcher {
  public:
    /// The program's dispatcher, made on first use and never replaced.
    static GUIEventDispatcher& Instance();

    /// Appends `callback` to the list of `eventId`. Registering the empty callback creates the
    /// list but adds nothing to it.
    void RegisterEvent(GUIEventID eventId, const GUIEventCallback& callback);
    /// Takes the last registration equal to `callback` out of the list of `eventId`; removes
    /// the list when it becomes empty. Nothing happens when there is no such registration.
    void RemoveEvent(GUIEventID eventId, const GUIEventCallback& callback);
    /// Calls the callbacks of `eventId` with `param`, in registration order, before returning.
    void NotifyEvent(GUIEventID eventId, const GUIEventPayload& param = {});
    /// Removes every registration of every event.
    void ClearEvent();

    /// Number of registrations for `eventId` (0 when it has no list).
    std::size_t CallbackCount(GUIEventID eventId) const;
    /// True when `eventId` has a list, possibly empty after registering the empty callback.
    bool HasEntry(GUIEventID eventId) const { return allCallbacks.contains(eventId); }

  private:
    GUIEventDispatcher() = default;

    std::map<GUIEventID, std::vector<GUIEventCallback>> allCallbacks;
};

}  // namespace turnery
