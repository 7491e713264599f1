// Animator controller assets: a malformed document is an error naming the file and the member,
// and the workpiece's authored transitions load with the states the play flow plays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "progress/ScratchAssets.h"

namespace turnery {
namespace {

using ::testing::HasSubstr;

// A valid controller that each malformed case changes in one place.
constexpr const char* kValid = R"({
  "parameters": [{"name": "Status", "type": "int"}, {"name": "Play", "type": "trigger"}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
    {"name": "Idle", "loop": true, "transitions": [
      {"to": "Move", "conditions": [{"parameter": "Status", "mode": "equals", "value": 1}]}]},
    {"name": "Move", "clip": "Move", "transitions": [{"to": "Idle", "exitTime": true}]}]}],
  "clips": {"Move": {"length": 2, "tracks": [
    {"path": "Lid/Knob", "property": "localPosition", "keys": [
      {"time": 0, "value": [0, 0, 0], "interpolation": "easeInOut"},
      {"time": 1, "value": [1, 2, 3]}]},
    {"path": "", "component": "material", "property": "_Tint", "type": "color", "keys": [
      {"time": 0, "value": [1, 1, 1]}]}]}}
})";

// `folder`, inherited from the base, receives the documents these tests write. They are written
// with the .json extension and loaded without it.
class AnimatorControllerTest : public ScratchAssetsTest {};

// Baseline for the malformed cases below, which all start from the same document: if it did not
// load, one of them could fail for a reason other than its own change.
TEST_F(AnimatorControllerTest, TheValidDocumentLoads) {
    folder.Write("Animations/Test.json", kValid);
    const std::shared_ptr<const AnimatorController> controller =
        AnimatorController::Load("Animations/Test");
    ASSERT_TRUE(controller);
    ASSERT_EQ(controller->layers.size(), 1u);
    const AnimatorController::Layer& layer = controller->layers[0];
    // States keep the document's order, so Idle is 0 and Move is 1. Being an ASSERT, this stops
    // the test before states[1] is read on a wrong assumption.
    ASSERT_EQ(layer.FindState("Move"), 1);
    // The length is the clip's own "length" member, 2, and not the time of its last key, which is
    // 1.
    EXPECT_FLOAT_EQ(controller->LengthOf(layer.states[1]), 2.0f);
    EXPECT_TRUE(layer.states[0].loop);
    // The target named "Move" in the document is held as an index into the layer's states.
    EXPECT_EQ(layer.states[0].transitions[0].destination, 1);
    EXPECT_TRUE(layer.states[1].transitions[0].exitTime);
    // A file that does not exist gives a null pointer, unlike a malformed one, whose error message
    // the next test examines.
    EXPECT_FALSE(AnimatorController::Load("Animations/Missing")) << "a missing asset is none";
}

