// The workpiece profile: the blank, the published edge arrays, the overlap test, cuts that
// notch, split, detach or remove everything, and the flight of a cut-off piece.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "carving/TurningController.h"
#include "platform/core/Log.h"
#include "platform/core/PhysicsBody.h"
#include "support/ChiselTestRig.h"
#include "support/WorkpieceSupport.h"

namespace turnery {
namespace {

using test::MakeWorkpiece;
using test::Rect;
using test::WorkpieceOptions;

// Wrapping the braces in a call lets a ring stand inside the test macros, because the preprocessor
// splits macro arguments at commas that only braces enclose.
IntPolygon Ring(std::initializer_list<IntPoint> points) { return IntPolygon(points); }

// Copies the published points into a vector, so that a whole edge can be compared in one
// expectation and printed when it differs.
std::vector<Vector2> EdgeOf(const TurningController& c) {
    return {c.Edge().begin(), c.Edge().end()};
}
// The copies are compared with exact float equality, so the tests that use this choose cuts whose
// lengths have exact binary values.
std::vector<float> LengthsOf(const TurningController& c) {
    return {c.LengthBuffer().begin(), c.LengthBuffer().end()};
}

// Finds pieces by object name among the objects that carry a controller, so a clone without one
// does not show up here. The order is whatever the engine's search yields, and the pointers are
// good only until the piece is destroyed.
std::vector<GameObject*> DetachedPieces(Engine& engine) {
    std::vector<GameObject*> found;
    for (TurningController* c : engine.FindObjectsOfType<TurningController>()) {
        if (c->gameObject().Name() == "DetachedSubject") found.push_back(&c->gameObject());
    }
    return found;
}

// Position and size are in world units, while the expected ring is in integer units of 1/4096.
struct BlankCase {
    const char* what;
    Vector3 position;
    float width, height;
    IntPolygon expected;
};

TEST(TurningControllerBlank, RectangleBelowTheAxisTruncatedTowardZero) {
    const BlankCase cases[] = {
        {"unit blank at the origin",
         {0, 0, 0},
         1,
         1,
         Ring({{-2048, 0}, {-2048, -4096}, {2048, -4096}, {2048, 0}})},
        // 0.1 − 0.5 = −0.39999998 → −1638.3999 → −1638; 0.6 → 2457.6 → 2457.
        {"unit blank at x = 0.1, z ignored",
         {0.1f, 0, 7},
         1,
         1,
         Ring({{-1638, 0}, {-1638, -4096}, {2457, -4096}, {2457, 0}})},
        {"play scene blank",
         {0, 0, 0},
         30,
         10,
         Ring({{-61440, 0}, {-61440, -40960}, {61440, -40960}, {61440, 0}})},
    };
    for (const BlankCase& c : cases) {
        // A new engine for each case, so that no workpiece from an earlier one is still in the
        // scene.
        Engine engine;
        TurningController& wp =
            MakeWorkpiece(engine, {.width = c.width, .height = c.height, .position = c.position});
        ASSERT_TRUE(wp.polygon) << c.what;
        EXPECT_EQ(*wp.polygon, c.expected) << c.what;
    }
}

// The published arrays leave out the two vertices on the axis. The blank's four vertices therefore
// give two edge points, with y negated into a radius, and the one side between them gives one box.
// Lengths run along the edge from 0, here 0 and then 1.
TEST(TurningControllerBlank, EdgeLengthsBoundsAndPoints) {
    Engine engine;
    TurningController& wp = MakeWorkpiece(engine);
    EXPECT_EQ(EdgeOf(wp), (std::vector<Vector2>{{-0.5f, 1}, {0.5f, 1}}));
    EXPECT_EQ(LengthsOf(wp), (std::vector<float>{0, 1}));
    ASSERT_EQ(wp.Bounds().Count(), 1u);
    EXPECT_EQ(wp.Bounds()[0].pointA, Vector2(-0.5f, -1));  // y not negated
    EXPECT_EQ(wp.Bounds()[0].pointB, Vector2(0.5f, -1));
    ASSERT_TRUE(wp.Points());
    EXPECT_EQ(*wp.Points(), EdgeOf(wp));
}

TEST(TurningControllerStart, UsesAGivenProfileAndResetsAnUnusableOne) {
    // Without its first and last vertex this ring leaves (−4096, −4096) and (0, −2048), which
    // become the edge points (−1, 1) and (0, 0.5).
    const IntPolygon given = Ring({{-4096, 0}, {-4096, -4096}, {0, -2048}, {4096, 0}});
    struct Case {
        std::optional<IntPolygon> polygon;
        std::vector<Vector2> edge;
    } cases[] = {
        {given, {{-1, 1}, {0, 0.5f}}},
        {Ring({{-4096, 0}, {4096, 0}}), {{-0.5f, 1}, {0.5f, 1}}},  // two vertices: the blank
    };
    for (const Case& c : cases) {
        Engine engine;
        int calls = 0;
        GameObject& object = engine.CreateObject("Workpiece");
        // The profile is set while the component is being configured, so it is already there when
        // the first frame starts the controller and decides between keeping it and making the
        // blank.
        auto& wp = object.AddConfiguredComponent<TurningController>(
            [&](TurningController& t) { t.polygon = c.polygon; });
        wp.AddPostShapeChangeAction([&] { ++calls; });
        engine.Step(0.02f);
        EXPECT_EQ(EdgeOf(wp), c.edge);
        // The callback was added before the first step, so the one call it gets is the
        // announcement of the starting shape, whether given or reset.
        EXPECT_EQ(calls, 1);
    }
}

TEST(TurningControllerOverlap, TouchingCountsAndNothingOverlapsAnAbsentProfile) {
    Engine engine;
    TurningController& wp = MakeWorkpiece(engine);
    // The blank has one segment box, its outer surface y = −1 from x −0.5 to 0.5. The end
    // faces (the sides that meet the axis) have none: they count only as the caps.
    EXPECT_TRUE(wp.OverlapChisel({{0, -1.5f}, {0.1f, -1}}));     // touches the bottom line
    EXPECT_TRUE(wp.OverlapChisel({{0.5f, -1.5f}, {0.7f, -1}}));  // only the corner
    // There is no tolerance: a gap of 0.0001 below the surface is already a miss.
    EXPECT_FALSE(wp.OverlapChisel({{0, -1.5f}, {0.1f, -1.0001f}}));
    EXPECT_FALSE(wp.OverlapChisel({{-0.7f, -0.5f}, {-0.5f, -0.4f}}));  // on the left face
    EXPECT_FALSE(wp.OverlapChisel({{-0.2f, -0.6f}, {0.2f, -0.4f}}));   // inside, no segment box
    EXPECT_FALSE(wp.OverlapChisel(BoundingBox::Empty()));

    wp.Clip(Rect(-8192, -8192, 8192, 8192));
    // The box covers the place where the wood was, but an absent profile has no segment boxes left
    // to touch.
    EXPECT_FALSE(wp.OverlapChisel({{-10, -10}, {10, 10}}));
}

TEST(TurningControllerClip, NotchInTheOuterSurface) {
    Engine engine;
    TurningController& wp = MakeWorkpiece(engine);
    int calls = 0;
    // Added after the workpiece has its blank, so only the cut is counted and not the starting
    // shape.
    wp.AddPostShapeChangeAction([&] { ++calls; });

    // The area reaches from below the outer surface at −4096 up to −3000, so it opens to the
    // outside and leaves the wood in one piece.
    wp.Clip(Rect(-400, -5000, 400, -3000));

    ASSERT_TRUE(wp.polygon);
    EXPECT_EQ(*wp.polygon, Ring({{-2048, 0},
                                 {-2048, -4096},
                                 {-400, -4096},
                                 {-400, -3000},
                                 {400, -3000},
                                 {400, -4096},
                                 {2048, -4096},
                                 {2048, 0}}));
    EXPECT_EQ(calls, 1);
    // −400/4096 = −0.09765625, 3000/4096 = 0.732421875: every value is exact in float.
    EXPECT_EQ(EdgeOf(wp), (std::vector<Vector2>{{-0.5f, 1},
                                                {-0.09765625f, 1},
                                                {-0.09765625f, 0.732421875f},
                                                {0.09765625f, 0.732421875f},
                                                {0.09765625f, 1},
                                                {0.5f, 1}}));
    // The steps between the points are 0.40234375, 0.267578125, 0.1953125, 0.267578125 and
    // 0.40234375: surface, wall, floor, wall, surface. Each entry is the sum of the steps before
    // it.
    EXPECT_EQ(LengthsOf(wp), (std::vector<float>{0, 0.40234375f, 0.669921875f, 0.865234375f,
                                                 1.1328125f, 1.53515625f}));
    ASSERT_EQ(wp.Bounds().Count(), 5u);
    // Box 1 belongs to the notch's left wall. The side is vertical, so the box has no width, and
    // like the other boxes it keeps the polygon's negative y.
    EXPECT_EQ(wp.Bounds()[1].pointA, Vector2(-0.09765625f, -1));
    EXPECT_EQ(wp.Bounds()[1].pointB, Vector2(-0.09765625f, -0.732421875f));
    EXPECT_TRUE(DetachedPieces(engine).empty());
}

// Both rings are in integer units and canonical order. The direction is +1 for a piece cut from
// the right end and −1 for one from the left, so a single comparison serves both sides.
struct SplitCase {
    const char* what;
    IntPolygon cut;
    IntPolygon kept;
    IntPolygon flying;
    float direction;  // sign of the push along x
};

class TurningControllerSplit : public ::testing::TestWithParam<SplitCase> {};

// Follows one cut-off piece from the cut to its removal. What it takes over from the workpiece is
// checked first, then its own mesh, its movement after a second, and finally its lifetime, while
// the workpiece must keep the ring it was left with.
TEST_P(TurningControllerSplit, TheStraddlingPieceStaysAndTheOtherFliesOff) {
    const SplitCase& c = GetParam();
    Engine engine;
    auto material = std::make_shared<Material>();
    TurningController& wp = MakeWorkpiece(engine, {.meshBuilder = true});
    // Set before the cut, because the piece must end up with this very material object and not an
    // equal one.
    wp.gameObject().GetComponent<MeshRenderer>()->sharedMaterial = material;
    // The piece has to begin at the angle the workpiece has turned to, or the wood would visibly
    // jump at the moment it comes loose.
    wp.gameObject().transform().SetLocalEulerAngles({30, 0, 0});  // mid-spin

    wp.Clip(c.cut);

    ASSERT_TRUE(wp.polygon);
    EXPECT_EQ(*wp.polygon, c.kept);
    const std::vector<GameObject*> pieces = DetachedPieces(engine);
    ASSERT_EQ(pieces.size(), 1u);
    GameObject& piece = *pieces[0];
    // The plain reference dangles once the engine destroys the piece. This handle tests false from
    // then on, so it alone may be used after the lifetime has run out.
    const ObjectRef pieceRef(piece);
    // Without a parent the piece does not follow the workpiece's further turning and moving.
    EXPECT_EQ(piece.transform().Parent(), nullptr);
    EXPECT_NEAR(piece.transform().LocalEulerAngles().x, 30.0f, 1e-3f);
    auto* pieceController = piece.GetComponent<TurningController>();
    ASSERT_TRUE(pieceController->polygon);
    EXPECT_EQ(*pieceController->polygon, c.flying);
    EXPECT_EQ(pieceController->width, wp.width);
    EXPECT_EQ(pieceController->circumferenceSegmentCount, 50);
    EXPECT_EQ(piece.GetComponent<MeshRenderer>()->sharedMaterial, material);
    auto* body = piece.GetComponent<PhysicsBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->useGravity);

