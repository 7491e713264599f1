// The animator at run time: state lengths right after Play, sampled tracks on an object and its
// descendants, transitions on int, bool and trigger parameters, the enable switch, a routine
// waiting the reported length, and tracks whose target is missing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/render/MeshRenderer.h"
#include "progress/ScratchAssets.h"

namespace turnery {
namespace {

using ::testing::HasSubstr;

// Runs animators inside a real engine and checks what each frame leaves behind. A test writes a
// controller as JSON into a scratch asset folder, loads it, attaches an animator configured with
// it, then steps the engine by chosen frame times. Results are read back through the animator, the
// transforms, the renderer's material or the captured log. The tests rely on Play switching state
// immediately, while parameter changes take effect in the next step, which looks at transitions
// before it advances the state's time.
std::string Text(const Vector4& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
    return out.str();
}

::testing::AssertionResult Near(const Vector4& actual, const Vector4& expected, float tolerance) {
    for (int i = 0; i < 4; ++i) {
        // Written as a negated "within tolerance" so that a NaN component fails: comparisons with
        // NaN are false, and "greater than tolerance" would let it pass.
        if (!(std::abs(actual[i] - expected[i]) <= tolerance)) {
            return ::testing::AssertionFailure()
                   << "is " << Text(actual) << ", expected " << Text(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                float tolerance = 1e-4f) {
    // Both vectors get the same fourth component, so it contributes a difference of 0 and the
    // other three decide the result.
    return Near(Vector4(actual, 0.0f), Vector4(expected, 0.0f), tolerance);
}

// One machine for most tests. "Move" runs the root through a linear then an eased segment,
// steps the child's scale, turns the grandchild three quarters round and fades the child's
// material; "Bob" is played once by one state and looped by another.
constexpr const char* kMachine = R"({
  "parameters": [
    {"name": "Hold", "type": "bool"},
    {"name": "Play", "type": "trigger"}
  ],
  "layers": [
    {"name": "Base Layer", "defaultState": "Idle", "states": [
      {"name": "Idle", "transitions": [
        {"to": "Held", "conditions": [{"parameter": "Play", "mode": "set"},
                                      {"parameter": "Hold", "mode": "true"}]},
        {"to": "Show", "conditions": [{"parameter": "Play", "mode": "set"}]}
      ]},
      {"name": "Slide", "clip": "Slide"},
      {"name": "Move", "clip": "Move"},
      {"name": "BobOnce", "clip": "Bob"},
      {"name": "BobLoop", "clip": "Bob", "loop": true},
      {"name": "Show", "clip": "Show", "transitions": [{"to": "Idle", "exitTime": true}]},
      {"name": "Held"}
    ]},
    {"name": "Face", "states": [{"name": "Blank"}, {"name": "Blink", "clip": "Blink"}]}
  ],
  "clips": {
    "Slide": {"tracks": [{"path": "", "property": "localPosition", "keys": [
      {"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [8, 0, 0]}]}]},
    "Move": {"tracks": [
      {"path": "", "property": "localPosition", "keys": [
        {"time": 0, "value": [0, 0, 0]},
        {"time": 1, "value": [10, 0, 0], "interpolation": "easeInOut"},
        {"time": 2, "value": [10, 20, 0]}]},
      {"path": "Lid", "property": "localScale", "keys": [
        {"time": 0.5, "value": [1, 1, 1], "interpolation": "step"},
        {"time": 1.5, "value": [2, 2, 2]}]},
      {"path": "Lid/Knob", "property": "localEulerAngles", "keys": [
        {"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 270, 0]}]},
      {"path": "Lid", "component": "material", "property": "_Tint", "type": "color", "keys": [
        {"time": 0, "value": [1, 1, 1, 1]}, {"time": 2, "value": [0, 0, 1, 0.5]}]},
      {"path": "Lid", "component": "material", "property": "_Gloss", "type": "float", "keys": [
        {"time": 0, "value": 0, "interpolation": "easeInOut"}, {"time": 2, "value": 1}]}
    ]},
    "Bob": {"tracks": [{"path": "", "property": "localPosition", "keys": [
      {"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]}]}]},
    "Show": {"length": 0.5, "tracks": []},
    "Blink": {"length": 0.25, "tracks": []}
  }
})";

class AnimatorTest : public ScratchAssetsTest {
  protected:
    // Builds the chain Piece, Lid, Knob. Track paths are relative to the animator's object, so ""
    // is Piece, "Lid" its child and "Lid/Knob" the grandchild; renaming or reparenting an object
    // here would leave the tracks of "Move" without targets.
    AnimatorTest() {
        lid.transform().SetParent(&piece.transform(), false);
        knob.transform().SetParent(&lid.transform(), false);
        // The material tracks of "Move" on path "Lid" write through this renderer.
        renderer = &lid.AddComponent<MeshRenderer>();
    }

    /// An animator on "Piece" running the controller written from `json`.
    Animator& AnimatorFor(const std::string& json) {
        // The file is written with its .json extension but loaded without it, because asset paths
        // omit the extension.
        folder.Write("Animations/Test.json", json);
        std::shared_ptr<const AnimatorController> controller =
            AnimatorController::Load("Animations/Test");
        // Throws instead of using ASSERT_TRUE, which returns without a value and so can't be used
        // in a function that returns a reference.
        if (!controller) throw std::runtime_error("the test controller was not written");
        // The controller has to be set while the component is being configured: an animator
        // created without one fails at creation. The callback borrows the local pointer by
        // reference, so it must run before this function returns.
        return piece.AddConfiguredComponent<Animator>(
            [&](Animator& animator) { animator.SetController(controller); });
    }

    // Must be declared before the three objects: members are initialised in declaration order, and
    // each of them is created by calling the engine.
    Engine engine;
    GameObject& piece = engine.CreateObject("Piece");
    GameObject& lid = engine.CreateObject("Lid");
    GameObject& knob = engine.CreateObject("Knob");
    MeshRenderer* renderer = nullptr;
};

// No frame runs between Play and the reads, so name, length and time must already be those of the
// new state. The same call accepts an explicit layer or -1, which searches the layers for the
// state.
TEST_F(AnimatorTest, PlaySwitchesTheStateAtOnceSoItsLengthIsReadable) {
    Animator& animator = AnimatorFor(kMachine);
    ASSERT_EQ(animator.GetLayerIndex("Base Layer"), 0);
    ASSERT_EQ(animator.GetLayerIndex("Face"), 1);
    EXPECT_EQ(animator.GetLayerIndex("Nope"), -1);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");
    EXPECT_EQ(animator.GetCurrentStateName(1), "Blank");

    const struct {
        const char* state;
        // What is passed to Play: -1 finds the state on whichever layer has it, so "Blink" with -1
        // switches layer 1, while "Blink" with 0 throws below.
        int requestedLayer;
        // The layer on which the state is expected to appear, and from which name, length and time
        // are read.
        int layer;
        float length;
    } cases[] = {
        {"Slide", -1, 0, 2.0f},   // length from the last key
        {"Show", -1, 0, 0.5f},    // length given, no tracks
        {"BobLoop", 0, 0, 0.5f},  // a looping state has its clip's length
        {"Blink", -1, 1, 0.25f},  // found on the second layer
        {"Held", -1, 0, 0.0f},    // no clip
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // Gives the outgoing state a time above zero; without this step the check that Play starts
        // from 0 could pass even if the time were simply carried over.
        engine.Step(0.3f);  // the previous state has played a while
        animator.Play(c.state, c.requestedLayer);
        EXPECT_EQ(animator.GetCurrentStateName(c.layer), c.state);
        EXPECT_FLOAT_EQ(animator.GetCurrentStateLength(c.layer), c.length);
        EXPECT_FLOAT_EQ(animator.GetCurrentStateTime(c.layer), 0.0f);
    }

    EXPECT_THROW(animator.Play("Nope"), std::out_of_range);
    EXPECT_THROW(animator.Play("Blink", 0), std::out_of_range);
    // The machine has layers 0 and 1, so 2 is just past the end. The value -1 means a search only
    // in Play; here it is an invalid index.
    EXPECT_THROW((void)animator.GetCurrentStateLength(2), std::out_of_range);
    EXPECT_THROW((void)animator.GetCurrentStateLength(-1), std::out_of_range);
}

// Each row restarts "Move" and reaches its time in a single step. At 1.25 s the position is a
// quarter into the eased segment: 3 * 0.0625 - 2 * 0.015625 = 0.15625, and 20 times that is the
// expected height of 3.125.
TEST_F(AnimatorTest, TracksSampleAtAndBetweenKeysOnTheObjectAndItsDescendants) {
    Animator& animator = AnimatorFor(kMachine);
    const struct {
        float time;
        Vector3 position;  // linear to 1 s, then eased
        float scale;       // step: 1 until its second key at 1.5 s
        // At 1.75 s the yaw is 270 * 0.875 = 236.25. Interpolating between the two end rotations
        // along the shorter arc would turn 90° backwards instead, so this column tells the two
        // methods apart.
        float yaw;         // Euler angles interpolated, so past 180° the long way round
        Vector4 tint;      // linear
        // The easing spans the whole 2 s here, so at 0.25 s u is 0.125 and the value is 0.046875 -
        // 0.00390625 = 0.04296875.
        float gloss;       // eased: 3u² − 2u³
    } cases[] = {
        {0.25f, {2.5f, 0, 0}, 1.0f, 33.75f, {0.875f, 0.875f, 1, 0.9375f}, 0.04296875f},
        {0.5f, {5, 0, 0}, 1.0f, 67.5f, {0.75f, 0.75f, 1, 0.875f}, 0.15625f},
        {1.0f, {10, 0, 0}, 1.0f, 135.0f, {0.5f, 0.5f, 1, 0.75f}, 0.5f},
        {1.25f, {10, 3.125f, 0}, 1.0f, 168.75f, {0.375f, 0.375f, 1, 0.6875f}, 0.68359375f},
        {1.75f, {10, 16.875f, 0}, 2.0f, 236.25f, {0.125f, 0.125f, 1, 0.5625f}, 0.95703125f},
        {3.0f, {10, 20, 0}, 2.0f, 270.0f, {0, 0, 1, 0.5f}, 1.0f},  // held after the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        // Playing the state that is already current must restart it. If it carried on, the second
        // row would sample at 0.75 s and find x at 7.5 instead of 5.
        animator.Play("Move");
        engine.Step(c.time);
        EXPECT_TRUE(Near(piece.transform().LocalPosition(), c.position));
        EXPECT_TRUE(Near(lid.transform().LocalScale(), Vector3(c.scale)));
        const Quaternion expected = EulerDegrees({0.0f, c.yaw, 0.0f});
        // A quaternion and its negation describe the same rotation, hence the absolute value. The
        // dot product is the cosine of half the angle between the two, so a tolerance of 1e-5
        // accepts an error of about half a degree.
        EXPECT_NEAR(std::abs(glm::dot(knob.transform().LocalRotation(), expected)), 1.0f, 1e-5f)
            << "yaw " << ToEulerDegrees(knob.transform().LocalRotation()).y;
        const Material& material = renderer->MaterialInstance();
        // Fatal on purpose: the next line dereferences the optional, which is undefined when it is
        // empty.
        ASSERT_TRUE(material.GetColor("_Tint").has_value());
        EXPECT_TRUE(Near(*material.GetColor("_Tint"), c.tint, 1e-5f));
        ASSERT_TRUE(material.GetFloat("_Gloss").has_value());
        EXPECT_NEAR(*material.GetFloat("_Gloss"), c.gloss, 1e-5f);
    }
}

// "Bob" rises 1 unit in 0.5 s. Three frames reach 0.6 s: the single play holds height 1, while the
// loop wraps to 0.1 s and height 0.2. Six frames reach 1.2 s, which wraps twice to 0.2 s and
// height 0.4.
TEST_F(AnimatorTest, AStateLoopsItsClipOrHoldsTheLastFrame) {
    Animator& animator = AnimatorFor(kMachine);
    const struct {
        const char* state;
        int frames;  // of 0.2 s
        float height;
    } cases[] = {
        {"BobOnce", 2, 0.8f}, {"BobOnce", 3, 1.0f}, {"BobOnce", 6, 1.0f},
        {"BobLoop", 2, 0.8f}, {"BobLoop", 3, 0.2f}, {"BobLoop", 6, 0.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " after " + std::to_string(c.frames) + " frames");
        animator.Play(c.state);
        // Frames of 0.2 s never land on the first wrap at 0.5 s, so the loop has to keep the
        // remainder of the frame; restarting from 0 would give a different height.
        for (int i = 0; i < c.frames; ++i) engine.Step(0.2f);
        EXPECT_NEAR(piece.transform().LocalPosition().y, c.height, 1e-4f);
    }
}

// Builds a machine whose only transition compares "Status" with the threshold. The mode is pasted
// into the JSON unescaped, so it must be a plain word. Neither state has a clip, and with no
// default state named the first one, "Idle", is where the layer starts.
std::string IntegerMachine(const char* mode, int threshold) {
    return std::string(R"({"parameters": [{"name": "Status", "type": "int", "default": 7}],
        "layers": [{"name": "Base Layer", "states": [
          {"name": "Idle", "transitions": [{"to": "Target", "conditions": [
            {"parameter": "Status", "mode": ")") +
           mode + R"(", "value": )" + std::to_string(threshold) + R"(}]}]},
          {"name": "Target"}]}],
        "clips": {}})";
}

// Each mode is tried with a value that satisfies it and one that does not; 1 against 1 shows that
// "greater" and "less" are strict. The row with -3 and -4 covers a negative threshold.
TEST(AnimatorIntegerTransition, FiresWhenItsComparisonHolds) {
    const struct {
        const char* mode;
        int threshold;
        int value;
        bool fires;
    } cases[] = {
        {"equals", 1, 1, true},    {"equals", 1, 2, false}, {"notEqual", 1, 2, true},
        {"notEqual", 1, 1, false}, {"greater", 1, 2, true}, {"greater", 1, 1, false},
        {"less", 1, 0, true},      {"less", 1, 1, false},   {"less", -3, -4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.threshold) + " with " +
                     std::to_string(c.value));
        ScratchFolder folder;
        Assets::SetRoot(folder.Path());
        folder.Write("Machine.json", IntegerMachine(c.mode, c.threshold));
        std::shared_ptr<const AnimatorController> controller = AnimatorController::Load("Machine");
        // The root is shared by the whole program, so it is put back as soon as the file is loaded
        // and before the assertion, whose failure would leave the test with the scratch folder
        // still set.
        Assets::SetRoot({});
        ASSERT_TRUE(controller);

        Engine engine;
        Animator& animator =
            engine.CreateObject("Lumberjack").AddConfiguredComponent<Animator>([&](Animator& a) {
                a.SetController(controller);
            });
        // The declared 7 differs from every value in the table, so the read after SetInteger can't
        // succeed by finding the default.
        EXPECT_EQ(animator.GetInteger("Status"), 7);  // the declared default
        animator.SetInteger("Status", c.value);
        EXPECT_EQ(animator.GetInteger("Status"), c.value);
        EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");  // transitions wait for a frame
        engine.Step(0.1f);
        EXPECT_EQ(animator.GetCurrentStateName(0), c.fires ? "Target" : "Idle");
    }
}

// "Idle" lists two transitions that test the trigger, the first also requiring "Hold". They are
// tried in order, and the one that fires consumes the trigger; one whose conditions are only
// partly met leaves it alone.
TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsConsumed) {
    Animator& animator = AnimatorFor(kMachine);
    EXPECT_FALSE(animator.GetTrigger("Play"));

    animator.SetTrigger("Play");
    EXPECT_TRUE(animator.GetTrigger("Play"));
    engine.Step(0.1f);
    // The first transition also needs "Hold", so the second one fires and takes the trigger.
    EXPECT_EQ(animator.GetCurrentStateName(0), "Show");
    EXPECT_FALSE(animator.GetTrigger("Play"));

    // "Show" leaves on exit time: its 0.5 s clip plays out first.
    engine.Step(0.2f);
    // The frame that entered "Show" already counted its 0.1 s, so its time is now about 0.5 s. The
    // exit is looked at before a frame advances, which is why the state is still current here and
    // leaves in the next step.
    engine.Step(0.2f);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Show");
    engine.Step(0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");
    for (int i = 0; i < 5; ++i) engine.Step(0.2f);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle") << "a consumed trigger fired again";

    // A reset trigger fires nothing.
    animator.SetTrigger("Play");
    // Both calls happen before any frame, so the animator never sees the trigger set when it looks
    // at transitions.
    animator.ResetTrigger("Play");
    engine.Step(0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");

    // A trigger that waits for its other condition stays set until that holds.
    animator.Play("Held");
    animator.SetTrigger("Play");
    engine.Step(0.1f);
    EXPECT_TRUE(animator.GetTrigger("Play")) << "no transition of \"Held\" tests it";
    // Play changes only the state. The trigger set during "Held" survives the switch and is still
    // waiting when "Idle" is looked at.
    animator.Play("Idle");
    // With the flag on, both transitions of "Idle" could fire. The earlier one wins, so the result
    // is "Held" and not "Show".
    animator.SetBool("Hold", true);
    engine.Step(0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Held");
    EXPECT_FALSE(animator.GetTrigger("Play"));
}

TEST_F(AnimatorTest, BoolTransitionsFromAnyStateFollowTheFlagWithoutReenteringTheState) {
    // Transitions from any state are also considered while their own target is current. The two
    // conditions are opposites, so one of them holds in every frame, and only the rule against
    // re-entering lets "On" play on.
    Animator& animator = AnimatorFor(R"({
      "parameters": [{"name": "IsOn", "type": "bool"}],
      "layers": [{"name": "Base Layer", "defaultState": "Off",
        "states": [{"name": "Off"}, {"name": "On", "clip": "Glow"}],
        "anyStateTransitions": [
          {"to": "On", "conditions": [{"parameter": "IsOn", "mode": "true"}]},
          {"to": "Off", "conditions": [{"parameter": "IsOn", "mode": "false"}]}]}],
      "clips": {"Glow": {"length": 1}}})");
    EXPECT_FALSE(animator.GetBool("IsOn"));
    // The flag starts false, so the transition to "Off" already holds here although "Off" is the
    // current state.
    engine.Step(0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Off");

    animator.SetBool("IsOn", true);
    EXPECT_TRUE(animator.GetBool("IsOn"));
    engine.Step(0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(0), "On");
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(0), "On");
    // Three frames of 0.1 s count: the one that took the transition and the two after it. Entering
    // the state again in each frame would leave the time at 0.1.
    EXPECT_NEAR(animator.GetCurrentStateTime(0), 0.3f, 1e-5f) << "the state was entered again";

    animator.SetBool("IsOn", false);
    engine.Step(0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Off");
}

// A name declared with another type is treated just like an unknown name: both throw
// std::out_of_range, and no value is converted between types.
TEST_F(AnimatorTest, ParametersOfUnknownNamesOrAnotherTypeAreLookupErrors) {
    Animator& animator = AnimatorFor(kMachine);
    EXPECT_THROW(animator.SetInteger("Status", 1), std::out_of_range);  // not declared here
    EXPECT_THROW(animator.SetInteger("Hold", 1), std::out_of_range);    // a bool
    EXPECT_THROW(animator.SetBool("Play", true), std::out_of_range);    // a trigger
    EXPECT_THROW(animator.SetTrigger("Hold"), std::out_of_range);
    EXPECT_THROW((void)animator.GetTrigger("Nope"), std::out_of_range);
}

TEST_F(AnimatorTest, ADisabledAnimatorNeitherAdvancesNorWrites) {
    Animator& animator = AnimatorFor(kMachine);
    // A position that "Slide" never passes through, so that any write by the animator would show.
    piece.transform().SetLocalPosition({7.0f, 7.0f, 7.0f});
    animator.SetEnabled(false);
    animator.Play("Slide");  // still switches and reports its length
    EXPECT_FLOAT_EQ(animator.GetCurrentStateLength(0), 2.0f);
    engine.Step(0.5f);
    engine.Step(0.5f);
    EXPECT_TRUE(Near(piece.transform().LocalPosition(), {7.0f, 7.0f, 7.0f}));
    EXPECT_FLOAT_EQ(animator.GetCurrentStateTime(0), 0.0f);

    animator.SetEnabled(true);
    // A quarter of the 2 s clip gives x = 8 * 0.25 = 2. Had the disabled second been counted, x
    // would be 6.
    engine.Step(0.5f);  // resumes from the state's start
    EXPECT_TRUE(Near(piece.transform().LocalPosition(), {2.0f, 0.0f, 0.0f}));

    animator.SetEnabled(false);
    // The steps so far have set the flag. Clearing it lets the next check notice a write even if
    // it stored the same position again.
    piece.transform().SetChanged(false);
    engine.Step(0.5f);
    EXPECT_TRUE(Near(piece.transform().LocalPosition(), {2.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(piece.transform().HasChanged());
    EXPECT_FLOAT_EQ(animator.GetCurrentStateTime(0), 0.5f);
}

TEST_F(AnimatorTest, AHeldLastFrameAndOtherPropertiesAreLeftAlone) {
    Animator& animator = AnimatorFor(kMachine);
    animator.Play("Slide");
    // Passes the end at 2 s, so this frame writes the last key; after that the animator has
    // nothing new to write.
    engine.Step(2.5f);
    ASSERT_TRUE(Near(piece.transform().LocalPosition(), {8.0f, 0.0f, 0.0f}));
    // Another component turns the object while the clip holds its position.
    piece.transform().SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
    // Setting the angles marks the transform as changed too, so the flag is cleared after it and
    // not before.
    piece.transform().SetChanged(false);
    engine.Step(0.1f);
    EXPECT_FALSE(piece.transform().HasChanged()) << "the held frame was written again";
    EXPECT_NEAR(ToEulerDegrees(piece.transform().LocalRotation()).x, 30.0f, 1e-3f);
}

/// Plays a state the way the play states do: enable, play, wait the reported length, disable.
class Director : public Component {
  public:
    // Not owned. The test must set it before starting the routine, which uses it without a check.
    Animator* animator = nullptr;
    /// The animated object's position when the wait ended.
    std::optional<Vector3> positionAtEnd;

    // The name is taken by value so that the coroutine keeps its own copy; the temporary string
    // made by the caller is destroyed at the end of the statement that starts the routine.
    Routine PlayAndWait(std::string state) {
        animator->SetEnabled(true);
        animator->Play(state);
        // Read straight after Play with no frame between, which works because Play switches the
        // state at once. Otherwise the wait would use the length of the state before.
        const float duration =
            animator->GetCurrentStateLength(animator->GetLayerIndex("Base Layer"));
        co_await Seconds{duration};
        // Nothing is animated after this, so the last frame must have been written by the time the
        // wait ends. The position below records whether it was.
        animator->SetEnabled(false);
        positionAtEnd = animator->transform().LocalPosition();
    }
};

TEST_F(AnimatorTest, ARoutineWaitingTheReportedLengthFindsTheLastFrameWritten) {
    Animator& animator = AnimatorFor(kMachine);
    animator.SetEnabled(false);
    Director& director = engine.CreateObject("Play System").AddComponent<Director>();
    director.animator = &animator;
    // 0.49999988 s: four frames sum to a hair under 2 s, which the wait counts as done.
    for (const float dt : {1.0f / 60.0f, 0.1f, 0.3f, 0.7f, 0.49999988f}) {
        SCOPED_TRACE(dt);
        // Moves the object back from where the previous round left it, so that an old (8, 0, 0)
        // can't satisfy the check.
        piece.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        director.positionAtEnd.reset();
        director.StartRoutine(director.PlayAndWait("Slide"));
        // The limit of 200 frames ends the loop if the wait never finishes; the assertion below
        // then reports it.
        for (int frame = 0; frame < 200 && !director.positionAtEnd; ++frame) engine.Step(dt);
        ASSERT_TRUE(director.positionAtEnd.has_value());
        // The tight tolerance matters for the last frame time. Sampling at 1.9999995 s would leave
        // x about 0.0000019 short of 8, more than the 0.000001 allowed, so the animator too must
        // treat the clip as finished.
        EXPECT_TRUE(Near(*director.positionAtEnd, {8.0f, 0.0f, 0.0f}, 1e-6f));
    }
}

// Covers both ways a target can be missing: no object at the path, and an object without the named
// component. The third track must still reach its end.
TEST_F(AnimatorTest, AMissingTrackTargetIsLoggedOnceAndTheOtherTracksRun) {
    Animator& animator = AnimatorFor(R"({
      "layers": [{"name": "Base Layer", "states": [{"name": "Go", "clip": "Go"}]}],
      "clips": {"Go": {"tracks": [
        {"path": "Lid/Ghost", "property": "localScale", "keys": [{"time": 0, "value": [2, 2, 2]}]},
        {"path": "Lid/Knob", "component": "image", "property": "fillAmount", "type": "float",
         "keys": [{"time": 0, "value": 1}]},
        {"path": "", "property": "localPosition", "keys": [
          {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}]}}})");
    // Starts listening only after the animator exists, so the expected errors are those logged
    // while frames run.
    LogCapture log;
    for (int i = 0; i < 4; ++i) engine.Step(0.25f);
    EXPECT_TRUE(Near(piece.transform().LocalPosition(), {1.0f, 0.0f, 0.0f}));
    // Four frames but two entries: one for each broken track, not one for each frame. Fatal
    // because the entries are indexed below.
    ASSERT_EQ(log.Entries().size(), 2u);
    for (const LogCapture::Entry& entry : log.Entries()) {
        EXPECT_EQ(entry.level, LogLevel::Error);
        EXPECT_THAT(entry.message, HasSubstr("\"Piece\": animator clip \"Go\""));
    }
    EXPECT_THAT(log.Entries()[0].message, HasSubstr("track 0: no object at path \"Lid/Ghost\""));
    EXPECT_THAT(log.Entries()[1].message,
                HasSubstr("track 1: object \"Knob\" has no component \"image\""));
    EXPECT_EQ(animator.GetCurrentStateName(0), "Go");
}

TEST(AnimatorWithoutController, StopsAtCreationWithAnErrorNamingTheObject) {
    // Listens before the object is created, because the error is logged while the component is
    // being added.
    LogCapture log;
    Engine engine;
    Animator& animator = engine.CreateObject("Lumberjack").AddComponent<Animator>();
    EXPECT_TRUE(animator.HasFailed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Lumberjack"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animator needs a controller"));
    // With no controller there are no states, so Play answers as it does for an unknown name.
    EXPECT_THROW(animator.Play("Idle"), std::out_of_range);
    // The failed animator stays on its object, and stepping the engine with it must not throw.
    engine.Step(0.1f);
}

}  // namespace
}  // namespace turnery