TEST_F(AnimatorControllerTest, AMalformedDocumentNamesTheFileAndTheMember) {
    // JSON Pointer prefixes of the two places changed most often. The loader's messages write the
    // same places with dots and brackets: /clips/Move/tracks/0/keys/1/time is reported as
    // clips.Move.tracks[0].keys[1].time.
    const std::string clip = "/clips/Move/tracks/0";
    const std::string idle = "/layers/0/states/0";
    const struct {
        const char* op;  // JSON patch operation on the valid document
        // A std::string, since many cases build it by appending to `clip` or `idle`.
        std::string path;
        // JSON text, parsed before use, so a string carries its own quotes: "0" is the number
        // zero, while "\"0\"" is a string and triggers the type error. It stays empty for "remove"
        // and is then not parsed.
        const char* value;
        // Matched as a substring, so a case may leave out the start of the member's path, as
        // "states[0].loop" does with "layers[0].", or the end of the message.
        const char* expected;
    } cases[] = {
        {"remove", "/layers", "", "missing member \"layers\""},
        {"replace", "/layers", "[]", "layers: a controller needs at least one layer"},
        {"replace", "/clips", "[]", "clips: expected an object of named clips, found array"},
        {"remove", idle + "/name", "", "layers[0].states[0]: missing member \"name\""},
        {"replace", idle + "/loop", "1", "states[0].loop: expected true or false, found number"},
        {"replace", "/layers/0/states/1/name", "\"Idle\"",
         "states[1].name: a second state named \"Idle\""},
        {"replace", "/layers/0/defaultState", "\"Nope\"",
         "layers[0].defaultState: no state named \"Nope\""},
        {"replace", "/layers/0/states/1/clip", "\"Nope\"",
         "states[1].clip: no clip named \"Nope\""},
        {"replace", idle + "/transitions/0/to", "\"Nowhere\"",
         "states[0].transitions[0].to: no state named \"Nowhere\" in layer \"Base Layer\""},
        {"replace", "/layers/0/states/1/transitions/0/exitTime", "false",
         "states[1].transitions[0]: a transition needs conditions or an exit time"},
        {"replace", idle + "/transitions/0/conditions/0/parameter", "\"Speed\"",
         "conditions[0].parameter: no parameter named \"Speed\""},
        {"replace", idle + "/transitions/0/conditions/0/mode", "\"true\"",
         "conditions[0].mode: mode \"true\" does not apply to the int parameter \"Status\""},
        {"replace", idle + "/transitions/0/conditions/0/mode", "\"above\"",
         "conditions[0].mode: unknown mode \"above\""},
        {"remove", idle + "/transitions/0/conditions/0/value", "",
         "conditions[0]: missing member \"value\""},
        {"replace", "/parameters/1/type", "\"float\"",
         "parameters[1].type: unknown parameter type \"float\""},
        {"replace", "/parameters/1/name", "\"Status\"",
         "parameters[1].name: a second parameter named \"Status\""},
        {"replace", clip + "/keys/1/time", "0",
         "clips.Move.tracks[0].keys[1].time: keys must be in increasing time"},
        {"replace", clip + "/keys/0/time", "-1",
         "clips.Move.tracks[0].keys[0].time: a key's time cannot be negative"},
        {"replace", clip + "/keys/0/time", "\"0\"",
         "clips.Move.tracks[0].keys[0].time: expected a number, found string"},
        {"replace", clip + "/keys/0/interpolation", "\"bouncy\"",
         "clips.Move.tracks[0].keys[0].interpolation: unknown interpolation \"bouncy\""},
        {"replace", clip + "/keys/1/value", "[1, 2]",
         "clips.Move.tracks[0].keys[1].value: expected [x, y, z], found 2 elements"},
        {"replace", clip + "/keys", "[]", "clips.Move.tracks[0].keys: a track needs at least one"},
        {"replace", clip + "/property", "\"position\"",
         "clips.Move.tracks[0].property: unknown property \"position\""},
        {"replace", clip + "/path", "\"Lid//Knob\"", "clips.Move.tracks[0].path: a child path"},
        {"remove", "/clips/Move/tracks/1/type", "",
         "clips.Move.tracks[1]: missing member \"type\""},
        {"replace", "/clips/Move/tracks/1/keys/0/value", "[2, 0, 0]",
         "clips.Move.tracks[1].keys[0].value[0]: colour channel outside 0 to 1"},
        {"replace", "/clips/Move/length", "0.5",
         "clips.Move.length: the clip ends before its last key"},
    };
    for (const auto& c : cases) {
        // The expectations sit in a loop, so this trace is what tells which case failed.
        SCOPED_TRACE(std::string(c.op) + " " + c.path);
        nlohmann::json operation = {{"op", c.op}, {"path", c.path}};
        // A removal takes no value, and parsing its empty text would throw.
        if (std::string(c.op) != "remove") operation["value"] = nlohmann::json::parse(c.value);
        // Each case patches a freshly parsed document, so changes never add up from one case to
        // the next. A path that does not exist in the document makes patch() throw, so a mistyped
        // case cannot pass unnoticed.
        const nlohmann::json document =
            nlohmann::json::parse(kValid).patch(nlohmann::json::array({operation}));
        // Every round overwrites the same file, so the expectations hold only if Load reads it
        // anew each time. The returned path is what the message has to contain.
        const std::filesystem::path file = folder.Write("Animations/Bad.json", document.dump());
        const std::string message =
            ErrorOf([] { (void)AnimatorController::Load("Animations/Bad"); });
        EXPECT_THAT(message, HasSubstr(file.string()));
        EXPECT_THAT(message, HasSubstr(c.expected));
    }
}