    // The piece shows its own revolved mesh from its first frame.
    engine.Step(1.0f / 60.0f);
    const auto& mesh = piece.GetComponent<MeshFilter>()->sharedMesh;
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->VertexCount(), 0u);
    EXPECT_EQ(mesh, piece.GetComponent<TurningMeshBuilder>()->GetMesh());

    // One frame has already been stepped above, so the count starts there and not at zero.
    float elapsed = 1.0f / 60.0f;
    while (elapsed < 1.0f) {
        engine.Step(1.0f / 60.0f);
        elapsed += 1.0f / 60.0f;
    }
    const Vector3 p = piece.transform().Position();
    // Multiplying by the direction makes the distance positive for both cases: a left piece at x =
    // −0.8 counts as −0.8 · −1 = 0.8.
    EXPECT_GT(p.x * c.direction, 0.5f) << "pushed along the side it was cut from";
    EXPECT_GT(p.z, 5.0f) << "pushed along +z every frame";
    EXPECT_NEAR(p.y, 0.0f, 1e-4f) << "no gravity";
    EXPECT_GT(body->angularVelocity.x, 1.0f) << "spins about the lathe axis";
    EXPECT_NEAR(body->angularVelocity.y, 0.0f, 1e-3f);

    // The lifetime is bracketed by 7.4 and 7.6 seconds instead of tested at 7.5, because the
    // summed frame times are rounded and the piece goes on a whole frame.
    while (elapsed < 7.4f) {
        engine.Step(1.0f / 60.0f);
        elapsed += 1.0f / 60.0f;
    }
    EXPECT_TRUE(pieceRef) << "still flying at 7.4 s";
    EXPECT_LT(piece.transform().Position().z, 1000.0f) << "inside the camera's far plane";
    while (elapsed < 7.6f) {
        engine.Step(1.0f / 60.0f);
        elapsed += 1.0f / 60.0f;
    }
    EXPECT_FALSE(pieceRef) << "destroyed after 7.5 s";
    ASSERT_TRUE(wp.polygon);
    EXPECT_EQ(*wp.polygon, c.kept);
}

