// The arch-topped outline that the shape creator hands to its collider every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "carving/TurningShapeCreator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PolygonCollider2D.h"

namespace turnery {
namespace {

/// The point of the unit circle at that many degrees.
Vector2 Arc(double degrees) {
    // The angle stays in double until the last step, so each expected coordinate is rounded to
    // float just once.
    const double a = degrees * 3.14159265358979 / 180.0;
    return {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
}

// One creator setup and the outline expected from it. The points run in the collider's order: the
// arch counter-clockwise from angle 0, then the left base point, then the right one. That makes
// segment + 3 points, so segment 0 still gives one arch point.
struct ShapeCase {
    const char* what;
    int segment;
    float width;
    float height;
    Vector2 offset;
    std::vector<Vector2> points;
};

TEST(ShapeCreator, ArchThenBasePointsEveryFrame) {
    const ShapeCase cases[] = {
        {"segment 2",
         2,
         2.0f,
         1.0f,
         {0.0f, 0.0f},
         {{1.0f, 1.0f}, {0.0f, 2.0f}, {-1.0f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f}}},
        {"segment 0", 0, 3.0f, 0.5f, {0.25f, 2.0f}, {{1.75f, 2.5f}, {-1.5f, 0.0f}, {1.5f, 0.0f}}},
        // The offset moves the arch only; the base points stay at (±width/2, 0).
        {"offset",
         2,
         2.0f,
         1.0f,
         {0.5f, -0.25f},
         {{1.5f, 0.75f}, {0.5f, 1.75f}, {-0.5f, 0.75f}, {-1.0f, 0.0f}, {1.0f, 0.0f}}},
        // 180 / 7 = 25 whole degrees a step: the arch stops at 175 degrees.
        {"segment 7",
         7,
         2.0f,
         0.0f,
         {0.0f, 0.0f},
         {Arc(0),
          Arc(25),
          Arc(50),
          Arc(75),
          Arc(100),
          Arc(125),
          Arc(150),
          Arc(175),
          {-1.0f, 0.0f},
          {1.0f, 0.0f}}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        GameObject& object = engine.CreateObject("Shape");
        auto& collider = object.AddComponent<PolygonCollider2D>();
        auto& creator = object.AddConfiguredComponent<TurningShapeCreator>([&](auto& s) {
            s.segment = c.segment;
            s.width = c.width;
            s.height = c.height;
            s.offset = c.offset;
        });
        engine.Step(0.02f);
        // Fatal on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(collider.Points().size(), c.points.size());
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            // The tolerance absorbs float rounding: the cosine of 90 degrees, for one, need not
            // come out as exactly 0.
            EXPECT_NEAR(collider.Points()[i].x, c.points[i].x, 1e-6f) << "point " << i;
            EXPECT_NEAR(collider.Points()[i].y, c.points[i].y, 1e-6f) << "point " << i;
        }
        // Refreshed every frame from the current fields.
        creator.width = 4.0f;
        engine.Step(0.02f);
        // The last point is the right base point (width/2, 0), so the new width 4 must show up as
        // x = 2 after one more frame.
        EXPECT_FLOAT_EQ(collider.Points().back().x, 2.0f);
    }
}

TEST(ShapeCreator, RefusesANegativeSegmentCountAndAMissingCollider) {
    // Declared before the engine, so it is destroyed after it.
    LogCapture log;
    Engine engine;
    GameObject& negative = engine.CreateObject("Negative");
    auto& collider = negative.AddComponent<PolygonCollider2D>();
    auto& bad = negative.AddConfiguredComponent<TurningShapeCreator>([](auto& s) {
        s.segment = -3;
        s.width = 1.0f;
    });
    auto& lonely = engine.CreateObject("Lonely").AddComponent<TurningShapeCreator>();
    engine.Step(0.02f);
    // The second frame shows that a failed creator stays failed and still writes no points.
    engine.Step(0.02f);
    EXPECT_TRUE(bad.HasFailed());
    EXPECT_TRUE(collider.Points().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "segment must not be negative"));
    EXPECT_TRUE(lonely.HasFailed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PolygonCollider2D"));
}

}  // namespace
}  // namespace turnery
