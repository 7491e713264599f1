// Transforms: parent chains, local-axis rotation in degrees, matrices and the changed flag.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace turnery {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Transform, WorldPositionComposesParentPositionRotationAndScale) {
    Engine engine;
    Transform& parent = engine.CreateObject("parent").transform();
    Transform& child = engine.CreateObject("child").transform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});  // +x turns into +y
    parent.SetLocalScale({2, 2, 2});
    child.SetParent(&parent, /*keepWorld=*/false);
    child.SetLocalPosition({1, 0, 0});

    ExpectNear(child.Position(), {10, 2, 0});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {1, 0, 0});
    const Matrix4 roundTrip = child.WorldToLocalMatrix() * child.LocalToWorldMatrix();
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(roundTrip[c][r], c == r ? 1.0f : 0.0f, 1e-5f);
    }

    child.SetPosition({0, 0, 5});  // world write goes through the parent
    ExpectNear(child.Position(), {0, 0, 5});
}

TEST(Transform, ReparentingKeepsWorldPoseWhenAsked) {
    Engine engine;
    Transform& parent = engine.CreateObject("parent").transform();
    Transform& child = engine.CreateObject("child").transform();
    parent.SetLocalPosition({3, 4, 5});
    child.SetLocalPosition({1, 1, 1});
    child.SetParent(&parent, /*keepWorld=*/true);
    ExpectNear(child.Position(), {1, 1, 1});
    ExpectNear(child.LocalPosition(), {-2, -3, -4});
}

TEST(Transform, RotateTurnsAboutLocalAxesInDegrees) {
    Engine engine;
    Transform& t = engine.CreateObject("spinner").transform();
    t.SetLocalEulerAngles({0, 90, 0});  // local x now points along world −z
    ExpectNear(t.Right(), {0, 0, -1});
    // A spin about the local x axis leaves that axis in place and turns up and forward.
    t.Rotate({90, 0, 0});
    ExpectNear(t.Right(), {0, 0, -1});
    ExpectNear(t.Up(), {1, 0, 0});  // local up turned onto local forward, which points along +x
    // Four quarter turns bring the object back.
    for (int i = 0; i < 3; ++i) t.Rotate({90, 0, 0});
    ExpectNear(t.Up(), {0, 1, 0});
}

TEST(Transform, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {300, 45, 120}, {0, 0, 0}};
    for (const Vector3& degrees : cases) {
        const Vector3 back = ToEulerDegrees(EulerDegrees(degrees));
        const Quaternion a = EulerDegrees(degrees);
        const Quaternion b = EulerDegrees(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << degrees.x << "," << degrees.y;
    }
}

TEST(Transform, EveryWriteSetsTheChangedFlagAndOnlyTheReaderClearsIt) {
    Engine engine;
    Transform& t = engine.CreateObject("chisel").transform();
    t.SetChanged(false);
    t.SetLocalPosition(t.LocalPosition());  // a write of the same value still counts
    EXPECT_TRUE(t.HasChanged());
    EXPECT_TRUE(t.HasChanged());  // reading does not clear
    t.SetChanged(false);
    t.Rotate({0, 0, 1});
    EXPECT_TRUE(t.HasChanged());
    t.SetChanged(false);
    t.SetLocalScale({1, 1, 1});
    EXPECT_TRUE(t.HasChanged());
}

}  // namespace
}  // namespace turnery