// The last argument names the cases after the sign of the push. GoogleTest needs names that are
// unique within a suite, so a further case would need a different naming function.
INSTANTIATE_TEST_SUITE_P(
    Cuts, TurningControllerSplit,
    ::testing::Values(SplitCase{"right end cut off", Rect(800, -5000, 1200, 100),
                                Ring({{-2048, 0}, {-2048, -4096}, {800, -4096}, {800, 0}}),
                                Ring({{1200, 0}, {1200, -4096}, {2048, -4096}, {2048, 0}}), +1.0f},
                      SplitCase{"left end cut off", Rect(-1200, -5000, -800, 100),
                                Ring({{-800, 0}, {-800, -4096}, {2048, -4096}, {2048, 0}}),
                                Ring({{-2048, 0}, {-2048, -4096}, {-1200, -4096}, {-1200, 0}}),
                                -1.0f}),
    [](const auto& info) { return info.param.direction > 0 ? "Right" : "Left"; });

TEST(TurningControllerClip, RingWithAnEndExactlyAtTheWorkpieceXIsCutOff) {
    // Cutting [−1000, 0] through the axis leaves a right ring whose vertex 1 has X = 0, so
    // d = 0: it is not kept, and the left ring lies wholly left. Both fly off.
    Engine engine;
    TurningController& wp = MakeWorkpiece(engine);
    wp.Clip(Rect(-1000, -5000, 0, 100));
    // A ring that stays has its two ends at X of opposite sign. On the right the product is 0 ·
    // 2048 = 0, on the left −2048 · −1000 is positive, so neither ring qualifies.
    EXPECT_FALSE(wp.polygon);
    const std::vector<GameObject*> pieces = DetachedPieces(engine);
    ASSERT_EQ(pieces.size(), 2u);
    std::vector<IntPolygon> rings;
    for (GameObject* p : pieces) rings.push_back(*p->GetComponent<TurningController>()->polygon);
    // Compared in any order, since the pieces come from a search of the engine and not from the
    // cut itself.
    EXPECT_THAT(rings, ::testing::UnorderedElementsAre(
                           Ring({{0, 0}, {0, -4096}, {2048, -4096}, {2048, 0}}),
                           Ring({{-2048, 0}, {-2048, -4096}, {-1000, -4096}, {-1000, 0}})));
}

