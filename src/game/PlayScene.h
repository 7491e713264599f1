#pragma once
// PlayScene: the scene a level is played in.
//
//   engine.RegisterScene(GameScenes::kPlay, "Play", [](Engine& e) { PlayScene::Build(e); });
//
// On top of the lathe (LatheScene: camera, light, the workpiece with its profile and mesh)
// it adds what the play flow drives:
//   - the workpiece's paint and animator ("Animations/Workpiece": the transition clips) with
//     the AnimationControllerProxy the states play them through;
//   - the lathe's headstock and tailstock (LatheStocks) about the piece;
//   - the painter object, the carved silhouette and the two target-pattern silhouettes (one
//     over the carved one while carving, one beside the piece at evaluation); while carving
//     the target's outline (TargetOutline) also lies over the spinning piece at full size;
//   - the chisel templates (no chisel yet: the chisel buttons pick one when carving begins),
//     slowed in contact by the equipped wood's hardness, which also tunes the game's sound
//     (GameSounds, when installed): a harder wood scrapes higher;
//   - the evaluation's confetti, the Lumberjack and the advertising stand-in;
//   - the interface (PlayInterface: canvas, tool buttons, state buttons, evaluation panel,
//     money, background), and over it the first level's animated hand (DragHint);
//   - the level manager, and the play system with its level-start values, which starts a level
//     before its first frame.

#include <optional>
#include <string>

#include "game/LatheScene.h"
#include "game/PlayInterface.h"
#include "platform/core/Engine.h"

namespace turnery {

class DragHint;
class Painter;
class PlaySystem;

class PlayScene {
  public:
    /// The objects the builder made. Pointers into the engine, valid until destroyed.
    struct Parts {
        /// The lathe's own parts: workpiece, its controller, camera, light.
        LatheScene::Parts lathe;
        /// The play system that runs the level.
        PlaySystem* playSystem = nullptr;
        /// The brush.
        Painter* painter = nullptr;
        /// The target pattern shown while carving and the one shown at evaluation.
        GameObject* patternWhileCarving = nullptr;
        GameObject* patternBeside = nullptr;
        /// The on-screen interface.
        PlayInterface::Parts ui;
        /// The first level's animated hand, over the interface.
        DragHint* hint = nullptr;
    };

    /// Fill of the target pattern over the carved silhouette: a faint white veil, with the
    /// target's outline (white with a dark rim) over it.
    static inline const Color kTargetColor{1.0f, 1.0f, 1.0f, 0.22f};
    /// Width of the target's outline over the piece, scene units.
    static constexpr float kTargetOutlineWidth = 2.6f;
    /// Names of the target's outlines: over the piece, and over the small carved silhouette.
    static constexpr const char* kTargetOutlineName = "TargetOutline";
    static constexpr const char* kSmallTargetOutlineName = "TargetOutlineSmall";
    static constexpr const char* kBesideOutlineName = "TargetOutlineBeside";
    /// Colour of the target pattern beside the finished piece: white at 70 %, with a dark rim.
    static inline const Color kBesideColor{0.97f, 0.95f, 0.9f, 0.7f};
    static constexpr const char* kPlaySystemName = "PlaySystem";
    static constexpr const char* kPatternWhileCarvingName = "PatternProjection_1";
    static constexpr const char* kPatternBesideName = "PatternProjection_2";
    /// Asset path of the workpiece's animator.
    static constexpr const char* kWorkpieceAnimator = "Animations/Workpiece";

    /// Where the level stands, for the command line's summary.
    struct Readings {
        /// Level being played; 0 without a record.
        int level = 0;
        /// Class name of the current play state; empty without one.
        std::string state;
        /// The measured accuracy, once evaluated.
        std::optional<float> accuracy;
        /// The judgement, once made.
        std::optional<bool> passed;
        /// The verdict the evaluation panel shows ("COMPLETE", "GOOD", "TRY AGAIN"); empty
        /// while it shows none.
        std::string verdict;
        /// The record's money total; 0 without a record.
        int money = 0;
        /// Id of the wood species on the lathe; empty without a workpiece.
        std::string wood;
    };

    /// Builds the scene into the engine's active scene. Throws std::runtime_error naming the
    /// file when a shader or the animator asset is missing or malformed.
    static Parts Build(Engine& engine);
    /// Reads the play system and the record of a built scene.
    static Readings Read(const Engine& engine);
};

}  // namespace turnery
