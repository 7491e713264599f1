// The painting states in the real play scene: every touch reader of the play flow honours
// TouchUtility's switch while the piece keeps turning, a held finger lays a stamp a frame in
// colour painting and one per touch in decal painting, the interface, carving and the
// transition animation keep the brush off the piece, decal painting starts in white and its Reset
// brings back the picture it began with, and the committed painting replay paints the rendered
// piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "PlaySceneFixture.h"
#include "carving/TurningChisel.h"
#include "events/GUIEventDispatcher.h"
#include "game/PaintingSetup.h"
#include "painting/Painter.h"
#include "painting/PaintingController.h"
#include "platform/backend/FrameLoop.h"
#include "platform/core/EventSystem.h"
#include "platform/core/ReplayFile.h"
#include "platform/core/TouchUtility.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"
#include "play/ColorPaintingState.h"
#include "play/DecalPaintingState.h"
#include "play/TurningState.h"

namespace turnery {
namespace {

/// Counts one interface event while it lives.
class Heard {
  public:
    explicit Heard(GUIEventID id) : id_(id) {
        GUIEventDispatcher::Instance().RegisterEvent(id_, GUIEventCallback::Bind<&Heard::On>(this));
    }
    ~Heard() {
        GUIEventDispatcher::Instance().RemoveEvent(id_, GUIEventCallback::Bind<&Heard::On>(this));
    }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;

    int count = 0;

  private:
    void On(const GUIEventPayload&) { ++count; }
    GUIEventID id_;
};

enum class Phase { Carving, ColorPainting, DecalPainting };

class PaintingStatesTest : public PlaySceneFixture {
  protected:
    void TearDown() override {
        TouchUtility::SetEnabled(true);  // process-wide: put back even when a check failed
        PlaySceneFixture::TearDown();
    }

    /// Starts the level and moves the play flow on to `phase`, past colour painting's
    /// transition; colour painting leaves no paint on the way to decal painting.
    void Reach(Phase phase) {
        Frame();
        if (phase == Phase::Carving) return;
        Play().CreateOrChangeToNextState();
        for (int i = 0; i < 200 && !Brush().IsEnabled(); ++i) Frame();
        ASSERT_TRUE(Brush().IsEnabled()) << "colour painting never began";
        if (phase == Phase::DecalPainting) Play().CreateOrChangeToNextState();
    }

    Painter& Brush() const { return *engine->FindObjectOfType<Painter>(); }
    PaintingController& Paint() const { return *Workpiece().GetComponent<PaintingController>(); }

