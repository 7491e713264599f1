#pragma once
// A lathe scene for the chisel and drag tests: main camera on −z looking along +z, the game's
// workpiece (30 × 10 at the origin), and a chisel object built as the chisel templates build
// it (ParticleEffect, TurningChisel, then TouchDragChisel, then ChiselShape).

#include <memory>
#include <vector>

#include "carving/ChiselShape.h"
#include "carving/TouchDragChisel.h"
#include "carving/TurningChisel.h"
#include "carving/TurningController.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "support/TouchFrames.h"

namespace turnery::testing {

/// A square outline of half-size h around the chisel's position, counter-clockwise from the
/// lower-left corner.
inline std::vector<Vector2> Square(float h) { return {{-h, -h}, {h, -h}, {h, h}, {-h, h}}; }

struct ChiselRigOptions {
    std::vector<Vector2> outline = Square(0.1f);
    Vector2 offset{0.0f};
    /// Where the chisel starts, below the workpiece (whose surface is at y = −10).
    Vector3 chiselStart{0.0f, -12.0f, 0.0f};
    /// Adds the drag control before the chisel, the order the chisel warns about.
    bool dragFirst = false;
    /// y of the workpiece's position, which is also its axis line.
    float workpieceY = 0.0f;
    /// Set to false to leave out a required part and see the chisel refuse to start.
    bool withSubject = true;
    bool withShape = true;
    bool withParticles = true;
};

class ChiselRig {
  public:
    static constexpr float kFrame = 0.125f;  // exact in binary, so timers count down exactly

    explicit ChiselRig(const ChiselRigOptions& options = {}) {
        engine.GetInput().SetScreenSize(540, 960);
        GameObject& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.transform().SetPosition({0.0f, 0.0f, -50.0f});
        camera = &cameraObject.AddComponent<Camera>();

        GameObject& wood = engine.CreateObject("Workpiece");
        wood.transform().SetPosition({0.0f, options.workpieceY, 0.0f});
        workpiece = &wood.AddConfiguredComponent<TurningController>([](TurningController& c) {
            c.width = 30.0f;
            c.height = 10.0f;
        });

        chiselObject = &engine.CreateObject("Chisel");
        chiselObject->transform().SetPosition(options.chiselStart);
        particles = &chiselObject->AddComponent<ParticleEffect>();
        if (options.dragFirst) drag = &chiselObject->AddComponent<TouchDragChisel>();
        chisel = &chiselObject->AddConfiguredComponent<TurningChisel>([&](TurningChisel& c) {
            if (options.withParticles) c.particleSystem = particles;
            if (options.withSubject) c.subject = workpiece;
        });
        if (!options.dragFirst) drag = &chiselObject->AddComponent<TouchDragChisel>();
        if (options.withShape) {
            shape = &chiselObject->AddConfiguredComponent<ChiselShape>([&](ChiselShape& s) {
                s.points = options.outline;
                s.offset = options.offset;
            });
        }
    }

    /// The touch record of a finger at a world point of the lathe plane.
    Touch TouchAt(Vector2 world, TouchPhase phase, int fingerId = 0) const {
        const Vector3 screen = camera->WorldToScreenPoint(Vector3(world, 0.0f));
        return Touch{fingerId, Vector2(screen.x, screen.y), phase};
    }

    /// Runs one frame with these touches.
    void Frame(std::vector<Touch> touches = {}) {
        StepWithTouches(engine, std::move(touches), kFrame);
    }

    Vector2 ChiselXY() const {
        const Vector3 p = chiselObject->transform().Position();
        return {p.x, p.y};
    }

    /// The smallest distance from the axis along the workpiece's edge.
    float SmallestRadius() const {
        float depth = 1e30f;
        for (const Vector2& e : workpiece->Edge()) depth = e.y < depth ? e.y : depth;
        return depth;
    }

    Engine engine;
    Camera* camera = nullptr;
    TurningController* workpiece = nullptr;
    GameObject* chiselObject = nullptr;
    ParticleEffect* particles = nullptr;
    TurningChisel* chisel = nullptr;
    TouchDragChisel* drag = nullptr;
    ChiselShape* shape = nullptr;
};

}  // namespace turnery::testing
