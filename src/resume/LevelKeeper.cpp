/*
 * Captures a level in progress from the live scene objects and later rebuilds it in a newly loaded
 * play scene. KeepNow saves what Take returns, or discards the stored snapshot when Take returns
 * none. In the other direction, GoOnWith parks a snapshot in Pending, because the scene change
 * separates it from the component that needs it, and AfterPlaySceneBuilt moves it into a
 * LevelResumer. That component works as a small state machine driven by OnFrame, since the
 * workpiece, the play state and the painter become ready on different frames.
 */
#include "resume/LevelKeeper.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "carving/TurningController.h"
#include "progress/LevelData.h"
#include "painting/Painter.h"
#include "painting/PaintingController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PersistentData.h"
#include "platform/render/RenderTexture.h"
#include "play/EvaluatingState.h"
#include "play/PlaySystem.h"
#include "progress/LevelManager.h"

namespace turnery {

namespace {

/// The snapshot GoOnWith hands to the play scene it loads.
std::optional<LevelSnapshot>& Pending() {
    // Filled by GoOnWith and emptied by AfterPlaySceneBuilt, so one request restores one scene.
    static std::optional<LevelSnapshot> pending;
    return pending;
}

/// A blank's profile: the four corners the turning controller starts from.
constexpr std::size_t kBlankPoints = 4;

}  // namespace

// Reads the state first, then the workpiece, then the level number, and gives up with no snapshot
// as soon as a needed part is absent.
std::optional<LevelSnapshot> LevelKeeper::Take(const Engine& engine) {
    const PlaySystem* play = engine.FindObjectOfType<PlaySystem>();
    const PlayState* state = play != nullptr ? play->GetState() : nullptr;
    if (state == nullptr) return std::nullopt;
    LevelSnapshot snapshot;
    snapshot.state = std::string(state->Name());
    if (!LevelSnapshot::IsResumableState(snapshot.state)) return std::nullopt;
    const GameObject* target = play->targetGo.Get();
    const auto* controller = target ? target->GetComponent<TurningController>() : nullptr;
    const auto* paint = target ? target->GetComponent<PaintingController>() : nullptr;
    const auto* levels = engine.FindObjectOfType<LevelManager>();
    if (!controller || !controller->polygon || !paint || !levels || !levels->PlayerData()) {
        return std::nullopt;
    }
    snapshot.level = levels->PlayerData()->levelIndex;
    snapshot.profile = *controller->polygon;
    // A profile of 4 points is still the blank and gives no snapshot; one of 5 is kept. A carving
    // snapshot carries no paint, while every other resumable state needs the texture's pixels.
    if (snapshot.state == LevelSnapshot::kCarving) {
        // Nothing cut yet: nothing to go on with.
        if (snapshot.profile.size() <= kBlankPoints) return std::nullopt;
    } else {
        if (!paint->mainTexture) return std::nullopt;
        snapshot.paint = paint->mainTexture->ReadPixels();
    }
    return snapshot;
}

void LevelKeeper::KeepNow(const Engine& engine) {
    // Only a play scene has a level to keep or to forget.
    if (engine.FindObjectOfType<PlaySystem>() == nullptr) return;
    // Finding the folder and taking the snapshot are inside the try as well, so their exceptions
    // are logged like those of a failed save.
    try {
        const std::filesystem::path folder = PersistentData::Folder();
        if (std::optional<LevelSnapshot> snapshot = Take(engine)) {
            snapshot->Save(folder);
            Log::Info("The level in progress is kept (level " + std::to_string(snapshot->level) +
                      ", " + snapshot->state + ")");
        } else {
            LevelSnapshot::Discard(folder);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("The level in progress could not be kept: ") + e.what());
    }
}

void LevelKeeper::GoOnWith(Engine& engine, LevelSnapshot snapshot) {
    // The level number is read before the snapshot is moved from, and both it and Pending are set
    // before the scene load that relies on them.
    LevelData::setCurrentLevelNum(snapshot.level);
    Pending() = std::move(snapshot);
    engine.LoadScene(PlaySystem::kPlayScene);
}

void LevelKeeper::AfterPlaySceneBuilt(Engine& engine) {
    engine.CreateObject(LevelDoneWatch::kObjectName).AddComponent<LevelDoneWatch>();
    if (!Pending()) return;
    auto& resumer = engine.CreateObject(LevelResumer::kObjectName).AddComponent<LevelResumer>();
    resumer.snapshot = std::move(*Pending());
    // Moving the value out leaves the optional engaged, so without the reset the next play scene
    // would also get a resumer, holding a moved-from snapshot.
    Pending().reset();
}

void LevelDoneWatch::OnFrame() {
    if (discarded_) return;
    const auto* play = engine().FindObjectOfType<PlaySystem>();
    // The cast of a null state is null too, so a scene whose play has not begun counts as not yet
    // judged.
    if (play == nullptr || dynamic_cast<const EvaluatingState*>(play->GetState()) == nullptr) {
        return;
    }
    // Set before the discard, so each watch attempts it only once.
    discarded_ = true;
    LevelSnapshot::Discard(PersistentData::Folder());
}

void LevelResumer::OnFrame() {
    auto* play = engine().FindObjectOfType<PlaySystem>();
    GameObject* target = play != nullptr ? play->targetGo.Get() : nullptr;
    if (target == nullptr || play->GetState() == nullptr) return;  // the level has not begun
    // Done matches neither step below, so a further frame before the object is gone would change
    // nothing.
    auto finish = [&] {
        step_ = Step::Done;
        engine().Destroy(gameObject());
    };
    try {
        if (step_ == Step::Profile) {
            auto* controller = target->GetComponent<TurningController>();
            if (controller == nullptr) throw std::logic_error("the workpiece cannot be carved");
            // The kept profile has to be in place before the edge and shape calls, which take no
            // arguments.
            controller->polygon = snapshot.profile;
            controller->ExtractEdge();
            controller->PostShapeChange();
            play->MarkPieceCut();
            // A carving snapshot is complete here; a painted one needs the state change below and
            // then later frames.
            if (snapshot.state == LevelSnapshot::kCarving) return finish();
            play->CreateOrChangeToNextState();  // to colour painting, as the next button
            step_ = Step::WaitForPainting;
            return;
        }
        if (step_ == Step::WaitForPainting) {
            // The piece's transition is over when the brush is handed the piece.
            GameObject* painterObject = play->painterGo.Get();
            auto* painter = painterObject ? painterObject->GetComponent<Painter>() : nullptr;
            if (painter == nullptr || !painter->IsEnabled()) return;
            auto* paint = target->GetComponent<PaintingController>();
            // Without stored pixels the piece keeps its present texture, and the restore still
            // runs to its end.
            if (paint != nullptr && snapshot.paint) {
                auto texture =
                    std::make_unique<RenderTexture>(snapshot.paint->width, snapshot.paint->height);
                texture->Upload(*snapshot.paint);
                paint->SetTexture(std::move(texture));
            }
            // A decal level advances twice in all, once after the profile and once here, after its
            // paint is back; a colour level advances only the first time.
            if (snapshot.state == LevelSnapshot::kDecalPainting) play->CreateOrChangeToNextState();
            return finish();
        }
    } catch (const std::exception& e) {
        // Finishing after an error keeps the same failure from repeating every frame; whatever was
        // already put back stays.
        Log::Error(std::string("The kept level could not be put back: ") + e.what());
        finish();
    }
}

}  // namespace turnery
