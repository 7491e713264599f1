/*
 * Turns drags on one screen rectangle into debug log lines. OnStart registers a handler for each
 * phase of a drag with the scene's event system, the handlers pass the event on to the matching
 * method, and OnDestroy removes the registration by the id kept from OnStart.
 */
#include "carving/SpeedRotator.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace turnery {

std::string SpeedRotator::FormatPosition(Vector2 position) {
    char text[64];
    // The output is cut to 63 characters and a terminator, so a huge coordinate shortens the text
    // instead of overrunning the buffer.
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(position.x),
                  static_cast<double>(position.y));
    return text;
}

void SpeedRotator::OnBeginDrag(const PointerEvent& event) {
    Log::Info("Begin " + FormatPosition(event.pressPosition));
}

void SpeedRotator::OnDrag(const PointerEvent& event) {
    Log::Info("Move " + FormatPosition(event.pressPosition));
}

void SpeedRotator::OnEndDrag(const PointerEvent& event) {
    Log::Info("End " + FormatPosition(event.pressPosition));
}

void SpeedRotator::OnStart() {
    EventSystem* events = engine().FindObjectOfType<EventSystem>();
    if (events == nullptr) return;
    events_ = events;
    // The handlers hold a handle, not `this`: they must not outlive the component.
    Ref<SpeedRotator> self(this);
    EventSystem::Handlers handlers;
    handlers.onBeginDrag = [self](const PointerEvent& e) {
        if (self) self->OnBeginDrag(e);
    };
    handlers.onDrag = [self](const PointerEvent& e) {
        if (self) self->OnDrag(e);
    };
    handlers.onEndDrag = [self](const PointerEvent& e) {
        if (self) self->OnEndDrag(e);
    };
    elementId_ = events->Register(rect, std::move(handlers));
}

void SpeedRotator::OnDestroy() {
    // events_ is empty when OnStart found no event system, and then there is no registration to
    // remove.
    if (events_) events_->Unregister(elementId_);
}

}  // namespace turnery