    /// The screen point of the front of the piece at x along it (in the piece's units),
    /// wherever the transition has put it.
    Vector2 OnPiece(float x) const {
        const Transform& t = Workpiece().transform();
        const Vector3 world = t.Position() + t.LocalScale() * Vector3(x, 0.0f, -30.0f);
        const Vector3 s = Camera::Main(*engine)->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    Image ReadPaint() const { return Paint().mainTexture->ReadPixels(); }
    int PaintedTexels() const {
        const Image paint = ReadPaint();
        int n = 0;
        for (std::size_t i = 3; i < paint.rgba.size(); i += 4) n += paint.rgba[i] > 0;
        return n;
    }
    /// Bytes that differ between two pictures of the same size.
    static int Differences(const Image& a, const Image& b) {
        EXPECT_EQ(a.rgba.size(), b.rgba.size());
        int n = 0;
        for (std::size_t i = 0; i < std::min(a.rgba.size(), b.rgba.size()); ++i) {
            n += a.rgba[i] != b.rgba[i];
        }
        return n;
    }

    /// One finger on the piece: down, held for `held` more frames, up.
    void Press(Vector2 at, int held) {
        Frame({{0, at, TouchPhase::Began}});
        for (int i = 0; i < held; ++i) Frame({{0, at, TouchPhase::Stationary}});
        Frame({{0, at, TouchPhase::Ended}});
    }

    /// Degrees the piece turns in one frame without a finger.
    float DegreesInOneFrame() {
        const Quaternion before = Workpiece().transform().LocalRotation();
        Frame();
        const Quaternion after = Workpiece().transform().LocalRotation();
        return glm::degrees(glm::angle(after * glm::inverse(before)));
    }
};

TEST_F(PaintingStatesTest, WithTheTouchSwitchOffNoReaderActsAndThePieceKeepsTurning) {
    struct Reader {
        const char* name;
        Phase phase;
        /// Spin rate of the piece in that phase, degrees per second.
        float degreesPerSecond;
        /// What the finger does to reach this reader.
        std::function<void()> touch;
        /// Whether the reader acted on it.
        std::function<bool()> acted;
    };
    Vector3 chiselStart(0.0f);
    const auto chisel = [this]() -> GameObject& {
        return engine->FindObjectOfType<TurningChisel>()->gameObject();
    };
    const auto painted = [this] { return PaintedTexels() > 0; };
    const Reader readers[] = {
        {"the chisel drag while carving", Phase::Carving, TurningState::kSpinDegreesPerSecond,
         [&] {
             const Camera& camera = *Camera::Main(*engine);
             const Vector3 p = chisel().transform().Position();
             const Vector3 at = camera.WorldToScreenPoint({p.x, p.y, 0.0f});
             const Vector3 below = camera.WorldToScreenPoint({p.x, p.y - 0.1f, 0.0f});
             Frame({{0, {at.x, at.y}, TouchPhase::Began}});
             Frame({{0, {below.x, below.y}, TouchPhase::Moved}});
             Frame({{0, {below.x, below.y}, TouchPhase::Ended}});
         },
         [&] { return chisel().transform().Position() != chiselStart; }},
        {"colour painting", Phase::ColorPainting, ColorPaintingState::kSpinDegreesPerSecond,
         [this] { Press(OnPiece(-5.0f), 3); }, painted},
        {"decal painting", Phase::DecalPainting, ColorPaintingState::kSpinDegreesPerSecond,
         [this] { Press(OnPiece(-5.0f), 0); }, painted},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        Stop();
        Start();
        Reach(reader.phase);
        if (HasFatalFailure()) return;
        if (reader.phase == Phase::Carving) {
            ASSERT_NE(engine->FindObjectOfType<TurningChisel>(), nullptr);
            chiselStart = chisel().transform().Position();
        }
        ASSERT_EQ(PaintedTexels(), 0);

        TouchUtility::SetEnabled(false);
        reader.touch();
        EXPECT_FALSE(reader.acted()) << "acted with the switch off";
        EXPECT_EQ(PaintedTexels(), 0);
        EXPECT_EQ(LatheScene::Read(*engine).cuts, 0);
        EXPECT_NEAR(DegreesInOneFrame(), reader.degreesPerSecond * kDt, 0.01f)
            << "the piece must keep turning at its rate";

        TouchUtility::SetEnabled(true);
        reader.touch();
        EXPECT_TRUE(reader.acted()) << "did not act with the switch on";
    }
}

TEST_F(PaintingStatesTest, AFingerHeldStillStampsEveryFrameInColourAndOnceInDecalPainting) {
    // A translucent square brush: every stamp adds a coat, so the paint tells how many came.
    std::vector<std::uint8_t> pixels(8 * 8 * 4, 255);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 64;
    const std::shared_ptr<Texture> translucent = Texture::FromPixels(8, 8, pixels, "translucent");

    struct Case {
        const char* name;
        Phase phase;
        int stamps;  // from ten frames of one finger held still
    };
    for (const Case& c : {Case{"colour painting", Phase::ColorPainting, 10},
                          Case{"decal painting", Phase::DecalPainting, 1}}) {
        SCOPED_TRACE(c.name);
        Stop();
        Start();
        Reach(c.phase);
        if (HasFatalFailure()) return;
        Brush().brushTexture = translucent;
        engine->SetTimeScale(0.0f);  // the piece holds still, so every stamp lands in one place
        const Vector2 at = OnPiece(-5.0f);

        Frame({{0, at, TouchPhase::Began}});
        for (int i = 0; i < 9; ++i) Frame({{0, at, TouchPhase::Stationary}});
        const Image held = ReadPaint();
        Frame({{0, at, TouchPhase::Ended}});

        // The same stamps made by hand on blank paint, one count at a time.
        auto stampedByHand = [&](int n) {
            Paint().ResetState();
            engine->GetInput().SetTouches({{0, at, TouchPhase::Stationary}});
            for (int i = 0; i < n; ++i) Brush().Paint();
            engine->GetInput().SetTouches({});
            return ReadPaint();
        };
        ASSERT_GT(Differences(stampedByHand(1), stampedByHand(2)), 0)
            << "the paint cannot tell one stamp from two";
        EXPECT_EQ(Differences(held, stampedByHand(c.stamps)), 0);
        EXPECT_GT(Differences(held, stampedByHand(c.stamps + 1)), 0);
        if (c.stamps > 1) {
            EXPECT_GT(Differences(held, stampedByHand(c.stamps - 1)), 0);
        }
    }
}

TEST_F(PaintingStatesTest, ATouchThatBeginsOverTheInterfacePaintsNothing) {
    for (const Phase phase : {Phase::ColorPainting, Phase::DecalPainting}) {
        SCOPED_TRACE(phase == Phase::ColorPainting ? "colour painting" : "decal painting");
        Stop();
        Start();
        Reach(phase);
        if (HasFatalFailure()) return;
        EventSystem& events = engine->CreateObject("EventSystem").AddComponent<EventSystem>();
        const Vector2 at = OnPiece(-5.0f);
        const int panel = events.Register({at - Vector2(20.0f), Vector2(40.0f)}, {});

        Press(at, 5);
        EXPECT_EQ(PaintedTexels(), 0) << "painted through the interface";

        events.Unregister(panel);
        Press(at, 5);
        EXPECT_GT(PaintedTexels(), 0) << "the same touch off the interface must paint";
    }
}

TEST_F(PaintingStatesTest, NothingPaintsUntilColourPaintingHasBegun) {
    Heard entered(GUIEventID::EnterColorPainting);
    Frame();
    Press(OnPiece(-5.0f), 5);
    EXPECT_EQ(PaintedTexels(), 0) << "a finger on the piece painted while carving";

    Play().CreateOrChangeToNextState();
    ASSERT_NE(dynamic_cast<ColorPaintingState*>(Play().GetState()), nullptr);
    Frame({{0, OnPiece(-5.0f), TouchPhase::Began}});
    int frames = 1;
    for (; frames < 200 && entered.count == 0; ++frames) {
        EXPECT_FALSE(Brush().IsEnabled());
        Frame({{0, OnPiece(-5.0f), TouchPhase::Stationary}});
    }
    ASSERT_EQ(entered.count, 1);
    EXPECT_GT(frames, 60) << "the transition animation lasts a second";
    EXPECT_EQ(PaintedTexels(), 0) << "a finger held through the transition painted";

    Frame({{0, OnPiece(-5.0f), TouchPhase::Stationary}});
    EXPECT_GT(PaintedTexels(), 0) << "the held finger paints once colour painting has begun";
}

TEST_F(PaintingStatesTest, DecalPaintingBeginsInWhite) {
    Reach(Phase::ColorPainting);
    if (HasFatalFailure()) return;
    auto* colouring = dynamic_cast<ColorPaintingState*>(Play().GetState());
    ASSERT_NE(colouring, nullptr);
    const Color red(0.8f, 0.1f, 0.1f, 0.7f);
    colouring->ChangePainterColor(red);
    EXPECT_EQ(Brush().color, red);

    Play().CreateOrChangeToNextState();
    ASSERT_NE(dynamic_cast<DecalPaintingState*>(Play().GetState()), nullptr);
    EXPECT_EQ(Brush().color, Color(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(PaintingStatesTest, DecalResetBringsBackThePaintAsDecalPaintingFoundIt) {
    Reach(Phase::ColorPainting);
    if (HasFatalFailure()) return;
    Brush().color = Color(0.2f, 0.3f, 0.9f, 1.0f);
    Press(OnPiece(-20.0f), 20);
    ASSERT_GT(PaintedTexels(), 0);

    Play().CreateOrChangeToNextState();
    auto* decals = dynamic_cast<DecalPaintingState*>(Play().GetState());
    ASSERT_NE(decals, nullptr);
    const Image entry = ReadPaint();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first Reset" : "a further Reset");
        for (const float x : {-10.0f, 5.0f, 20.0f}) {
            Press(OnPiece(x), 0);
            Frames(5);
        }
        ASSERT_GT(Differences(ReadPaint(), entry), 0) << "the taps stamped no decal";
        decals->Reset();
        EXPECT_EQ(Differences(ReadPaint(), entry), 0);
    }
}

TEST_F(PaintingStatesTest, ThePaintingReplayLeavesPaintOnTheRenderedPiece) {
    const ReplayFile replay = ReplayFile::Load(TURNERY_PAINT_REPLAY);
    FrameLoop::Settings loop;
    loop.replay = &replay;
    loop.frameLimit = replay.FrameCount();
    Image before;
    // As the program's --paint: on to colour painting after the first frame.
    FrameLoop::Run(*engine, *backend, loop, [&](std::size_t f) {
        if (f == 1) Play().CreateOrChangeToNextState();
        if (f == 95) {
            before = backend->ReadPixels();  // painting has begun, no finger yet
            // The colour row picked its first colour; the check below looks for white paint.
            Brush().color = Color(1.0f, 1.0f, 1.0f, 1.0f);
        }
        return true;
    });
    const Image after = backend->ReadPixels();
    // Within the piece's outline on screen where painting leaves it.
    const Transform& piece = Workpiece().transform();
    const auto screen = [&](const Vector3& corner) {
        return Camera::Main(*engine)->WorldToScreenPoint(piece.Position() +
                                                         piece.LocalScale() * corner);
    };
    const Vector3 low = screen({-45.0f, -30.0f, -30.0f});
    const Vector3 high = screen({45.0f, 30.0f, -30.0f});
    // The brush is white, far from the wood's browns: bright in every channel, blue too.
    auto paintPixels = [&](const Image& image) {
        int n = 0;
        for (int y = std::max(0, int(low.y)); y < std::min(image.height, int(high.y)); ++y) {
            for (int x = std::max(0, int(low.x)); x < std::min(image.width, int(high.x)); ++x) {
                const auto p = image.Pixel(x, y);
                n += p[2] > 170 && p[1] > 170 && p[0] > 170;
            }
        }
        return n;
    };

    EXPECT_NE(dynamic_cast<ColorPaintingState*>(Play().GetState()), nullptr);
    EXPECT_TRUE(Brush().IsEnabled());
    EXPECT_EQ(LatheScene::Read(*engine).cuts, 0);
    EXPECT_LT(paintPixels(before), 50);
    EXPECT_GT(paintPixels(after), 1000);
    EXPECT_EQ(Paint().textureSize, PaintingSetup::kTextureSize);
    EXPECT_GT(PaintedTexels(), 20000);
}

}  // namespace
}  // namespace turnery