TEST(TurningControllerClip, CuttingEverythingAwayLeavesNoProfileUntilReset) {
    Engine engine;
    TurningController& wp = MakeWorkpiece(engine, {.meshBuilder = true});
    std::vector<std::size_t> edgeCounts;
    // Records the edge size as each callback sees it, which shows both how often callbacks run and
    // that the arrays are already up to date when they do.
    wp.AddPostShapeChangeAction([&] { edgeCounts.push_back(wp.Edge().Count()); });

    wp.Clip(Rect(-8192, -8192, 8192, 8192));
    // Losing the whole profile is a change of shape too: callbacks run once and find an empty
    // edge, which is how the mesh comes to be emptied.
    EXPECT_EQ(edgeCounts, (std::vector<std::size_t>{0}));
    EXPECT_FALSE(wp.polygon);
    EXPECT_FALSE(wp.Points());
    EXPECT_TRUE(wp.LengthBuffer().Empty());
    EXPECT_TRUE(wp.Bounds().Empty());
    EXPECT_EQ(wp.gameObject().GetComponent<MeshFilter>()->sharedMesh->VertexCount(), 0u);
    EXPECT_TRUE(DetachedPieces(engine).empty());

    // Further chisel movement neither cuts nor fails.
    EXPECT_FALSE(wp.OverlapChisel({{-1, -2}, {1, 1}}));
    wp.Clip(Rect(-400, -5000, 400, -3000));
    // Still one entry: a cut on an absent profile changes nothing and so announces nothing.
    EXPECT_EQ(edgeCounts.size(), 1u);
    engine.Step(1.0f / 60.0f);

    wp.ResetState();
    ASSERT_TRUE(wp.polygon);
    EXPECT_EQ(*wp.polygon, Ring({{-2048, 0}, {-2048, -4096}, {2048, -4096}, {2048, 0}}));
    // The reset adds the second call, with the blank's two edge points.
    EXPECT_EQ(edgeCounts, (std::vector<std::size_t>{0, 2}));
    EXPECT_GT(wp.gameObject().GetComponent<MeshFilter>()->sharedMesh->VertexCount(), 0u);
}

