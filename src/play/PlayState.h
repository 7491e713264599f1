#pragma once
// PlayState: one phase of a level (carving, colour painting, decal painting, evaluation).
//
// The play system creates each state, holds it as its current state and calls Enter, Update
// once per frame, and Exit. A replaced state is dropped at once; a routine it started with
// StartRoutine keeps it alive until the routine ends (or the play system's object goes), so
// the routine never reaches a freed state.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace turnery {

class PlaySystem;

class PlayState : public std::enable_shared_from_this<PlayState> {
  public:
    /// `system` runs the state's routines and outlives the state's use by the level.
    explicit PlayState(PlaySystem& system) : system(system) {}
    virtual ~PlayState() = default;
    PlayState(const PlayState&) = delete;
    PlayState& operator=(const PlayState&) = delete;

    /// Once, when the state becomes current, after the previous state's Exit.
    virtual void Enter() = 0;
    /// Once, when the state stops being current, before the next state's Enter.
    virtual void Exit() = 0;
    /// Once per frame while the state is current.
    virtual void Update() = 0;
    /// Returns the state's work to how it was when the state was entered.
    virtual void Reset() = 0;

    /// The state's class name, for logs and the command line's summary.
    virtual std::string_view Name() const = 0;

  protected:
    /// Runs a routine on the play system that holds this state until the routine's end.
    void StartRoutine(Routine routine);

    /// The target of a field the play system wires; throws std::logic_error naming the state
    /// and the field when it is unset or its object is gone.
    template <typename T>
    T& Required(const Ref<T>& ref, const char* field) const {
        T* target = ref.Get();
        if (target == nullptr) {
            throw std::logic_error(std::string(Name()) + ": " + field + " is not assigned");
        }
        return *target;
    }

    /// The play system that created the state.
    PlaySystem& system;
};

}  // namespace turnery
