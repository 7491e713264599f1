// The physics body's force and torque integration, and the camera's screen conversions.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/PhysicsBody.h"
#include "platform/render/Camera.h"

namespace turnery {
namespace {

TEST(PhysicsBody, ForceActsOverTheNextStepOnly) {
    Engine engine;
    auto& body = engine.CreateObject("piece").AddComponent<PhysicsBody>();
    body.useGravity = false;
    body.mass = 2.0f;
    body.AddForce({100, 0, 0});
    engine.Step(0.02f);  // one step: v = F/m·dt = 1
    EXPECT_NEAR(body.velocity.x, 1.0f, 1e-5f);
    EXPECT_NEAR(body.transform().Position().x, 0.02f, 1e-5f);
    engine.Step(0.02f);  // no new force: constant velocity
    EXPECT_NEAR(body.velocity.x, 1.0f, 1e-5f);
    EXPECT_NEAR(body.transform().Position().x, 0.04f, 1e-5f);
}

TEST(PhysicsBody, GravitySwitchAndDrag) {
    Engine engine;
    auto& falling = engine.CreateObject("falling").AddComponent<PhysicsBody>();
    auto& floating = engine.CreateObject("floating").AddComponent<PhysicsBody>();
    floating.useGravity = false;
    floating.drag = 10.0f;
    floating.velocity = {5, 0, 0};
    for (int i = 0; i < 10; ++i) engine.Step(0.02f);
    EXPECT_LT(falling.transform().Position().y, -0.1f);
    EXPECT_FLOAT_EQ(floating.transform().Position().y, 0.0f);
    EXPECT_LT(floating.velocity.x, 5.0f * 0.9f);  // drag slowed it
    EXPECT_GT(floating.velocity.x, 0.0f);
}

TEST(PhysicsBody, RelativeTorqueSpinsAboutTheBodysOwnAxis) {
    Engine engine;
    auto& body = engine.CreateObject("piece").AddComponent<PhysicsBody>();
    body.useGravity = false;
    body.angularDrag = 0.0f;
    body.transform().SetLocalEulerAngles({0, 90, 0});  // own x axis along world −z
    body.AddRelativeTorque({1000, 0, 0});  // 20 rad/s after one step, above the limit
    engine.Step(0.02f);
    // Spin about world −z, limited to the maximum rate.
    EXPECT_NEAR(body.angularVelocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(body.angularVelocity.z, -body.maxAngularVelocity, 1e-4f);
    const Vector3 right = body.transform().Right();
    EXPECT_NEAR(right.z, -1.0f, 1e-4f);  // the spin axis itself does not move
}

TEST(Camera, ScreenPointsMapToThePlaneAtTheGivenDistance) {
    Engine engine;
    engine.GetInput().SetScreenSize(540, 960);
    GameObject& object = engine.CreateObject("Main Camera");
    object.transform().SetPosition({0, 0, -50});
    auto& camera = object.AddComponent<Camera>();
    camera.fieldOfView = 60.0f;

    // The screen centre at distance 50 is the world origin; the top edge is tan(30°)·50 up.
    const Vector3 centre = camera.ScreenToWorldPoint({270, 480, 50});
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-4f);
    const Vector3 topRight = camera.ScreenToWorldPoint({540, 960, 50});
    const float halfHeight = std::tan(glm::radians(30.0f)) * 50.0f;
    EXPECT_NEAR(topRight.y, halfHeight, 1e-3f);
    EXPECT_NEAR(topRight.x, halfHeight * 540.0f / 960.0f, 1e-3f);  // left-handed: +x is right

    const Vector3 back = camera.WorldToScreenPoint({3, -7, 0});
    const Vector3 again = camera.ScreenToWorldPoint(back);
    EXPECT_NEAR(back.z, 50.0f, 1e-3f);
    EXPECT_NEAR(again.x, 3.0f, 1e-3f);
    EXPECT_NEAR(again.y, -7.0f, 1e-3f);
    EXPECT_EQ(Camera::Main(engine), &camera);
}

}  // namespace
}  // namespace turnery