TEST(TurningControllerClip, ResetLeavesFlyingPiecesToTheirOwnTimer) {
    Engine engine;
    TurningController& wp = MakeWorkpiece(engine);
    wp.Clip(Rect(800, -5000, 1200, 100));
    ASSERT_EQ(DetachedPieces(engine).size(), 1u);
    const ObjectRef piece(DetachedPieces(engine)[0]);
    wp.ResetState();
    // About one second, far short of the 7.5 after which a piece is removed, so a piece missing
    // here could only have been taken by the reset.
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(piece);
}

TEST(TurningControllerClip, AHoleInsideTheWoodIsNeitherKeptNorSentOff) {
    // A swept area wholly inside the material makes the library report the blank plus a hole
    // ring. The hole is a void, not a piece of wood: the profile keeps its outline.
    Engine engine;
    TurningController& wp = MakeWorkpiece(engine);
    wp.Clip(Rect(-1000, -3000, 1000, -1000));
    ASSERT_TRUE(wp.polygon);
    // The outline is the full blank again, so the wood swept from its inside is not recorded
    // anywhere in the profile.
    EXPECT_EQ(*wp.polygon, Ring({{-2048, 0}, {-2048, -4096}, {2048, -4096}, {2048, 0}}));
    EXPECT_TRUE(DetachedPieces(engine).empty());
}

TEST(TurningControllerClip, APieceCutFreeOfTheAxisIsNotKept) {
    // Carving the whole stretch along the axis away leaves a ring that spans the workpiece's x
    // but no longer reaches the axis line. Its closing side is not on the axis, so it cannot
    // be the piece on the lathe: it flies off and the profile is absent.
    Engine engine;
    TurningController& wp = MakeWorkpiece(engine);
    // The area is wider than the blank and takes everything from the axis down to −1024. What
    // remains is one ring whose top side lies at Y = −1024.
    wp.Clip(Rect(-8192, -1024, 8192, 100));
    EXPECT_FALSE(wp.polygon);
    const std::vector<GameObject*> pieces = DetachedPieces(engine);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(*pieces[0]->GetComponent<TurningController>()->polygon,
              Ring({{-2048, -1024}, {-2048, -4096}, {2048, -4096}, {2048, -1024}}));
}

TEST(TurningControllerClip, AFailedClippingKeepsTheProfile) {
    // The library rejects coordinates beyond its range; the cut is skipped with a warning and
    // the wood is not lost.
    Engine engine;
    TurningController& wp = MakeWorkpiece(engine);
    int calls = 0;
    wp.AddPostShapeChangeAction([&] { ++calls; });
    LogCapture log;
    // At 2^62 this is just outside Clipper's coordinate range, so the failure comes from the
    // library itself and not from an odd shape.
    const ClipperLib::cInt huge = 0x4000000000000000LL;
    wp.Clip(Rect(-huge, -huge, huge, 100));
    ASSERT_TRUE(wp.polygon);
    EXPECT_EQ(wp.polygon->size(), 4u);
    EXPECT_EQ(wp.Edge().Count(), 2u);
    // The arrays still describe the old profile, so there is no change to announce.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cut skipped"));
}

TEST(TurningControllerClip, APieceInFlightGoesWithTheWorkpieceThatCutIt) {
    Engine engine;
    TurningController& wp = MakeWorkpiece(engine);
    wp.Clip(Rect(800, -5000, 1200, 100));
    // A handle and not a pointer, because the piece is expected to be gone when it is tested.
    const ObjectRef piece(DetachedPieces(engine)[0]);
    engine.Step(1.0f / 60.0f);
    // A piece has no parent, so it does not go through the object hierarchy when the workpiece is
    // destroyed. Its removal has to come about separately, and the test gives it two frames.
    engine.Destroy(wp.gameObject());
    engine.Step(1.0f / 60.0f);
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(piece);
}

