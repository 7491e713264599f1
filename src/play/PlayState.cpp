/*
 * Hands routines over with shared ownership, so a state must live in a shared_ptr.
 */
#include "play/PlayState.h"

#include "play/PlaySystem.h"

namespace turnery {

void PlayState::StartRoutine(Routine routine) {
    system.StartRoutine(std::move(routine), shared_from_this());
}

}  // namespace turnery
