#pragma once
// LatheScene: builds the lathe with its workpiece, camera and light.
//
//   LatheScene::Build(engine);                    // into the active scene
//   GameScenes::Register(engine, {.play = [](Engine& e) { LatheScene::Build(e); }});
//   LatheScene::Readings r = LatheScene::Read(engine);   // cuts and profile size
//
// Game scale: the workpiece is a TurningController of width 90, height 30 and 50 segments
// around, at the world origin, so it spans x −45 … 45 with radius 30; the lathe axis is world
// x and the piece spins about it at 1200°/s. The radius is three times the accuracy score's
// threshold of 10 units, so a piece left uncut scores nothing while one carved to the pattern
// scores well. The camera sits on −z looking along +z (the drag
// control maps touches onto z = 0 through the camera's z) and frames the piece in the upper
// part of a portrait screen, leaving room below it for the chisel and the finger. The
// workpiece material is the procedural wood of assets/shaders/Workpiece.glsl with "_PaintTex"
// (a 1×1 transparent white texture until painting replaces it) laid over it.
//
// The chisel and the flat silhouette are added by Settings::addTools, which receives the
// built parts (ChiselTemplates builds them against the workpiece).

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace turnery {

class Camera;
class Light;
class TurningController;

class LatheScene {
  public:
    /// The objects the builder made, for the tools added after it.
    /// Pointers into the engine, which owns the objects; valid until they are destroyed.
    struct Parts {
        /// The workpiece object, "Workpiece".
        GameObject* workpiece = nullptr;
        /// The workpiece's profile.
        TurningController* controller = nullptr;
        /// The main camera.
        Camera* camera = nullptr;
        /// The directional light.
        Light* light = nullptr;
    };

    /// What Build adds besides the lathe itself.
    struct Settings {
        /// Adds the chisel, its chips and the silhouette to the built scene; none leaves the
        /// lathe without tools.
        std::function<void(Engine&, const Parts&)> addTools;
        /// Whether the workpiece turns on its own (a Spinner); the play flow's states turn it
        /// themselves.
        bool spin = true;
    };

    /// What a run did to the workpiece, for the command line's summary.
    struct Readings {
        /// Changes of the profile after the workpiece started (each a cut).
        int cuts = 0;
        /// Vertices of the workpiece profile; 0 when it was cut away entirely.
        int vertices = 0;
    };

    /// Spins its object about its local x axis.
    class Spinner : public Component {
      public:
        /// Spin rate, degrees per second of scaled frame time.
        float degreesPerSecond = kSpinDegreesPerSecond;

      protected:
        /// Turns the object by the rate times the frame time.
        void OnFrame() override;
    };

    /// Counts the profile changes of the TurningController on its object that happen from the
    /// first frame's updates on.
    class CutCounter : public Component {
      public:
        /// Profile changes counted so far.
        int Cuts() const { return cuts_; }

      protected:
        /// Registers with the controller (a configuration error without one).
        void OnCreate() override;
        /// From the first frame's updates on, changes count: the controller's start-up extraction
        /// and a level start's reset (both before the first frame's updates) are not cuts.
        void OnFrame() override { started_ = true; }

      private:
        int cuts_ = 0;
        bool started_ = false;
    };

    /// Axial length of the blank, scene units.
    static constexpr float kWorkpieceWidth = 90.0f;
    /// Radius of the blank (its depth below the axis), scene units.
    static constexpr float kWorkpieceHeight = 30.0f;
    /// Segments around the revolved mesh.
    static constexpr int kCircumferenceSegments = 50;
    /// Spin rate while carving, degrees per second.
    static constexpr float kSpinDegreesPerSecond = 1200.0f;
    /// Name of the workpiece object.
    static constexpr const char* kWorkpieceName = "Workpiece";

    /// Builds the scene into the engine's active scene, registering the detached piece's
    /// template (DetachedPieceTemplate) first. Throws std::runtime_error naming the
    /// file when a shader asset is missing or malformed.
    static Parts Build(Engine& engine, const Settings& settings);
    /// Build with the default settings: a spinning lathe without tools.
    static Parts Build(Engine& engine);
    /// Reads the workpiece of a built scene; zeros when there is none.
    static Readings Read(const Engine& engine);
};

}  // namespace turnery