TEST(TurningControllerDetached, WithoutItsTemplateACutOffPieceIsDroppedAndLoggedOnce) {
    // An engine on which the game did not register the template: the cut still stands.
    LogCapture log;
    Engine engine;
    GameObject& object = engine.CreateObject("Workpiece");
    // Built by hand because MakeWorkpiece would bring the template along, and this test needs an
    // engine without it.
    auto& wp = object.AddComponent<TurningController>();
    engine.Step(1.0f / 60.0f);

    wp.Clip(Rect(800, -5000, 1200, 100));
    // A second cut that also sends a piece off, so that the missing template is met twice while
    // only one error may be logged.
    wp.Clip(Rect(-1200, -5000, -800, 100));
    engine.Step(1.0f / 60.0f);

    ASSERT_TRUE(wp.polygon);
    // Both ends are gone although neither could be shown as a piece: the cut does not depend on
    // the clone.
    EXPECT_EQ(*wp.polygon, Ring({{-800, 0}, {-800, -4096}, {800, -4096}, {800, 0}}));
    EXPECT_TRUE(DetachedPieces(engine).empty());
    int errors = 0;
    for (const LogCapture::Entry& e : log.Entries()) {
        if (e.level == LogLevel::Error) {
            ++errors;
            // The message has to name both the object and the template, so that the log alone
            // tells which workpiece lacks what.
            EXPECT_NE(e.message.find("\"Workpiece\""), std::string::npos) << e.message;
            EXPECT_NE(e.message.find("DetachedSubject"), std::string::npos) << e.message;
        }
    }
    EXPECT_EQ(errors, 1);
}

