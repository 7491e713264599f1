// The character: built inactive from parts under its root, and its animator's "Status" switches
// between the sad pose (head down, hands low, standing) and the cheering one (hands above the
// head, jumping), and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/Lumberjack.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"

namespace turnery {
namespace {

// Checks the character's animation asset and the built character, in two groups. The fixture
// builds it in a fresh engine, activates it and keeps raw pointers to the root and its animator,
// while the asset tests use no fixture. The pose tests set "Status", step the engine through Run,
// which condenses the frames into extremes, and compare these with joint heights read before the
// first step.
class LumberjackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = &Lumberjack::Build(engine);
        root->SetActive(true);
        animator = root->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
    }
    // Walks the path one child at a time: "Figure/LeftArm/Hand" looks up "Figure", then "LeftArm",
    // then "Hand". A missing part throws, because a reference cannot stand for nothing; an empty
    // path yields the root.
    Transform& Find(const char* path) {
        Transform* t = &root->transform();
        std::string rest = path;
        while (!rest.empty()) {
            const auto slash = rest.find('/');
            t = t->Find(rest.substr(0, slash));
            if (!t) throw std::runtime_error(std::string("no part ") + path);
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        }
        return *t;
    }
    /// Pose readings over `frames` frames of 1/60 s.
    struct Pose {
        // The extremes start far outside any real height so that the first frame replaces them; a
        // run of zero frames would leave them as they are.
        float lowestHands = 1e9f;    // world y of the lower hand, lowest over the frames
        float highestHands = -1e9f;  // world y of the lower hand, highest over the frames
        float lowestFeet = 1e9f;     // lift of the figure above the root, lowest
        float highestFeet = -1e9f;   // and highest
        float headTip = 0.0f;        // last nose height above the neck
    };
    // Advances the engine by `frames` steps, so 150 frames are 2.5 seconds of animation. State
    // carries over between calls: each run goes on from the pose the last one left.
    Pose Run(int frames) {
        Pose pose;
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.0f / 60.0f);
            // Taking the lower hand means that a lower bound on lowestHands holds for both hands
            // in every frame.
            const float hands = std::min(Find("Figure/LeftArm/Hand").Position().y,
                                         Find("Figure/RightArm/Hand").Position().y);
            pose.lowestHands = std::min(pose.lowestHands, hands);
            pose.highestHands = std::max(pose.highestHands, hands);
            // Measured against the root, so the result does not depend on where the character
            // stands.
            const float lift = Find("Figure").Position().y - root->transform().Position().y;
            pose.lowestFeet = std::min(pose.lowestFeet, lift);
            pose.highestFeet = std::max(pose.highestFeet, lift);
            pose.headTip = Find("Figure/Head/Nose").Position().y - Find("Figure/Head").Position().y;
        }
        return pose;
    }

    Engine engine;
    GameObject* root = nullptr;
    Animator* animator = nullptr;
};

TEST(LumberjackAssetTest, ControllerLoadsWithStatusAndBothPoses) {
    const auto controller = AnimatorController::Load(Lumberjack::kAnimatorAsset);
    ASSERT_TRUE(controller);
    const int status = controller->FindParameter("Status");
    // Fatal, because the index is used on the next lines and a negative one would read outside the
    // list.
    ASSERT_GE(status, 0);
    EXPECT_EQ(controller->parameters[status].type, AnimatorController::Parameter::Type::Int);
    EXPECT_EQ(controller->parameters[status].defaultValue, 0);
    const auto& layer = controller->layers.at(0);
    for (const char* name : {"Sad", "Cheer"}) {
        const int state = layer.FindState(name);
        ASSERT_GE(state, 0) << name;
        EXPECT_TRUE(layer.states[state].loop) << name;
        EXPECT_GT(controller->LengthOf(layer.states[state]), 0.0f) << name;
    }
    EXPECT_EQ(layer.states[layer.defaultState].name, "Sad");
}

