// The number systems of the lathe: float to integer truncates toward zero, integer to float
// rounds; the small vector kit; the sine tables; the inclusive box test.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "carving/BoundingBox.h"
#include "carving/MathExtension.h"
#include "carving/SinCosTable.h"

namespace turnery {
namespace {

// One conversion case for both ToVector2i tests. The expected coordinates are in lathe units, 4096
// to one scene unit, and compared exactly, so a result one unit off fails.
struct ToIntCase {
    Vector2 in;
    long long x, y;
};

TEST(MathExtension, ToVector2iTruncatesTowardZero) {
    const ToIntCase cases[] = {
        {{0.1f, -0.1f}, 409, -409},      // 409.60001 and −409.60001, not rounded to 410
        {{-0.5f, -1.0f}, -2048, -4096},  // exact
        {{0.0002f, -0.0002f}, 0, 0},     // below one integer unit either side of zero
        {{0.99999f, -0.99999f}, 4095, -4095},
        {{-15.0f, 10.0f}, -61440, 40960},  // the play scene's blank corner
    };
    for (const ToIntCase& c : cases) {
        const IntPoint p = MathExtension::ToVector2i(c.in);
        EXPECT_EQ(p.X, c.x) << c.in.x;
        EXPECT_EQ(p.Y, c.y) << c.in.y;
    }
    // The Vector3 overload drops z: 99 appears nowhere in the result, while 1 and 2 scale to 4096
    // and 8192.
    const IntPoint fromThree = MathExtension::ToVector2i(Vector3(1.0f, 2.0f, 99.0f));
    EXPECT_EQ(fromThree.X, 4096);
    EXPECT_EQ(fromThree.Y, 8192);
}

TEST(MathExtension, ToVector2iOfNumbersBeyondTheIntegerRangeIsDefined) {
    // A corrupt outline or a runaway position must not reach an undefined conversion: the
    // result saturates with the sign kept, and NaN gives 0.
    constexpr ClipperLib::cInt kMax = std::numeric_limits<ClipperLib::cInt>::max();
    constexpr ClipperLib::cInt kMin = std::numeric_limits<ClipperLib::cInt>::min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The two components of each case differ on purpose, so a clamp or NaN check on one axis must
    // not disturb the other: NaN in x still leaves 0.5 converting to 2048 in y.
    const ToIntCase cases[] = {
        {{1e30f, -1e30f}, kMax, kMin},
        {{-inf, inf}, kMin, kMax},
        {{nan, 0.5f}, 0, 2048},
        // 2^62 converts exactly, −2^63 is the smallest integer itself, 2^63 just saturates.
        {{0x1p50f, -0x1p51f}, 4611686018427387904LL, kMin},
        {{0x1p51f, 0.0f}, kMax, 0},
    };
    for (const ToIntCase& c : cases) {
        const IntPoint p = MathExtension::ToVector2i(c.in);
        EXPECT_EQ(p.X, c.x) << c.in.x;
        EXPECT_EQ(p.Y, c.y) << c.in.y;
    }
}

TEST(MathExtension, IntegerToFloatAndTheRoundTripNeverMovesAwayFromZero) {
    // Exact equality is sound here, because 409 / 4096 divides a small integer by a power of two,
    // which a float holds without rounding.
    const Vector2 v = MathExtension::ToVector2(IntPoint(409, -2048));
    EXPECT_EQ(v.x, 0.099853515625f);
    EXPECT_EQ(v.y, -0.5f);
    EXPECT_EQ(MathExtension::ToVector3(IntPoint(409, -2048)), Vector3(0.099853515625f, -0.5f, 0));

    // Truncation drops less than one unit, so the value that comes back is nearer zero by under
    // 1/4096. For 1e-5 the scaled value is about 0.04, which becomes 0, and the whole input is
    // lost within that bound.
    for (float f : {0.1f, -0.1f, 3.3333f, -7.77f, 14.999f, 1e-5f}) {
        const float back = MathExtension::ToVector2(MathExtension::ToVector2i(Vector2(f, f))).x;
        EXPECT_LE(std::fabs(back), std::fabs(f)) << f;
        EXPECT_LT(std::fabs(back - f), 1.0f / 4096.0f) << f;
    }
}

TEST(MathExtension, VectorOperations) {
    EXPECT_EQ(MathExtension::LimitLength({3, 4}, 5), Vector2(3, 4));  // exactly the limit
    // The length is 5, so the vector is scaled by 2.5 / 5 and keeps its direction.
    EXPECT_EQ(MathExtension::LimitLength({3, 4}, 2.5f), Vector2(1.5f, 2));
    // A zero vector with a zero limit must not reach a 0 / 0 division, whose NaN would fail this
    // comparison.
    EXPECT_EQ(MathExtension::LimitLength({0, 0}, 0), Vector2(0, 0));
    // A segment this short has no usable direction, so the result is the zero vector rather than a
    // unit vector made from noise. Plain Cross does not normalize, as the (0, 2) cases show: (-2,
    // 0) against (-1, 0).
    EXPECT_EQ(MathExtension::CrossWithNormalization({0, 0.000001f}), Vector2(0, 0));
    EXPECT_EQ(MathExtension::CrossWithNormalization({0, 2}), Vector2(-1, 0));
    EXPECT_EQ(MathExtension::Cross({0, 2}), Vector2(-2, 0));
    EXPECT_EQ(MathExtension::Cross({3, 1}), Vector2(-1, 3));  // a quarter turn anticlockwise
    EXPECT_EQ(MathExtension::NormalizeOutLength({3, 4}), 5.0f);
    EXPECT_EQ(MathExtension::Normalize(Vector3(0, 0, 0.00001f)), Vector3(0));  // not > epsilon
    EXPECT_EQ(MathExtension::Normalize(Vector3(0, 0, -2)), Vector3(0, 0, -1));
}

TEST(SinCosTable, FirstCountWinsAndIndexNRepeatsIndexZero) {
    // The tables are process-wide and built once, so this runs in a fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the binary again for the child, so tables built by an earlier test
    // in this process are not inherited. The child can report only through its exit code, hence
    // the checks gathered into one flag. With 4 segments index 1 is a quarter turn, and Count is 5
    // because index 4 repeats index 0; had the second call rebuilt the tables, Count would be 9.
    EXPECT_EXIT(
        {
            SinCosTable::Calculate(4);
            SinCosTable::Calculate(8);
            const bool ok = SinCosTable::Count() == 5 && SinCosTable::GetSinValue(1) == 1.0f &&
                            std::fabs(SinCosTable::GetCosValue(1)) < 1e-6f &&
                            SinCosTable::GetCosValue(2) == -1.0f &&
                            SinCosTable::GetSinValue(3) == -1.0f &&
                            SinCosTable::GetCosValue(4) == 1.0f &&
                            std::fabs(SinCosTable::GetSinValue(4)) < 1e-6f;
            bool threw = false;
            try {
                // Index 4 is the last valid one, so 5 is the first that must throw.
                SinCosTable::GetSinValue(5);
            } catch (const std::out_of_range&) {
                threw = true;
            }
            std::exit(ok && threw ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Minimum and maximum are taken for each axis separately. Here x is already in order and y is not,
// so swapping the two points as a whole would give the wrong corners.
TEST(BoundingBox, CornersInEitherOrder) {
    const BoundingBox box(Vector2(1, 5), Vector2(3, 2));
    EXPECT_EQ(box.pointA, Vector2(1, 2));
    EXPECT_EQ(box.pointB, Vector2(3, 5));
}

struct OverlapCase {
    const char* what;
    BoundingBox other;
    bool overlaps;
};

TEST(BoundingBox, OverlapIsInclusive) {
    const BoundingBox box(Vector2(0, 0), Vector2(1, 1));
    // The crossed flat box has both ends outside the unit box, so a test that only looked for
    // contained corners would miss it. Its height is zero, which must still count as an overlap.
    const OverlapCase cases[] = {
        {"inside", {{0.2f, 0.2f}, {0.4f, 0.4f}}, true},
        {"shares the corner (1, 1)", {{1, 1}, {2, 2}}, true},
        {"shares the right side", {{1, 0.2f}, {2, 0.4f}}, true},
        {"shares the bottom side", {{0.2f, -1}, {0.4f, 0}}, true},
        {"0.0001 to the right", {{1.0001f, 0}, {2, 1}}, false},
        {"0.0001 above", {{0, 1.0001f}, {1, 2}}, false},
        {"0.0001 left", {{-1, 0}, {-0.0001f, 1}}, false},
        {"0.0001 below", {{0, -1}, {1, -0.0001f}}, false},
        {"a flat segment box crossed", {{-1, 0.5f}, {2, 0.5f}}, true},
        {"the empty box", BoundingBox::Empty(), false},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(box.Overlap(c.other), c.overlaps) << c.what;
        // Overlap has to be symmetric, so every case also runs with the receiver and the argument
        // exchanged.
        EXPECT_EQ(c.other.Overlap(box), c.overlaps) << c.what << " (reversed)";
    }
}

TEST(BoundingBox, EmptyBoxGrowsToTheGivenPoints) {
    BoundingBox box = BoundingBox::Empty();
    // The first point must become both corners. An empty box that started at the origin would give
    // (0, -1) and (2, 0) instead.
    box.Encapsulate({2, -1});
    EXPECT_EQ(box.pointA, Vector2(2, -1));
    EXPECT_EQ(box.pointB, Vector2(2, -1));
    // Each axis grows on its own: x extends down to -3 and y up to 4, so neither resulting corner
    // is one of the points given.
    box.Encapsulate({-3, 4});
    EXPECT_EQ(box.pointA, Vector2(-3, -1));
    EXPECT_EQ(box.pointB, Vector2(2, 4));
}

}  // namespace
}  // namespace turnery