TEST(TurningControllerDetached, ATemplateWithoutAControllerIsAConfigurationErrorNotACrash) {
    LogCapture log;
    Engine engine;
    TurningController& wp = MakeWorkpiece(engine);
    // Takes the place of the template under that name with one whose clone is a bare object, so
    // cloning succeeds and only the search for the controller fails.
    engine.RegisterTemplate(TurningController::kDetachedTemplate,
                            [](Engine& e) -> GameObject& { return e.CreateObject("looks only"); });
    wp.Clip(Rect(800, -5000, 1200, 100));
    engine.Step(1.0f / 60.0f);
    ASSERT_TRUE(wp.polygon);
    // Parting off the right end leaves a rectangle again, so four vertices show that the cut was
    // kept despite the error.
    EXPECT_EQ(wp.polygon->size(), 4u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no TurningController"));
    EXPECT_EQ(engine.FindObject(TurningController::kDetachedTemplate), nullptr);
    EXPECT_EQ(engine.ObjectCount(), 1u) << "the unusable clone is destroyed";
}

// The cuts are given where the blank was made, not relative to movedTo, because the profile's
// coordinates do not follow the object.
struct MovedCase {
    const char* what;
    Vector3 movedTo;  // where the play flow's animation puts the workpiece after
                      // the reset
    IntPolygon cut;
    std::optional<IntPolygon> kept;
    std::size_t piecesSentOff;
};

// Which ring stays is judged by the x and axis line remembered from the making of the blank, not
// by the current transform. With the workpiece at x = 5 the current centre would be 20480, far
// right of a ring from −2048 to 2048, and an ordinary notch would send the whole workpiece flying.
TEST(TurningControllerMoved, TheLatheLineIsWhereTheBlankWasMade) {
    const IntPolygon notched = Ring({{-2048, 0},
                                     {-2048, -4096},
                                     {-400, -4096},
                                     {-400, -3000},
                                     {400, -3000},
                                     {400, -4096},
                                     {2048, -4096},
                                     {2048, 0}});
    const MovedCase cases[] = {
        {"notch after moving up", {0, 2, 0}, Rect(-400, -5000, 400, -3000), notched, 0},
        {"notch after moving down and aside",
         {0.3f, -1.5f, 4},
         Rect(-400, -5000, 400, -3000),
         notched,
         0},
        {"notch after moving beyond the blank's end",
         {5, 0, 0},
         Rect(-400, -5000, 400, -3000),
         notched,
         0},
        {"parting off the right end after moving",
         {-3, 1, 0},
         Rect(800, -5000, 1200, 100),
         Ring({{-2048, 0}, {-2048, -4096}, {800, -4096}, {800, 0}}),
         1},
        // The chisel may reach 0.001 above the axis line: a pass along the whole
        // length there leaves wood that the lathe no longer holds, and it flies
        // off.
        {"along the whole length at the axis after moving",
         {0, 2, 0},
         Rect(-8192, -1024, 8192, 4),
         std::nullopt,
         1},
    };
    for (const MovedCase& c : cases) {
        Engine engine;
        TurningController& wp = MakeWorkpiece(engine);
        // The blank already exists at the old place, so this moves the object without touching its
        // profile.
        wp.transform().SetLocalPosition(c.movedTo);
        engine.Step(1.0f / 60.0f);

        wp.Clip(c.cut);

        // Compares the optionals themselves, so a case without a kept ring is covered by the same
        // line.
        EXPECT_EQ(wp.polygon, c.kept) << c.what;
        EXPECT_EQ(DetachedPieces(engine).size(), c.piecesSentOff) << c.what;
    }
}

TEST(TurningControllerMoved, AResetMakesTheBlankOnTheLatheLineAtTheNewPlace) {
    Engine engine;
    TurningController& wp = MakeWorkpiece(engine);
    wp.transform().SetLocalPosition({1, 2, 0});
    // The reset is what ties the lathe line to the new place. Without it the blank would still lie
    // round x = 0 and the cut below would miss it.
    wp.ResetState();
    // In integer units x = 1 is 4096, so the notch runs from 3696 to 4496. The axis is at 8192 and
    // the outer surface 4096 below it, at 4096, which lies between 3000 and 5000.
    wp.Clip(Rect(3696, 3000, 4496, 5000));  // a notch 0.1 either side of x = 1
    ASSERT_TRUE(wp.polygon);
    EXPECT_EQ(wp.polygon->size(), 8u);
    // The top left corner is half a width left of the centre, (1 − 0.5) · 4096 = 2048, and on the
    // axis, 2 · 4096 = 8192.
    EXPECT_EQ((*wp.polygon)[0], IntPoint(2048, 8192));
}

TEST(TurningControllerCallbacks, AThrowingCallbackIsLoggedTheOthersRunAndTheCutStands) {
    LogCapture log;
    Engine engine;
    TurningController& wp = MakeWorkpiece(engine);
    std::vector<std::string> ran;
    wp.AddPostShapeChangeAction([&] { ran.push_back("first"); });
    wp.AddPostShapeChangeAction([&] {
        ran.push_back("throws");
        throw std::runtime_error("mesh upload refused");
    });
    wp.AddPostShapeChangeAction([&] {
        ran.push_back("throws something else");
        // An int is not a std::exception, so catching that type alone would let it escape from
        // Clip. It also carries no text, which is why only the index is expected in its log line.
        throw 7;
    });
    wp.AddPostShapeChangeAction([&] { ran.push_back("last"); });

    EXPECT_NO_THROW(wp.Clip(Rect(-400, -5000, 400, -3000)));
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "throws", "throws something else", "last"}));
    ASSERT_TRUE(wp.polygon);
    EXPECT_EQ(wp.polygon->size(), 8u);
    EXPECT_EQ(wp.Edge().Count(), 6u);
    // Callbacks are counted from 0 in the order they were added, so number 1 is the second one.
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "\"Workpiece\": post-change callback 1 failed: "
                             "mesh upload refused"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Workpiece\": post-change callback 2 failed"));

    // The next cut runs the callbacks again.
    ran.clear();
    wp.Clip(Rect(1000, -5000, 1400, -3500));
    EXPECT_EQ(ran.size(), 4u);
    // The new notch lies in the untouched surface between 400 and 2048 and adds four vertices to
    // the eight.
    EXPECT_EQ(wp.polygon->size(), 12u);
}

TEST(TurningControllerCallbacks, AChiselKeepsCuttingWhenACallbackThrows) {
    // The cut runs inside the chisel's frame update; a failure escaping Clip would stop it.
    LogCapture log;
    testing::ChiselRig rig;
    // This frame lets the workpiece start and announce its blank before the counting callback is
    // added, so the count below holds cuts only.
    rig.Frame();
    int cuts = 0;
    rig.workpiece->AddPostShapeChangeAction([&] {
        ++cuts;
        throw std::runtime_error("silhouette gone");
    });
    for (int i = 0; i < 3; ++i) {  // three moves along the surface, 0.1 into the wood
        rig.chiselObject->transform().SetPosition({0.3f * static_cast<float>(i), -9.9f, 0.0f});
        rig.Frame();
    }
    // Each move reaches new wood and must cut once. A count of 1 would mean that the first
    // exception had stopped the chisel.
    EXPECT_EQ(cuts, 3);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "component stopped"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Workpiece\": post-change callback"));
}