// A plain TEST without the scratch folder's fixture, because it loads the authored asset and not a
// document written here.
TEST(WorkpieceAnimations, BothTransitionsLoadAsEasedOneSecondMovesThatFollowOnFromEachOther) {
    const std::shared_ptr<const AnimatorController> controller =
        AnimatorController::Load("Animations/Workpiece");
    ASSERT_TRUE(controller);
    Engine engine;
    GameObject& workpiece = engine.CreateObject("Workpiece");
    Animator& animator = workpiece.AddConfiguredComponent<Animator>(
        [&](Animator& a) { a.SetController(controller); });
    const int base = animator.GetLayerIndex("Base Layer");
    ASSERT_EQ(base, 0);

    // Idle until played: it writes nothing.
    workpiece.transform().SetChanged(false);
    // Half a second with no state played must leave the changed flag, cleared just above, unset.
    engine.Step(0.5f);
    EXPECT_FALSE(workpiece.transform().HasChanged());

    struct Pose {
        Vector3 position;
        Vector3 scale;
    };
    // Plays the state from its beginning and advances by a fraction of its length in one step, so
    // samples may be taken in any order. The length is read after Play because it belongs to the
    // current state. A fraction of 0 still steps the engine, by zero seconds, and must yield the
    // opening pose.
    const auto play = [&](const char* state, float fraction) {
        animator.Play(state, base);
        engine.Step(fraction * animator.GetCurrentStateLength(base));
        return Pose{workpiece.transform().LocalPosition(), workpiece.transform().LocalScale()};
    };
    // Share of the straight distance between two poses already covered, by position alone: from z
    // = 0 to z = −4, a piece at z = −1 gives 0.25. The end poses must differ in position, or this
    // divides by zero.
    const auto progress = [](const Pose& from, const Pose& to, const Pose& at) {
        return glm::length(at.position - from.position) / glm::length(to.position - from.position);
    };

    for (const char* state : {"TurningToPainting", "PaintingToEvaluating"}) {
        SCOPED_TRACE(state);
        animator.Play(state, base);
        // Accepts 0.75 to 1.25 seconds, read straight after Play without a step between.
        EXPECT_NEAR(animator.GetCurrentStateLength(base), 1.0f, 0.25f);
    }

    // Turning to painting starts at the lathe (the origin, full size) and ends nearer the
    // camera, which looks along +z from far down −z, and larger.
    const Pose lathe = play("TurningToPainting", 0.0f);
    const Pose painting = play("TurningToPainting", 1.0f);
    EXPECT_EQ(lathe.position, Vector3(0.0f));
    EXPECT_EQ(lathe.scale, Vector3(1.0f));
    EXPECT_LT(painting.position.z, -3.0f);
    EXPECT_GT(painting.scale.x, 1.0f);
    // Equal on all three axes, so the piece grows without being distorted.
    EXPECT_EQ(painting.scale, Vector3(painting.scale.x));
    // Eased: slow out of the start, half way at half time.
    EXPECT_LT(progress(lathe, painting, play("TurningToPainting", 0.1f)), 0.05f);
    // Linear motion would pass this check too; it is the one before that rules it out, since a
    // linear move would have covered 0.1 of the way at a tenth of the time, over the 0.05 allowed.
    EXPECT_NEAR(progress(lathe, painting, play("TurningToPainting", 0.5f)), 0.5f, 0.01f);

    // Painting to evaluating starts where painting stood and moves the piece aside, far enough
    // that its mirror image across x = 0 (where the target is shown) does not touch it: the
    // piece is 30 units long at scale 1.
    const Pose start = play("PaintingToEvaluating", 0.0f);
    const Pose evaluating = play("PaintingToEvaluating", 1.0f);
    // Compared exactly: the second clip has to open on the very pose the first one ends with, or
    // the piece would jump between them.
    EXPECT_EQ(start.position, painting.position);
    EXPECT_EQ(start.scale, painting.scale);
    // Half the length is 15 times the scale, so this is the x of the end nearer the mirror plane.
    // At x = 10 and scale 0.5 it would be 10 − 7.5 = 2.5, with the image's end at −2.5. The bound
    // of 0.5 thus keeps the two more than one unit apart.
    EXPECT_GT(evaluating.position.x - 15.0f * evaluating.scale.x, 0.5f);
    EXPECT_EQ(evaluating.scale, Vector3(evaluating.scale.x));
    // The same pair of easing checks as for the first transition, now measured from the painting
    // pose.
    EXPECT_LT(progress(start, evaluating, play("PaintingToEvaluating", 0.1f)), 0.05f);
    EXPECT_NEAR(progress(start, evaluating, play("PaintingToEvaluating", 0.5f)), 0.5f, 0.01f);
}

}  // namespace
}  // namespace turnery
