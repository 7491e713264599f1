#include "game/PlayScene.h"

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

#include "carving/TurningController.h"
#include "events/GUIEventDispatcher.h"
#include "game/ChiselTemplates.h"
#include "game/DetachedPieceTemplate.h"
#include "game/DragHint.h"
#include "game/GrainSpin.h"
#include "game/LatheStocks.h"
#include "game/Lumberjack.h"
#include "game/PaintingSetup.h"
#include "game/TargetOutline.h"
#include "game/WoodOnLathe.h"
#include "geometry/TurningMeshProjectionBuilder.h"
#include "interface/EvaluatingPanel.h"
#include "interface/SaveNotice.h"
#include "painting/Painter.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "play/AnimationControllerProxy.h"
#include "play/ChiselTable.h"
#include "play/EvaluatingState.h"
#include "play/LevelStartValueCache.h"
#include "play/PlaySystem.h"
#include "play/Reklam.h"
#include "play/TurningState.h"
#include "progress/LevelManager.h"
#include "shop/PlayerKit.h"
#include "shop/WoodLook.h"
#include "showroom/PieceKeeper.h"
#include "sound/GameSounds.h"

namespace turnery {

namespace {

/// A flat silhouette object drawn in one translucent colour; its mesh comes later.
GameObject& MakePatternSilhouette(Engine& engine, const char* name, const Color& color) {
    GameObject& object = engine.CreateObject(name, false);
    object.AddComponent<MeshFilter>();
    object.AddComponent<MeshRenderer>().sharedMaterial = ChiselTemplates::SilhouetteMaterial(color);
    return object;
}

/// Confetti over the piece when evaluation begins.
ParticleEffect& MakeConfetti(Engine& engine, const Vector3& above) {
    GameObject& object = engine.CreateObject("EvaluationConfetti");
    object.transform().SetPosition(above);
    auto& confetti = object.AddComponent<ParticleEffect>();
    confetti.emissionRate = 60.0f;
    confetti.lifetime = 1.4f;
    confetti.startSpeed = 45.0f;
    confetti.spreadDegrees = 70.0f;
    confetti.gravity = Vector3(0.0f, -60.0f, 0.0f);
    confetti.size = 1.2f;
    confetti.color = Color(1.0f, 0.84f, 0.3f, 1.0f);
    confetti.maxParticles = 200;
    return confetti;
}

/// An outline of the current pattern under `parent`, at `place` and `scale` in the world,
/// `width` wide in world units.
void AddOutline(Engine& engine, GameObject& parent, const char* name, const Vector3& place,
                float scale, float width, float rim, TurningController* carved = nullptr) {
    // (The parent's place and scale as built: a child keeps its local placement after.)
    GameObject& line = engine.CreateObject(name);
    line.transform().SetParent(&parent.transform(), /*keepWorld=*/false);
    const Transform& frame = parent.transform();
    const Vector3 parentScale = frame.LocalScale();
    line.transform().SetLocalPosition((place - frame.Position()) / parentScale);
    line.transform().SetLocalScale(Vector3(scale) / parentScale);
    line.AddComponent<MeshFilter>();
    line.AddComponent<MeshRenderer>().sharedMaterial = TargetOutline::MakeMaterial(rim);
    line.AddConfiguredComponent<TargetOutline>([&](TargetOutline& o) {
        o.width = width / scale;
        o.carved = carved;
    });
}

/// The target's outlines while carving: one at full size over the spinning piece, the line to
/// carve to, and one over the small picture of the carved silhouette. Children of the target
/// silhouette, so they show exactly while it does.
void AddTargetOutlines(Engine& engine, GameObject& target, const Vector3& piece,
                       TurningController& carved) {
    AddOutline(engine, target, PlayScene::kTargetOutlineName, piece, 1.0f,
               PlayScene::kTargetOutlineWidth, 0.38f, &carved);
    const Transform& small = target.transform();
    // A little nearer the camera than the fills, so it is drawn after them.
    AddOutline(engine, target, PlayScene::kSmallTargetOutlineName,
               small.Position() + Vector3(0.0f, 0.0f, -0.5f), small.LocalScale().x, 1.5f, 0.4f,
               &carved);
}

GameObject& MakeMarker(Engine& engine, const char* name, const Vector3& position) {
    GameObject& marker = engine.CreateObject(name);
    marker.transform().SetPosition(position);
    return marker;
}

/// On a screen narrower than 9:16 the lathe's view widens its field of view so that it
/// shows the same width as on 9:16: the piece and the target beside it stay whole on tall
/// phones, with more room above and below.
void WidenForNarrowScreens(const Engine& engine, Camera& camera) {
    const Input& input = engine.GetInput();
    if (input.ScreenWidth() <= 0 || input.ScreenHeight() <= 0) return;
    const float aspect =
        static_cast<float>(input.ScreenWidth()) / static_cast<float>(input.ScreenHeight());
    constexpr float kDesignAspect = 9.0f / 16.0f;
    if (aspect >= kDesignAspect) return;
    const float halfTan =
        std::tan(glm::radians(0.5f * camera.fieldOfView)) * kDesignAspect / aspect;
    camera.fieldOfView = glm::degrees(2.0f * std::atan(halfTan));
}

}  // namespace

PlayScene::Readings PlayScene::Read(const Engine& engine) {
    Readings readings;
    const PlaySystem* play = engine.FindObjectOfType<PlaySystem>();
    const PlayState* state = play != nullptr ? play->GetState() : nullptr;
    if (state != nullptr) readings.state = std::string(state->Name());
    const auto* evaluating = dynamic_cast<const EvaluatingState*>(state);
    if (evaluating != nullptr) {
        readings.accuracy = evaluating->Accuracy();
        if (evaluating->Judged()) readings.passed = evaluating->PlayerPassed();
    }
    if (const auto* panel = engine.FindObjectOfType<EvaluatingPanel>();
        panel != nullptr && panel->rewardMoneyText) {
        readings.verdict = panel->rewardMoneyText->text;
    }
    if (const auto* levels = engine.FindObjectOfType<LevelManager>();
        levels != nullptr && levels->PlayerData() != nullptr) {
        const PlayerData& record = *levels->PlayerData();
        // A pass moves the record on by exactly one level; the level played is the one before.
        readings.level = record.levelIndex - (readings.passed.value_or(false) ? 1 : 0);
        readings.money = record.moneyScore;
    }
    if (const auto* wood = engine.FindObjectOfType<WoodOnLathe>()) readings.wood = wood->species;
    return readings;
}

PlayScene::Parts PlayScene::Build(Engine& engine) {
    Parts parts;
    // The wood and the bought tools the player takes to the lathe.
    const PlayerKit kit = PlayerKit::Current();
    LatheScene::Settings lathe;
    lathe.spin = false;  // the play states turn the piece
    parts.lathe = LatheScene::Build(engine, lathe);
    if (auto* renderer = parts.lathe.workpiece->GetComponent<MeshRenderer>();
        renderer != nullptr && renderer->sharedMaterial) {
        WoodLook::Apply(*renderer->sharedMaterial, kit.wood);
    }
    parts.lathe.workpiece->AddConfiguredComponent<WoodOnLathe>(
        [&](WoodOnLathe& w) { w.species = kit.wood.id; });
    DetachedPieceTemplate::RegisterFalling(engine);  // cut-off rings drop out of the picture
    GameObject& workpiece = *parts.lathe.workpiece;
    LatheStocks::Build(engine, workpiece);
    workpiece.AddComponent<GrainSpin>();  // the grain rolls visibly at carving's 1200°/s
    WidenForNarrowScreens(engine, *parts.lathe.camera);
    TurningController& controller = *parts.lathe.controller;

    parts.painter = &PaintingSetup::AddPaint(engine, parts.lathe);
    workpiece.AddConfiguredComponent<Animator>([](Animator& animator) {
        animator.SetController(AnimatorController::Load(kWorkpieceAnimator));
    });
    workpiece.AddComponent<AnimationControllerProxy>();

    ChiselTemplates::RegisterAll(engine, {kit.wood.ContactSpeedScale(), kit.wood.chips});
    // The lathe's sound follows the wood: a harder one scrapes higher.
    if (auto* sounds = engine.FindObjectOfType<GameSounds>()) {
        sounds->SetWoodHardness(kit.wood.hardness);
    }
    // The carved silhouette in the wood's colour, flat.
    ChiselTemplates::SilhouetteSettings silhouette;
    silhouette.color = glm::mix(kit.wood.earlyWood, kit.wood.lateWood, 0.23f);
    silhouette.color.a = 1.0f;
    TurningMeshProjectionBuilder& carved =
        ChiselTemplates::CreateSilhouette(engine, controller, silhouette);
    // The target goes over the carved silhouette, a little nearer the camera, at its scale.
    GameObject& target = MakePatternSilhouette(engine, kPatternWhileCarvingName, kTargetColor);
    target.transform().SetPosition(carved.transform().Position() + Vector3(0.0f, 0.0f, -0.5f));
    target.transform().SetLocalScale(Vector3(silhouette.scale));
    parts.patternWhileCarving = &target;
    AddTargetOutlines(engine, target, workpiece.transform().Position(), controller);
    parts.patternBeside = &MakePatternSilhouette(engine, kPatternBesideName, kBesideColor);
    // Its rim: the evaluation places and scales the silhouette like the piece, so the outline
    // rides on it at its own place.
    AddOutline(engine, *parts.patternBeside, kBesideOutlineName, Vector3(0.0f), 1.0f, 2.0f, 0.5f);

    ParticleEffect& confetti =
        MakeConfetti(engine, workpiece.transform().Position() +
                                 Vector3(0.0f, LatheScene::kWorkpieceHeight * 1.2f, 0.0f));
    GameObject& lumberjack = Lumberjack::Build(engine);
    GameObject& targetSpawn = MakeMarker(engine, "TargetSpawn", workpiece.transform().Position());
    GameObject& chiselSpawn = MakeMarker(engine, "ChiselSpawn", ChiselTemplates::SpawnPosition());

    engine.CreateObject("LevelManager").AddComponent<LevelManager>();
    // Before the play system: the interface must hear the first level's start.
    parts.ui = PlayInterface::Build(engine, lumberjack, &controller,
                                     {kit.chisels, kit.colours, kit.decals});
    // Under the piece and the target at evaluation, clear of both at their half scale and of
    // the panel above them.
    PlayInterface::LabelEvaluation(parts.ui, engine, workpiece, *parts.patternBeside,
                                   *parts.lathe.camera, -0.8f * LatheScene::kWorkpieceHeight);
    parts.hint = &DragHint::Build(engine, *parts.ui.canvas);  // over the interface
    SaveNotice::Build(engine, *parts.ui.canvas);
    workpiece.AddComponent<PieceKeeper>();  // every judged piece goes to the showroom

    GameObject& system = engine.CreateObject(kPlaySystemName);
    auto& start = system.AddConfiguredComponent<LevelStartValueCache>([&](LevelStartValueCache& c) {
        c.targetSpawnTransform = &targetSpawn.transform();
        c.chiselSpawnTransform = &chiselSpawn.transform();
        c.painterTexture = parts.painter->brushTexture;
    });
    auto& advertising = system.AddComponent<reklam>();
    parts.playSystem = &system.AddConfiguredComponent<PlaySystem>([&](PlaySystem& play) {
        play.startValueCache = &start;
        play.patternProjGo_1 = &target;
        play.patternProjGo_2 = parts.patternBeside;
        play.targetProjGo = &carved.gameObject();
        play.targetGo = &workpiece;
        play.painterGo = &parts.painter->gameObject();
        play.particle = &confetti;
        play.Lumberjack = &lumberjack;
        play.reklam = &advertising;
    });
    return parts;
}

}  // namespace turnery