TEST(LumberjackAssetTest, MissingAnimatorIsAnErrorAndBuildsNothing) {
    // Shaders but no animations: the build stops before creating any object.
    const auto root =
        std::filesystem::temp_directory_path() /
        ("turnery-lumberjack-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(root / "shaders");
    std::filesystem::copy_file(std::filesystem::path(TURNERY_ASSET_DIR) / "shaders" / "Lit.glsl",
                               root / "shaders" / "Lit.glsl");
    Assets::SetRoot(root);
    Engine engine;
    // Stays empty if Build does not throw, and then the search for the asset name below fails too.
    std::string message;
    try {
        Lumberjack::Build(engine);
    } catch (const std::runtime_error& error) {
        message = error.what();
    }
    // Drops the temporary root before its folder is deleted, since the setting is static and would
    // outlast this test.
    Assets::SetRoot({});
    std::filesystem::remove_all(root);
    EXPECT_NE(message.find("Animations/Lumberjack.json"), std::string::npos) << message;
    EXPECT_EQ(engine.FindObject(Lumberjack::kName), nullptr);
}

TEST_F(LumberjackTest, BuildsInactiveAtItsPlace) {
    // A second engine is needed because SetUp has already activated the fixture's own character.
    Engine other;
    GameObject& fresh = Lumberjack::Build(other);
    EXPECT_FALSE(fresh.ActiveSelf());
    EXPECT_EQ(fresh.Name(), Lumberjack::kName);
    EXPECT_EQ(fresh.transform().Position(), Lumberjack::Position());
}

TEST_F(LumberjackTest, StatusSwitchesBetweenSadAndCheeringAndBack) {
    // Both heights are read before any frame runs, so the limits stay fixed while the jump lifts
    // the whole figure.
    const Vector3 shoulder = Find("Figure/LeftArm").Position();
    const Vector3 headPivot = Find("Figure/Head").Position();

    const Pose sad = Run(150);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Sad");
    EXPECT_LT(sad.highestHands, shoulder.y - 8.0f);  // hanging
    EXPECT_NEAR(sad.highestFeet, 0.0f, 1e-3f);       // standing
    const float sadLeftArm = Find("Figure/LeftArm").LocalEulerAngles().z;

    animator->SetInteger("Status", 1);
    const Pose cheer = Run(150);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Cheer");
    EXPECT_GT(cheer.lowestHands, headPivot.y + 4.0f);  // both hands above the head throughout
    EXPECT_GT(cheer.highestFeet, 3.0f);                // jumps
    EXPECT_NEAR(cheer.lowestFeet, 0.0f, 0.5f);         // and lands
    EXPECT_GT(cheer.headTip, sad.headTip + 1.0f);      // looks up rather than down
    EXPECT_GT(std::abs(Find("Figure/LeftArm").LocalEulerAngles().z - sadLeftArm), 90.0f);

    animator->SetInteger("Status", 0);
    const Pose again = Run(60);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Sad");
    // Uses the lowest reading because this run starts from the cheering pose, and its first frames
    // may still have the hands up.
    EXPECT_LT(again.lowestHands, shoulder.y - 8.0f);
    EXPECT_NEAR(again.headTip, sad.headTip, 0.5f);
}

TEST_F(LumberjackTest, SadPoseSwaysSlowly) {
    float least = 1e9f, most = -1e9f;
    for (int i = 0; i < 150; ++i) {
        engine.Step(1.0f / 60.0f);
        Vector3 euler = Find("Figure").LocalEulerAngles();
        // Maps angles above 180 to negative ones, so 358 becomes -2. Without this, a sway from -2
        // to 2 degrees could measure as 356 instead of 4.
        const float z = euler.z > 180.0f ? euler.z - 360.0f : euler.z;
        least = std::min(least, z);
        most = std::max(most, z);
    }
    // The spread is the full swing from side to side: leaning from -3 to 3 degrees gives 6 and
    // passes, while a still figure gives 0 and fails.
    EXPECT_GT(most - least, 4.0f);
    EXPECT_LT(most - least, 10.0f);
}

}  // namespace
}  // namespace turnery
