/*
 * Runs the carving phase around one chisel reference, chiselGo, which ReplaceChisel fills and Exit
 * destroys and clears. Enter prepares the silhouettes, including the one that evaluation shows
 * later, and both Enter and Exit send their event last, once the scene is in its new condition.
 */
#include "play/TurningState.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "carving/TurningChisel.h"
#include "carving/TurningController.h"
#include "events/GUIEventDispatcher.h"
#include "geometry/PatternShape.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshFilter.h"
#include "play/PlaySystem.h"

namespace turnery {

namespace {
/// Gives the current level's pattern silhouette to a pattern object's MeshFilter, if it has one.
void ShowPatternOn(GameObject* patternObject, const std::shared_ptr<Mesh>& mesh) {
    if (patternObject == nullptr) return;
    if (auto* filter = patternObject->GetComponent<MeshFilter>()) filter->sharedMesh = mesh;
}

// Skips an unset reference, so silhouettes are optional here, unlike the fields read through
// Required.
void SetActive(const ObjectRef& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void TurningState::Enter() {
    SetActive(targetProjGo, true);
    if (std::shared_ptr<const PatternShape> pattern = PatternShape::Current()) {
        // Both pattern objects share this one mesh, so a change to it would show on both. The
        // second object stays hidden for now; evaluation activates it without giving it a mesh of
        // its own.
        const std::shared_ptr<Mesh> mesh = PatternShape::BuildMeshFromShape(*pattern);
        ShowPatternOn(patternProjGo_1.Get(), mesh);
        ShowPatternOn(patternProjGo_2.Get(), mesh);
    }
    SetActive(patternProjGo_1, true);
    GUIEventDispatcher::Instance().NotifyEvent(GUIEventID::EnterTurning);
}

void TurningState::Exit() {
    if (GameObject* chisel = chiselGo.Get()) system.engine().Destroy(*chisel);
    chiselGo.Reset();
    SetActive(targetProjGo, false);
    SetActive(patternProjGo_1, false);
    SetActive(patternProjGo_2, false);
    GUIEventDispatcher::Instance().NotifyEvent(GUIEventID::ExitTurning);
}

void TurningState::Update() {
    const float dt = system.engine().Time().deltaTime;
    // At 1200°/s a frame of 0.01 s turns the workpiece by 12°.
    Required(targetTransform, "targetTransform").Rotate({dt * kSpinDegreesPerSecond, 0.0f, 0.0f});
}

// Needs a live chisel: before the first ReplaceChisel, Required throws and the profile is not
// reset.
void TurningState::Reset() {
    GameObject& chisel = Required(chiselGo, "chiselGo");
    chisel.GetComponent<TurningChisel>()->ChangePosition(
        Required(chiselSpawnTransform, "chiselSpawnTransform").Position());
    Required(targetGo, "targetGo").GetComponent<TurningController>()->ResetState();
}

void TurningState::ReplaceChisel(std::string_view templateName) {
    // A chisel destroyed this frame is already gone as far as the level is concerned.
    GameObject* live = chiselGo.Get();
    if (live != nullptr && live->IsDestroyPending()) live = nullptr;
    // Asking for the chisel already in use keeps it, along with its position.
    if (live != nullptr && live->Name() == templateName) return;

    Vector3 place = Required(chiselSpawnTransform, "chiselSpawnTransform").Position();
    // The old chisel's place overrides the spawn place, so a swap happens where the player was
    // cutting.
    if (live != nullptr) {
        place = live->transform().Position();
        system.engine().Destroy(*live);
    }
    GameObject& clone =
        system.engine().Instantiate(templateName, place, Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    // Stored before the component check, so Exit can still destroy a clone whose template proves
    // unusable.
    chiselGo = &clone;
    auto* chisel = clone.GetComponent<TurningChisel>();
    if (chisel == nullptr) {
        throw std::logic_error("chisel template \"" + std::string(templateName) +
                               "\" has no TurningChisel");
    }
    chisel->SetSubject(Required(targetGo, "targetGo").GetComponent<TurningController>());
}

}  // namespace turnery
