// The chisel: its swept hull, when it cuts, its contact state and its standstill timer, the
// clamp it hands to the drag control, and the configurations it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/ChiselTestRig.h"

namespace turnery {
namespace {

using testing::ChiselRig;
using testing::ChiselRigOptions;
using testing::Square;

IntPolygon Path(std::vector<IntPoint> points) { return IntPolygon(points.begin(), points.end()); }

std::vector<Vector2> EdgeCopy(const TurningController& c) {
    return std::vector<Vector2>(c.Edge().begin(), c.Edge().end());
}

struct HullCase {
    const char* name;
    Vector2 begin;
    Vector2 end;
    IntPolygon polygon;
    BoundingBox bound;
};

void PrintTo(const HullCase& c, std::ostream* os) { *os << c.name; }

class SweptHull : public ::testing::TestWithParam<HullCase> {};

TEST_P(SweptHull, IsTheOutlineAtBothEndsJoinedAtTheExtremePoints) {
    const HullCase& c = GetParam();
    ChiselRig rig;  // square of half-size 0.1 around the chisel
    rig.Frame();    // the chisel reads its outline before its first frame
    rig.chisel->BuildClipPolygon(c.begin, c.end);
    EXPECT_EQ(rig.chisel->Polygon(), c.polygon);
    EXPECT_FLOAT_EQ(rig.chisel->Bound().pointA.x, c.bound.pointA.x);
    EXPECT_FLOAT_EQ(rig.chisel->Bound().pointA.y, c.bound.pointA.y);
    EXPECT_FLOAT_EQ(rig.chisel->Bound().pointB.x, c.bound.pointB.x);
    EXPECT_FLOAT_EQ(rig.chisel->Bound().pointB.y, c.bound.pointB.y);
}

BoundingBox Box(Vector2 a, Vector2 b) { return BoundingBox(a, b); }

INSTANTIATE_TEST_SUITE_P(
    Chisel, SweptHull,
    ::testing::Values(
        // Rightward: the two bottom corners tie for b_m and the two top corners for b_M; the
        // first index wins each tie (0 and 2).
        HullCase{"Rightward",
                 {0.0f, -2.0f},
                 {0.5f, -2.0f},
                 Path({{-409, -8601},
                       {1638, -8601},
                       {2457, -8601},
                       {2457, -7782},
                       {409, -7782},
                       {-409, -7782}}),
                 Box({-0.1f, -2.1f}, {0.6f, -1.9f})},
        // Upward: the right corners 1 and 2 tie for b_m, the left corners 0 and 3 for b_M.
        HullCase{
            "Upward",
            {0.0f, 0.0f},
            {0.0f, 1.0f},
            Path({{409, -409}, {409, 3686}, {409, 4505}, {-409, 4505}, {-409, 3686}, {-409, -409}}),
            Box({-0.1f, -0.1f}, {0.1f, 1.1f})},
        // Diagonal: no ties; b_m is corner 1, b_M corner 3.
        HullCase{
            "Diagonal",
            {0.0f, 0.0f},
            {1.0f, 1.0f},
            Path(
                {{409, -409}, {4505, 3686}, {4505, 4505}, {3686, 4505}, {-409, 409}, {-409, -409}}),
            Box({-0.1f, -0.1f}, {1.1f, 1.1f})},
        // No motion: two points and the empty box, which overlaps nothing.
        HullCase{"Standing",
                 {0.0f, -2.0f},
                 {0.0f, -2.0f},
                 Path({{-409, -8601}, {-409, -8601}}),
                 BoundingBox::Empty()}),
    [](const ::testing::TestParamInfo<HullCase>& info) { return std::string(info.param.name); });

TEST(Chisel, StandingHullOverlapsNothing) {
    ChiselRig rig;
    rig.Frame();
    rig.chisel->BuildClipPolygon({0.0f, -10.0f}, {0.0f, -10.0f});  // right on the surface
    EXPECT_FALSE(rig.workpiece->OverlapChisel(rig.chisel->Bound()));
}

TEST(Chisel, OffsetShiftsTheOutline) {
    ChiselRigOptions options;
    options.offset = {0.5f, 0.25f};
    ChiselRig rig(options);
    rig.Frame();
    const std::vector<Vector2> expected{{0.4f, 0.15f}, {0.6f, 0.15f}, {0.6f, 0.35f}, {0.4f, 0.35f}};
    ASSERT_EQ(rig.chisel->BasePolygon().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(rig.chisel->BasePolygon()[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(rig.chisel->BasePolygon()[i].y, expected[i].y) << i;
    }
}

/// Starts a drag on the chisel and pushes it up into the wood, `step` per frame.
class ChiselDragInto : public ::testing::Test {
  protected:
    ChiselDragInto() {
        ChiselRigOptions options;
        options.chiselStart = {0.0f, -10.15f, 0.0f};  // outline top 0.05 below the surface
        rig = std::make_unique<ChiselRig>(options);
        finger = {0.0f, -10.15f};
        rig->Frame({rig->TouchAt(finger, TouchPhase::Began)});
    }
    void Push(float step) {
        finger.y += step;
        rig->Frame({rig->TouchAt(finger, TouchPhase::Moved)});
    }
    void Hold() { rig->Frame({rig->TouchAt(finger, TouchPhase::Stationary)}); }

    std::unique_ptr<ChiselRig> rig;
    Vector2 finger;
};

TEST_F(ChiselDragInto, ADragMoveIsCutInTheFollowingFrame) {
    ASSERT_TRUE(rig->drag->Touched());
    Push(0.1f);  // the outline's top reaches −9.95, inside the wood
    EXPECT_NEAR(rig->ChiselXY().y, -10.05f, 1e-4f);
    EXPECT_FLOAT_EQ(rig->SmallestRadius(), 10.0f);  // not cut yet
    EXPECT_FALSE(rig->chisel->Contacting());

    Hold();
    EXPECT_NEAR(rig->SmallestRadius(), 9.95f, 1e-3f);
    EXPECT_TRUE(rig->chisel->Contacting());
    EXPECT_TRUE(rig->particles->IsPlaying());
    EXPECT_FLOAT_EQ(rig->drag->MaxDragSpeed(), rig->drag->maxDragSpeedContact);
}

TEST_F(ChiselDragInto, ContactLastsThroughACutAndEndsHalfASecondAfterTheLastMove) {
    Push(0.1f);
    for (int frame = 0; frame < 12; ++frame) {  // 1.5 s of steady cutting
        Push(0.05f);
        EXPECT_TRUE(rig->chisel->Contacting()) << "frame " << frame;
        EXPECT_FLOAT_EQ(rig->drag->MaxDragSpeed(), rig->drag->maxDragSpeedContact);
    }
    const float depthAfterMoves = rig->SmallestRadius();
    // Cut up to the eleventh push; the last one is not cut yet.
    EXPECT_NEAR(depthAfterMoves, 10.0f - 0.05f - 0.55f, 2e-3f);

    // Standing still: the pending cut happens, then four frames of 0.125 s run out the timer.
    for (int frame = 0; frame < 3; ++frame) {
        Hold();
        EXPECT_TRUE(rig->chisel->Contacting()) << "after " << (frame + 1) * 0.125 << " s";
        EXPECT_TRUE(rig->particles->IsPlaying());
    }
    EXPECT_LT(rig->SmallestRadius(), depthAfterMoves);
    Hold();  // 0.5 s after the last move
    EXPECT_FALSE(rig->chisel->Contacting());
    EXPECT_FALSE(rig->particles->IsPlaying());
    EXPECT_FLOAT_EQ(rig->drag->MaxDragSpeed(), rig->drag->maxDragSpeedNormal);
}

TEST_F(ChiselDragInto, AFrameWithoutAWriteDoesNothingAndAWriteInPlaceEndsContact) {
    Push(0.1f);
    Hold();  // cut, in contact
    ASSERT_TRUE(rig->chisel->Contacting());
    const std::vector<Vector2> edge = EdgeCopy(*rig->workpiece);
    const IntPolygon swept = rig->chisel->Polygon();

    Hold();  // nothing wrote the position: the last hull stays, nothing is cut, contact stays
    EXPECT_EQ(rig->chisel->Polygon(), swept);
    EXPECT_EQ(EdgeCopy(*rig->workpiece), edge);
    EXPECT_TRUE(rig->chisel->Contacting());

    // A write that leaves the position as it was sweeps nothing and ends contact.
    rig->chiselObject->transform().SetPosition(rig->chiselObject->transform().Position());
    Hold();
    EXPECT_EQ(rig->chisel->Polygon().size(), 2u);
    EXPECT_EQ(EdgeCopy(*rig->workpiece), edge);
    EXPECT_FALSE(rig->chisel->Contacting());
    EXPECT_FALSE(rig->particles->IsPlaying());
}

TEST(Chisel, ChangePositionMovesWithoutCuttingWhereAPlainMoveWouldCut) {
    struct Case {
        bool useChangePosition;
        bool expectCut;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.useChangePosition ? "ChangePosition" : "SetPosition");
        ChiselRig rig;  // below the wood at (0, −12)
        rig.Frame();
        const Vector3 middle(0.0f, -5.0f, 0.0f);
        if (c.useChangePosition) {
            rig.chisel->ChangePosition(middle);
            EXPECT_EQ(rig.chisel->PreviousPosition(), Vector2(0.0f, -5.0f));
            EXPECT_EQ(rig.chisel->CurrentPosition(), Vector2(0.0f, -5.0f));
        } else {
            rig.chiselObject->transform().SetPosition(middle);
        }
        rig.Frame();
        EXPECT_EQ(rig.ChiselXY(), Vector2(0.0f, -5.0f));
        EXPECT_EQ(rig.SmallestRadius() < 9.0f, c.expectCut);  // a slot up to y = −4.9
        EXPECT_EQ(rig.chisel->Contacting(), c.expectCut);
    }
}

TEST(Chisel, ChangePositionEndsContact) {
    ChiselRig rig;
    rig.Frame();
    rig.chiselObject->transform().SetPosition({0.0f, -9.95f, 0.0f});
    rig.Frame();
    ASSERT_TRUE(rig.chisel->Contacting());
    rig.chisel->ChangePosition({0.0f, -12.0f, 0.0f});
    rig.Frame();
    EXPECT_FALSE(rig.chisel->Contacting());
    EXPECT_FLOAT_EQ(rig.drag->MaxDragSpeed(), rig.drag->maxDragSpeedNormal);
}

TEST(Chisel, ClampKeepsTheOutlineTopAtMostAMilliUnitAboveTheAxis) {
    struct Case {
        std::vector<Vector2> outline;
        Vector2 offset;
        float workpieceY;
        float clamp;
    };
    const Case cases[] = {
        {Square(0.25f), {0.0f, 0.0f}, 0.0f, -0.249f},
        {Square(0.1f), {0.0f, 0.15f}, 0.0f, -0.249f},  // the offset counts
        {{{0.0f, -0.3f}, {0.2f, 0.0f}, {-0.2f, 0.05f}}, {0.0f, 0.0f}, 0.0f, -0.049f},
        {Square(0.1f), {0.0f, 0.0f}, 1.0f, 0.901f},  // the workpiece's axis line is at y = 1
    };
    for (const Case& c : cases) {
        ChiselRigOptions options;
        options.outline = c.outline;
        options.offset = c.offset;
        options.workpieceY = c.workpieceY;
        ChiselRig rig(options);
        EXPECT_FLOAT_EQ(rig.drag->MaxDragSpeed(), 0.0f);  // no drag before the chisel starts
        rig.Frame();
        EXPECT_FLOAT_EQ(rig.drag->clampPositionY, c.clamp);
        EXPECT_FLOAT_EQ(rig.drag->MaxDragSpeed(), rig.drag->maxDragSpeedNormal);
    }
}

TEST(Chisel, StartsWithTheChipsStopped) {
    ChiselRig rig;
    rig.particles->Play();
    rig.Frame();
    EXPECT_FALSE(rig.particles->IsPlaying());
    EXPECT_FALSE(rig.chisel->Contacting());
}

TEST(Chisel, RefusesToStartWithoutItsParts) {
    struct Case {
        const char* what;
        ChiselRigOptions options;
        const char* message;
    };
    auto with = [](auto change) {
        ChiselRigOptions o;
        change(o);
        return o;
    };
    const Case cases[] = {
        {"no shape", with([](ChiselRigOptions& o) { o.withShape = false; }), "ChiselShape"},
        {"no subject", with([](ChiselRigOptions& o) { o.withSubject = false; }), "subject"},
        {"no particles", with([](ChiselRigOptions& o) { o.withParticles = false; }), "particle"},
        {"two points", with([](ChiselRigOptions& o) {
             o.outline = {{0, 0}, {1, 0}};
         }),
         "at least 3"},
        {"clockwise", with([](ChiselRigOptions& o) {
             o.outline = {{-0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, -0.1f}};
         }),
         "counter-clockwise"},
        {"concave", with([](ChiselRigOptions& o) {
             o.outline = {
                 {-0.2f, -0.2f}, {0.2f, -0.2f}, {0.0f, -0.1f}, {0.2f, 0.2f}, {-0.2f, 0.2f}};
         }),
         "convex"},
        {"pentagram", with([](ChiselRigOptions& o) {
             // A regular pentagon's corners taken two at a time: left turns only, two windings.
             o.outline.clear();
             for (int k : {0, 2, 4, 1, 3}) {
                 const float a = 1.5707964f + 1.2566371f * static_cast<float>(k);
                 o.outline.push_back({0.2f * std::cos(a), 0.2f * std::sin(a)});
             }
         }),
         "more than once"},
        // Far out of the scene, the winding sum of the offset outline overflowed to NaN and
        // passed; the chisel then started and never cut.
        {"offset far away", with([](ChiselRigOptions& o) {
             o.offset = {3.4e38f, 0.0f};
         }),
         "outside"},
        {"outline too large", with([](ChiselRigOptions& o) { o.outline = Square(1500.0f); }),
         "outside"},
        {"offset pushes it out", with([](ChiselRigOptions& o) {
             o.offset = {999.95f, 0.0f};
         }),
         "outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        ChiselRig rig(c.options);
        rig.Frame();
        EXPECT_TRUE(rig.chisel->HasFailed());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Chisel"));  // names the object
        // A chisel that did not start never cuts.
        rig.chiselObject->transform().SetPosition({0.0f, -9.0f, 0.0f});
        rig.Frame();
        EXPECT_FLOAT_EQ(rig.SmallestRadius(), 10.0f);
    }
}

TEST(Chisel, CollinearOutlinePointsAreAccepted) {
    ChiselRigOptions options;
    options.outline = {{-0.1f, -0.1f}, {0.0f, -0.1f}, {0.1f, -0.1f}, {0.1f, 0.1f}, {-0.1f, 0.1f}};
    ChiselRig rig(options);
    rig.Frame();
    EXPECT_FALSE(rig.chisel->HasFailed());
}

TEST(Chisel, RepeatedOutlinePointsAreDroppedBeforeTheHullIsBuilt) {
    // A point given twice, and a ring closed by repeating its first point, are the square.
    const std::vector<std::vector<Vector2>> outlines = {
        {{-0.1f, -0.1f}, {0.1f, -0.1f}, {0.1f, -0.1f}, {0.1f, 0.1f}, {-0.1f, 0.1f}},
        {{-0.1f, -0.1f}, {0.1f, -0.1f}, {0.1f, 0.1f}, {-0.1f, 0.1f}, {-0.1f, -0.1f}},
    };
    for (const std::vector<Vector2>& outline : outlines) {
        LogCapture log;
        ChiselRigOptions options;
        options.outline = outline;
        ChiselRig rig(options);
        rig.Frame();
        EXPECT_FALSE(rig.chisel->HasFailed());
        EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
        EXPECT_EQ(rig.chisel->BasePolygon(), Square(0.1f));
    }
}

TEST(Chisel, WarnsWhenTheDragControlRunsFirst) {
    for (const bool dragFirst : {false, true}) {
        LogCapture log;
        ChiselRigOptions options;
        options.dragFirst = dragFirst;
        ChiselRig rig(options);
        rig.Frame();
        EXPECT_EQ(log.Contains(LogLevel::Warning, "TouchDragChisel runs before"), dragFirst);
    }
}

TEST(Chisel, AGoneSubjectIsNoLongerCut) {
    ChiselRig rig;
    rig.Frame();
    rig.engine.Destroy(rig.workpiece->gameObject());
    rig.Frame();
    rig.chiselObject->transform().SetPosition({0.0f, -9.0f, 0.0f});
    rig.Frame();
    EXPECT_FALSE(rig.chisel->Subject());
    EXPECT_FALSE(rig.chisel->Contacting());
    EXPECT_FALSE(rig.chisel->HasFailed());
}

}  // namespace
}  // namespace turnery
