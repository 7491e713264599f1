// Painting on the lathe scene: the toggle switches modes (spin rate, chisel), the finger
// paints only while painting and not from the interface, the colour square steps through the
// colours, every touch reader of the scene honours the touch switch, and the committed
// painting replay leaves paint on the rendered piece.
#include <gtest/gtest.h>

#include <functional>

#include "PaintingFixture.h"
#include "carving/TurningChisel.h"
#include "game/ChiselTemplates.h"
#include "game/LatheScene.h"
#include "game/PaintingSetup.h"
#include "platform/EventSystem.h"
#include "platform/Log.h"
#include "platform/ReplayFile.h"
#include "platform/TouchUtility.h"
#include "platform/backend/FrameLoop.h"
#include "platform/render/Renderer.h"

namespace turnery::testing {
namespace {

// Runs the lathe scene on a headless backend, one scripted touch frame at a time. Build creates
// the backend, engine, renderer and scene and stores raw pointers into that scene. The tests then
// send touches through Frame or Tap and read the outcome from the components, the paint texture or
// the rendered image. Build has to come first in a test, because the pointers are null before it,
// and a second Build replaces everything they pointed to. The touch switch belongs to the whole
// process, so one test's setting would reach the next if TearDown did not put it back.
class PaintingSetupTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    /// Builds the scene, in place of one built before.
    void Build(PaintingSetup::Settings settings = {}) {
        // The engine's paint textures go before the renderer and its device.
        if (engine) engine->SetRenderCallback({});
        // Teardown runs against the order of creation: the renderer was built on the backend's
        // device, so the backend goes last. On the first Build all three are null and the resets
        // do nothing. The raw pointers into the old scene dangle from here until they are assigned
        // again below.
        engine.reset();
        renderer.reset();
        backend.reset();
        backend = std::make_unique<HeadlessBackend>(
            HeadlessBackend::Settings{kWidth, kHeight, 1.0f / 60.0f, 0});
        engine = std::make_unique<Engine>();
        engine->GetInput().SetScreenSize(kWidth, kHeight);
        renderer = std::make_unique<Renderer>(backend->Device());
        renderer->Install(*engine);
        parts = LatheScene::Build(*engine, {.addTools = [&](Engine& e, const LatheScene::Parts& p) {
            ChiselTemplates::AddLatheTools(e, p);
            // The tools have to be added first: the result of this lookup is dereferenced at once,
            // and the mode switch added next turns the same chisel on and off.
            chisel = &e.FindObjectOfType<TurningChisel>()->gameObject();
            modeSwitch = &PaintingSetup::AddTo(e, p, settings);
        }});
        controller = parts.workpiece->GetComponent<PaintingController>();
        spinner = parts.workpiece->GetComponent<LatheScene::Spinner>();
        // One frame without a finger runs before the chisel's position is stored, so whatever the
        // first step does to the chisel is not taken for a drag later.
        Frame({});
        chiselStart = chisel->transform().Position();
    }
    // Runs while the members still exist. They are destroyed afterwards in reverse order of
    // declaration, the renderer before the engine, so the render callback is dropped first. The
    // engine is null if a test never reached Build.
    void TearDown() override {
        if (engine) engine->SetRenderCallback({});
        TouchUtility::SetEnabled(true);  // process-wide: put back even when a check failed
    }

    // The touches are set after BeginFrame, which is also handed the input, and before Step, so
    // the scripts of this frame see exactly this list. An empty list means no finger on the
    // screen.
    void Frame(std::vector<Touch> touches) {
        backend->BeginFrame(engine->GetInput());
        engine->GetInput().SetTouches(std::move(touches));
        engine->Step(1.0f / 60.0f);
    }
    // A press takes two frames, down and up at the same point, so the scene also moves on by 2/60
    // of a second.
    void Tap(Vector2 at) {
        Frame({{0, at, TouchPhase::Began}});
        Frame({{0, at, TouchPhase::Ended}});
    }
    static Vector2 Centre(const ScreenRect& r) { return r.min + r.size * 0.5f; }
    /// The screen point of the front of the piece at x.
    Vector2 OnPiece(float x) const {
        const Vector3 s = parts.camera->WorldToScreenPoint({x, 0.0f, -30.0f});
        return {s.x, s.y};
    }
    // Counts texels with any alpha at all, so the faintest edge of a brush counts as much as full
    // paint. With 1024 texels a side the most it can return is 1,048,576.
    int PaintedTexels() const {
        const Image paint = controller->mainTexture->ReadPixels();
        int n = 0;
        for (int i = 0; i < paint.width * paint.height; ++i) n += At(paint, i)[3] > 0;
        return n;
    }

