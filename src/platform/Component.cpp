/*
 * Forwards to the owning object and its engine, so owner_, null after construction, must be set
 * before the transform, engine or routines are used.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace turnery {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
bool Component::IsActive() const { return !failed_ && owner_->IsActive(); }
void Component::StartRoutine(Routine routine) { engine().StartRoutine(*this, std::move(routine)); }
void Component::StopAllRoutines() { engine().StopRoutines(*this); }

}  // namespace turnery
