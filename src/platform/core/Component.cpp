/*
 * Passes a component's requests on to its owning object and that object's engine, which do the
 * actual hook and routine work.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace turnery {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
bool Component::IsActive() const { return !failed_ && owner_->IsActive(); }
void Component::StartRoutine(Routine routine) { engine().StartRoutine(*this, std::move(routine)); }
void Component::StartRoutine(Routine routine, std::shared_ptr<const void> keepAlive) {
    engine().StartRoutine(*this, std::move(routine), std::move(keepAlive));
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabledSelf_) return;
    enabledSelf_ = enabled;
    if (!created_) return;  // the switch is read when the object first becomes active
    if (enabled) {
        // created_ is already set, so this skips OnCreate and delivers OnEnable only if the object
        // is active.
        engine().CallCreateAndEnable(*this);
    } else {
        // Not CallDisable, which would also end the routines.
        engine().DeliverDisable(*this);
    }
}
void Component::StopAllRoutines() { engine().StopRoutines(*this); }

}  // namespace turnery