    // The order of declaration matters: the backend comes first so that it is destroyed last and
    // its device outlives the renderer.
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Renderer> renderer;
    LatheScene::Parts parts;
    // This and the raw pointers below point into the scene held by the engine; they own nothing
    // and hold only until the next Build.
    PaintingSetup::ModeSwitch* modeSwitch = nullptr;
    GameObject* chisel = nullptr;
    Vector3 chiselStart{0.0f};
    PaintingController* controller = nullptr;
    LatheScene::Spinner* spinner = nullptr;
};

TEST_F(PaintingSetupTest, TheToggleSwitchesSpinAndChiselBetweenCarvingAndPainting) {
    // Created before Build so that errors logged while the scene is being built count too.
    LogCapture log;
    Build();
    ASSERT_TRUE(controller && spinner && modeSwitch);
    EXPECT_EQ(controller->textureSize, 1024);
    EXPECT_FALSE(modeSwitch->Painting());
    // 1200 degrees a second is 20 degrees in each 1/60 s frame; the 80 of painting mode is about
    // 1.3, slow enough to follow with a finger.
    EXPECT_EQ(spinner->degreesPerSecond, 1200.0f);
    EXPECT_TRUE(chisel->IsActive());

    Tap(Centre(modeSwitch->ToggleRect()));
    EXPECT_TRUE(modeSwitch->Painting());
    EXPECT_EQ(spinner->degreesPerSecond, 80.0f);
    EXPECT_FALSE(chisel->IsActive()) << "the chisel must not cut while painting";

    Tap(Centre(modeSwitch->ToggleRect()));
    EXPECT_FALSE(modeSwitch->Painting());
    EXPECT_EQ(spinner->degreesPerSecond, 1200.0f);
    EXPECT_TRUE(chisel->IsActive());
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(PaintingSetupTest, StartingInPaintingModeDeactivatesTheChiselAtOnce) {
    // No tap follows: the setting alone, with the single frame that Build runs, must bring about
    // the whole painting state.
    Build({.startPainting = true});
    EXPECT_TRUE(modeSwitch->Painting());
    EXPECT_EQ(spinner->degreesPerSecond, 80.0f);
    EXPECT_FALSE(chisel->IsActive());
}

TEST_F(PaintingSetupTest, TheFingerPaintsOnlyWhilePaintingAndNotFromTheInterface) {
    Build();
    const Vector2 piece = OnPiece(-15.0f);
    // The first frame puts the finger down and the other four report Moved at the same point, so
    // the finger rests squarely on the piece throughout.
    for (int i = 0; i < 5; ++i) Frame({{0, piece, i ? TouchPhase::Moved : TouchPhase::Began}});
    Frame({{0, piece, TouchPhase::Ended}});
    EXPECT_EQ(PaintedTexels(), 0) << "carving mode paints nothing";

    Tap(Centre(modeSwitch->ToggleRect()));
    // A finger that begins on the toggle and slides onto the piece does not paint.
    Frame({{0, Centre(modeSwitch->ToggleRect()), TouchPhase::Began}});
    // Where the finger came down decides: for all five frames it is over the piece, yet the touch
    // still belongs to the toggle.
    for (int i = 0; i < 5; ++i) Frame({{0, piece, TouchPhase::Moved}});
    Frame({{0, piece, TouchPhase::Ended}});
    EXPECT_EQ(PaintedTexels(), 0);
    ASSERT_TRUE(modeSwitch->Painting()) << "a drag is no press";

    // Stationary instead of Moved, so this also shows that a finger held still goes on painting.
    for (int i = 0; i < 5; ++i) Frame({{0, piece, i ? TouchPhase::Stationary : TouchPhase::Began}});
    Frame({{0, piece, TouchPhase::Ended}});
    EXPECT_GT(PaintedTexels(), 500);
}

TEST_F(PaintingSetupTest, TheColourSquareStepsThroughTheColoursOnlyWhilePainting) {
    Build();
    const Painter* painter = engine->FindObjectOfType<Painter>();
    ASSERT_NE(painter, nullptr);
    // Stops the test here if there are fewer than two colours, since colors[1] is read below.
    ASSERT_GE(modeSwitch->colors.size(), 2u);
    EXPECT_EQ(painter->color, modeSwitch->colors[0]);
    const Vector2 square = Centre(modeSwitch->ColorRect());
    Tap(square);
    EXPECT_EQ(modeSwitch->ColorIndex(), 0) << "no colour square while carving";

    Tap(Centre(modeSwitch->ToggleRect()));
    Tap(square);
    EXPECT_EQ(modeSwitch->ColorIndex(), 1);
    EXPECT_EQ(painter->color, modeSwitch->colors[1]);
    // Starts at index 1 and taps once per colour, which must lead back to 1. With three colours
    // the index goes 1, 2, 0, 1.
    for (std::size_t i = 0; i < modeSwitch->colors.size(); ++i) Tap(square);
    EXPECT_EQ(modeSwitch->ColorIndex(), 1) << "the colours go round";
}

// Each reader gets the same touch twice, first with the switch off and then with it on. The second
// half proves that the touch does reach the reader; without it, a touch that missed its target
// would pass as one that was ignored.
TEST_F(PaintingSetupTest, WithTheTouchSwitchOffNoReaderActsAndThePieceKeepsSpinning) {
    struct Reader {
        const char* name;
        bool startPainting;
        /// What the finger does to reach this reader.
        std::function<void()> touch;
        /// Whether the reader acted on it.
        std::function<bool()> acted;
    };
    // This and the lambdas in the table capture `this` rather than the scene's pointers, because
    // every round of the loop builds a new scene and a copied pointer would refer to the old one.
    const auto painted = [this] { return PaintedTexels() > 0; };
    const Reader readers[] = {
        {"the chisel drag", false,
         [this] {
             // Both points come from where the chisel stands before the finger goes down,
             // projected at z = 0. They are only 0.1 world units apart, which is enough because
             // any difference from chiselStart counts as acting.
             const Vector3 p = chisel->transform().Position();
             const Vector3 at = parts.camera->WorldToScreenPoint({p.x, p.y, 0.0f});
             const Vector3 below = parts.camera->WorldToScreenPoint({p.x, p.y - 0.1f, 0.0f});
             Frame({{0, {at.x, at.y}, TouchPhase::Began}});
             Frame({{0, {below.x, below.y}, TouchPhase::Moved}});
             Frame({{0, {below.x, below.y}, TouchPhase::Ended}});
         },
         [this] { return chisel->transform().Position() != chiselStart; }},
        {"the painter", false,
         [this] {
             // Called as a painting state calls it, with a finger on the piece.
             engine->GetInput().SetTouches({{0, OnPiece(-5.0f), TouchPhase::Stationary}});
             // Called directly, with no engine step and in carving mode, so any paint found can
             // only come from this call and not from the mode switch.
             engine->FindObjectOfType<Painter>()->Paint();
             engine->GetInput().SetTouches({});
         },
         painted},
        {"the mode switch's painting", true,
         [this] {
             // The paint has to arrive through ordinary engine steps here, with nobody calling the
             // painter directly.
             Frame({{0, OnPiece(-5.0f), TouchPhase::Began}});
             for (int i = 0; i < 3; ++i) Frame({{0, OnPiece(-5.0f), TouchPhase::Stationary}});
             Frame({{0, OnPiece(-5.0f), TouchPhase::Ended}});
         },
         painted},
        {"the toggle", false, [this] { Tap(Centre(modeSwitch->ToggleRect())); },
         [this] { return modeSwitch->Painting(); }},
        {"the colour square", true, [this] { Tap(Centre(modeSwitch->ColorRect())); },
         [this] { return modeSwitch->ColorIndex() != 0; }},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        // A new scene for each reader, since acted() looks at lasting state such as paint, mode or
        // chisel position, which would carry over from the reader before.
        Build({.startPainting = reader.startPainting});
        ASSERT_EQ(modeSwitch->Painting(), reader.startPainting);

        // The switched-off half must come first: once a reader has acted, its traces would make
        // acted() true whatever the switch said.
        TouchUtility::SetEnabled(false);
        reader.touch();
        EXPECT_FALSE(reader.acted()) << "acted with the switch off";
        EXPECT_EQ(modeSwitch->Painting(), reader.startPainting);
        // A single frame is enough to compare: the piece turns 20 degrees in carving mode and
        // about 1.3 in painting mode, even with a finger resting on it.
        const Quaternion before = parts.workpiece->transform().LocalRotation();
        Frame({{0, OnPiece(-5.0f), TouchPhase::Began}});
        EXPECT_NE(parts.workpiece->transform().LocalRotation(), before) << "the piece stopped";
        // Lifts the finger while the switch is still off, so the next reader.touch() starts a
        // touch of its own.
        Frame({{0, OnPiece(-5.0f), TouchPhase::Ended}});
        EXPECT_EQ(PaintedTexels(), 0);

        TouchUtility::SetEnabled(true);
        reader.touch();
        EXPECT_TRUE(reader.acted()) << "did not act with the switch on";
    }
}

TEST_F(PaintingSetupTest, ThePaintingReplayLeavesPaintOnTheRenderedPiece) {
    Build();
    const ReplayFile replay = ReplayFile::Load(TURNERY_PAINT_REPLAY);
    // Within the piece's outline on screen (the interface squares show brush colours too).
    const Vector3 low = parts.camera->WorldToScreenPoint({-45.0f, -30.0f, -30.0f});
    const Vector3 high = parts.camera->WorldToScreenPoint({45.0f, 30.0f, -30.0f});
    auto paintPixels = [&](const Image& image) {
        // Brush colours are far from the wood's: strong red over weak green and blue.
        int n = 0;
        for (int y = int(low.y); y < int(high.y); ++y) {
            for (int x = int(low.x); x < int(high.x); ++x) {
                const Rgba p = image.Pixel(x, y);
                // (200, 60, 50) counts, as both 60 and 50 are below 0.45 · 200 = 90; (180, 130,
                // 80) does not, as 130 is above 81. Paint of other hues is not counted, so a newly
                // recorded replay must leave red on the side facing the camera.
                n += p[0] > 120 && p[1] < 0.45f * p[0] && p[2] < 0.45f * p[0];
            }
        }
        return n;
    };
    FrameLoop::Settings loop;
    // The loop settings keep only a pointer, so the replay has to live until Run returns.
    loop.replay = &replay;
    loop.frameLimit = replay.FrameCount();
    Image before;
    FrameLoop::Run(*engine, *backend, loop, [&](std::size_t f) {
        // Taken early in the replay, before it has painted. A replay of five frames or fewer would
        // leave `before` an empty image.
        if (f == 5) before = backend->ReadPixels();
        return true;
    });
    const Image after = backend->ReadPixels();
    // Build started in carving mode, so the press on the toggle is part of the replay, and the
    // replay must end with painting still on.
    EXPECT_TRUE(modeSwitch->Painting());
    EXPECT_FALSE(chisel->IsActive());
    // The chisel is active until the toggle is pressed, so this also requires that no earlier
    // touch in the replay made a cut.
    EXPECT_EQ(LatheScene::Read(*engine).cuts, 0);
    EXPECT_LT(paintPixels(before), 50);
    EXPECT_GT(paintPixels(after), 1000);
    // About 2% of the 1024 by 1024 texture. It counts the paint all round the piece and in every
    // colour, where the pixel count sees only red on the visible side.
    EXPECT_GT(PaintedTexels(), 20000);
}

}  // namespace
}  // namespace turnery::testing