// The member is the field that the logged error must name; the other dimension of each case is a
// valid 1.
struct DimensionCase {
    const char* what;
    float width, height;
    const char* member;
};

TEST(TurningControllerConfiguration, ASizeThatIsNotAPositiveNumberStopsTheWorkpiece) {
    // Every ordered comparison with NaN is false, so a check that only rejects sizes of zero or
    // less would let it through. Infinity passes such a check as well and needs its own case.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const DimensionCase cases[] = {
        {"width 0", 0, 1, "width"},       {"negative width", -2, 1, "width"},
        {"width NaN", nan, 1, "width"},   {"width infinite", inf, 1, "width"},
        {"height 0", 1, 0, "height"},     {"negative height", 1, -0.5f, "height"},
        {"height NaN", 1, nan, "height"}, {"height infinite", 1, -inf, "height"},
    };
    for (const DimensionCase& c : cases) {
        LogCapture log;
        Engine engine;
        int calls = 0;
        GameObject& object = engine.CreateObject("Workpiece");
        // The bad size is set during configuration, so the controller meets it when it starts in
        // the first frame.
        auto& wp = object.AddConfiguredComponent<TurningController>([&](TurningController& t) {
            t.width = c.width;
            t.height = c.height;
        });
        wp.AddPostShapeChangeAction([&] { ++calls; });
        engine.Step(1.0f / 60.0f);

        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Workpiece\": component stopped")) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("TurningController.") + c.member))
            << c.what;
        EXPECT_EQ(calls, 0) << c.what << ": no callback sees a broken profile";
        EXPECT_TRUE(wp.Edge().Empty()) << c.what;
        // Called directly, the same bad size reaches the caller as an exception. During a frame
        // the engine catches it and stops the component, as the log lines above show.
        EXPECT_THROW(wp.ResetState(), std::invalid_argument) << c.what;
    }
}

TEST(TurningControllerConfiguration, SmallAndLargeSizesAreFine) {
    // At 0.001 the half width is 2.048 and the depth 4.096 integer units, truncated to 2 and 4, so
    // the smallest blank is still a real rectangle of 4 by 4. At 1000 the depth is 4096000, far
    // inside the range.
    for (const float size : {0.001f, 1.0f, 1000.0f}) {
        LogCapture log;
        Engine engine;
        TurningController& wp = MakeWorkpiece(engine, {.width = size, .height = size});
        EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << size;
        EXPECT_EQ(wp.Edge().Count(), 2u) << size;
    }
}

struct CanonicalCase {
    const char* what;
    IntPolygon in;
    IntPolygon out;
};

// Two steps are told apart by the cases. The clockwise ring becomes the blank by reversal alone,
// the rotated one by moving its start alone. The start is the highest Y, and X only decides
// between equal heights: (3, 1) goes before (−9, 0).
TEST(TurningControllerCanonicalOrder, StartsAtTheTopLeftAndRunsCounterClockwise) {
    const IntPolygon blank = Ring({{-2048, 0}, {-2048, -4096}, {2048, -4096}, {2048, 0}});
    const CanonicalCase cases[] = {
        {"already canonical", blank, blank},
        {"rotated", Ring({{2048, -4096}, {2048, 0}, {-2048, 0}, {-2048, -4096}}), blank},
        {"clockwise", Ring({{2048, 0}, {2048, -4096}, {-2048, -4096}, {-2048, 0}}), blank},
        {"single highest vertex", Ring({{0, -10}, {5, 20}, {-5, 0}}),
         Ring({{5, 20}, {-5, 0}, {0, -10}})},
        {"highest Y wins over smallest X", Ring({{-9, 0}, {0, -10}, {3, 1}}),
         Ring({{3, 1}, {-9, 0}, {0, -10}})},
    };
    for (const CanonicalCase& c : cases) {
        // The function reorders the ring in place, so it works on a copy and the case stays as
        // written.
        IntPolygon ring = c.in;
        TurningController::ToCanonicalOrder(ring);
        EXPECT_EQ(ring, c.out) << c.what;
        // A positive area is how Clipper reports a counter-clockwise ring when Y points up, so
        // this checks the direction independently of the expected list.
        EXPECT_GT(ClipperLib::Area(ring), 0.0) << c.what;
    }
}

}  // namespace
}  // namespace turnery
