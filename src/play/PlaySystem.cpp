/*
 * Drives a level as a chain of state objects, with currentState recording where the level stands.
 * Starting the component finds no state and so begins the level; each later step picks the
 * successor from the current state's class, wires it with the authored references and passes it to
 * SetState. Each frame is forwarded to whichever state is current.
 */
#include "play/PlaySystem.h"

#include <stdexcept>
#include <string>

#include "carving/TurningController.h"
#include "events/GUIEventDispatcher.h"
#include "painting/Painter.h"
#include "painting/PaintingController.h"
#include "platform/core/Engine.h"
#include "platform/core/SingletonSlot.h"
#include "play/ColorPaintingState.h"
#include "play/DecalPaintingState.h"
#include "play/EvaluatingState.h"
#include "play/TurningState.h"
#include "progress/LevelManager.h"

namespace turnery {

namespace {
// The slot is built on first use, so it does not depend on the initialisation order of other
// globals.
SingletonSlot<PlaySystem>& Registered() {
    static SingletonSlot<PlaySystem> slot;
    return slot;
}

// Turns a missing component into a configuration error that names the object, so callers can bind
// the result to a reference without a null check.
template <typename T>
T& RequiredComponent(const GameObject& object, const char* what) {
    T* component = object.GetComponent<T>();
    if (component == nullptr) {
        throw std::logic_error("\"" + object.Name() + "\" has no " + what);
    }
    return *component;
}
}  // namespace

PlaySystem& PlaySystem::Instance() { return Registered().FindOrCreate("PlaySystem"); }

void PlaySystem::OnCreate() {
    if (!Registered().Claim(*this)) engine().Destroy(gameObject());
}

// Frees the registration and drops the state without calling its Exit.
void PlaySystem::OnDestroy() {
    Registered().Release(*this);
    // Routines went before this hook; the states they held are free to go now.
    currentState.reset();
}

void PlaySystem::OnStart() { CreateOrChangeToNextState(); }

void PlaySystem::OnFrame() {
    if (currentState) currentState->Update();
}

// The new state is already current when its Enter runs, so GetState called from there returns it.
// Assigning it releases the old state, which lives on only if something else, such as its routine,
// still holds it. Passing null just ends the current state.
void PlaySystem::SetState(std::shared_ptr<PlayState> state) {
    if (currentState) currentState->Exit();
    currentState = std::move(state);
    if (currentState) currentState->Enter();
}

GameObject& PlaySystem::Required(const ObjectRef& ref, const char* field) const {
    if (!ref) {
        throw std::logic_error("\"" + gameObject().Name() + "\": " + field + " is not assigned");
    }
    return *ref;
}

// Serves both painting states, which share these three field names. References are resolved before
// the caller reaches SetState, so a missing one throws while the previous state is still current.
template <typename State>
std::shared_ptr<State> PlaySystem::MakePaintingState() {
    auto state = std::make_shared<State>(*this);
    GameObject& target = Required(targetGo, "targetGo");
    state->target = &RequiredComponent<PaintingController>(target, "PaintingController");
    state->painter = &RequiredComponent<Painter>(Required(painterGo, "painterGo"), "Painter");
    state->targetTransform = &target.transform();
    return state;
}

// Tests the current state's class to find the next step: none starts the level, and a state of a
// class not listed here leaves everything as it is.
void PlaySystem::CreateOrChangeToNextState() {
    PlayState* current = currentState.get();
    if (current == nullptr) {
        StartLevel();
    } else if (dynamic_cast<TurningState*>(current) != nullptr) {
        SetState(MakePaintingState<ColorPaintingState>());
    } else if (dynamic_cast<ColorPaintingState*>(current) != nullptr) {
        SetState(MakePaintingState<DecalPaintingState>());
    } else if (dynamic_cast<DecalPaintingState*>(current) != nullptr) {
        auto state = std::make_shared<EvaluatingState>(*this);
        state->target = targetGo;
        state->patternProjectionGo = patternProjGo_2;
        // Checked before the change of state, so without a particle effect the decal painting
        // state stays current.
        if (!particle) throw std::logic_error("\"" + gameObject().Name() + "\": no particle");
        particle->Play();
        SetState(std::move(state));
        Required(Lumberjack, "Lumberjack").SetActive(true);
        if (!reklam) throw std::logic_error("\"" + gameObject().Name() + "\": no reklam");
        reklam->Reklam();
    } else if (dynamic_cast<EvaluatingState*>(current) != nullptr) {
        // Exited and cleared by hand because no state follows. With currentState empty, OnFrame
        // has nothing to update while the home scene is being loaded.
        currentState->Exit();
        currentState.reset();
        engine().LoadScene(kHomeScene);
    }
}

// Resolves its references and components first, so a configuration error throws before the record
// is loaded, listeners are told or the workpiece is touched.
void PlaySystem::StartLevel() {
    if (!startValueCache) {
        throw std::logic_error("\"" + gameObject().Name() + "\": startValueCache is not assigned");
    }
    const LevelStartValueCache& start = *startValueCache;
    if (!start.targetSpawnTransform || !start.chiselSpawnTransform) {
        throw std::logic_error("\"" + gameObject().Name() +
                               "\": the level-start values lack a spawn transform");
    }
    GameObject& target = Required(targetGo, "targetGo");
    auto& controller = RequiredComponent<TurningController>(target, "TurningController");
    auto& paint = RequiredComponent<PaintingController>(target, "PaintingController");
    auto& painter = RequiredComponent<Painter>(Required(painterGo, "painterGo"), "Painter");

    // Loading has to come before SetState below, because the carving state's Enter reads the
    // current pattern.
    LevelManager::Instance().Load(true);
    GUIEventDispatcher::Instance().NotifyEvent(GUIEventID::StartLevel);
    target.transform().SetPosition(start.targetSpawnTransform->Position());
    target.transform().SetRotation(start.targetSpawnTransform->Rotation());
    controller.ResetState();
    paint.ResetState();
    target.SetActive(true);
    painter.brushTexture = start.painterTexture;

    // The state gets its own copies of the references, and must have them before SetState, whose
    // Enter call already uses the silhouettes.
    auto state = std::make_shared<TurningState>(*this);
    state->targetTransform = &target.transform();
    state->targetGo = targetGo;
    state->chiselSpawnTransform = start.chiselSpawnTransform;
    state->targetProjGo = targetProjGo;
    state->patternProjGo_1 = patternProjGo_1;
    state->patternProjGo_2 = patternProjGo_2;
    SetState(std::move(state));
}

// Does not exit the current state itself; that state is dropped when this component is destroyed.
void PlaySystem::ResetState() { engine().LoadScene(kPlayScene); }

}  // namespace turnery
