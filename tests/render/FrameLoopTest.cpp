// The frame loop on the headless backend: replayed touches reach the game frame by frame,
// the recorder writes what the frames ran with, the frame times are summarised, and a
// replay's keyboard events type into a text field.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend/FrameLoop.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/EventSystem.h"
#include "platform/core/ReplayFile.h"
#include "platform/core/ReplayRecorder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace turnery {
namespace {

/// Keeps the touches and frame times each frame saw.
class TouchLog : public Component {
  public:
    // One entry per update, so the index counts frames from 0: a replay line with "frame":1 shows
    // up in frames[0].
    std::vector<std::vector<Touch>> frames;
    std::vector<float> durations;

  protected:
    void OnFrame() override {
        // The list is stored by value, so later frames cannot change what an earlier one recorded.
        frames.push_back(engine().GetInput().Touches());
        durations.push_back(engine().Time().unscaledDeltaTime);
    }
};

// Three replay frames drive a run of five, so the test covers both the replayed touches and the
// empty frames after them. The recording is then read back and compared with what the component
// saw.
TEST(FrameLoop, ReplayFeedsTouchesFrameByFrameAndTheRecorderWritesThem) {
    HeadlessBackend::Settings settings;
    settings.width = 100;
    settings.height = 200;
    // The loop must hand this duration to the engine unchanged; the log's durations are compared
    // with it below.
    settings.frameDuration = 0.025f;
    HeadlessBackend backend(settings);
    Engine engine;
    auto& log = engine.CreateObject("log").AddComponent<TouchLog>();

    // Recorded on a screen twice as large.
    const ReplayFile replay = ReplayFile::Parse(
        R"({"frame":1,"screen":[200,400],"touches":[{"id":0,"x":20,"y":40,"phase":"Began"}]}
{"frame":2,"screen":[200,400],"touches":[{"id":0,"x":60,"y":80,"phase":"Moved"}]}
{"frame":3,"screen":[200,400],"touches":[{"id":0,"x":60,"y":80,"phase":"Ended"}]})",
        "drag");
    const auto file = std::filesystem::path(::testing::TempDir()) / "loop_record.jsonl";
    FrameLoop::Result result;
    {
        // The inner scope destroys the recorder before the file is loaded again below; the result
        // is declared outside because it is checked afterwards.
        ReplayRecorder recorder(file);
        FrameLoop::Settings loop;
        loop.frameLimit = 5;
        loop.replay = &replay;
        loop.recorder = &recorder;
        result = FrameLoop::Run(engine, backend, loop);
    }

    EXPECT_EQ(result.frames, 5u);
    EXPECT_EQ(result.stepMilliseconds.size(), 5u);
    // The size checks are assertions because the lines after them index into the lists.
    ASSERT_EQ(log.frames.size(), 5u);
    ASSERT_EQ(log.frames[1].size(), 1u);
    EXPECT_EQ(log.frames[1][0].phase, TouchPhase::Moved);
    // The replay's (60, 80) on 200×400 is halved on both axes.
    EXPECT_EQ(log.frames[1][0].position, Vector2(30, 40));  // scaled onto 100×200
    EXPECT_EQ(log.frames[2][0].phase, TouchPhase::Ended);
    EXPECT_TRUE(log.frames[3].empty());  // past the replay's end
    EXPECT_TRUE(log.frames[4].empty());
    for (float d : log.durations) EXPECT_FLOAT_EQ(d, 0.025f);

    const ReplayFile written = ReplayFile::Load(file);
    // Frames without touches are recorded too, so the count is the five frames run and not the
    // replay's three.
    ASSERT_EQ(written.FrameCount(), 5u);
    // The recording carries the backend's screen size, not the 200 of the replay that was fed in.
    EXPECT_EQ(written.GetFrame(0).screenWidth, 100);
    for (std::size_t f = 0; f < 5; ++f) {
        // Asking for the recorded size leaves the positions unscaled, so they can be compared
        // exactly.
        const std::vector<Touch> touches = written.TouchesFor(f, 100, 200);
        ASSERT_EQ(touches.size(), log.frames[f].size());
        for (std::size_t t = 0; t < touches.size(); ++t) {
            EXPECT_EQ(touches[t].position, log.frames[f][t].position);
        }
    }
}

// The hook is called after each frame with the number of frames finished, counted from 1. Its
// false on 3 ends the run, and that third frame still counts in the result and in the engine's
// time.
TEST(FrameLoop, StopsWhenTheAfterFrameHookSaysSo) {
    HeadlessBackend::Settings settings;
    settings.width = 8;
    settings.height = 8;
    HeadlessBackend backend(settings);
    Engine engine;
    std::vector<std::size_t> seen;
    const FrameLoop::Result result = FrameLoop::Run(engine, backend, {}, [&](std::size_t frame) {
        seen.push_back(frame);
        return frame < 3;
    });
    EXPECT_EQ(result.frames, 3u);
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(engine.Time().frameCount, 3u);
}

TEST(FrameLoop, MeanAndNearestRankPercentile) {
    FrameLoop::Result result;
    // With no frames measured, both figures are 0 instead of a division by zero or a read from an
    // empty list.
    EXPECT_EQ(result.MeanMilliseconds(), 0.0);
    EXPECT_EQ(result.PercentileMilliseconds(99), 0.0);
    // Filled from 100 down to 1, so a percentile that forgot to sort would give the wrong value.
    // The mean is 5050 / 100 = 50.5.
    for (int i = 100; i >= 1; --i) result.stepMilliseconds.push_back(i);
    EXPECT_DOUBLE_EQ(result.MeanMilliseconds(), 50.5);
    EXPECT_DOUBLE_EQ(result.PercentileMilliseconds(99), 99.0);
    EXPECT_DOUBLE_EQ(result.PercentileMilliseconds(100), 100.0);
    result.stepMilliseconds = {5.0, 1.0, 9.0};
    // Nearest rank rounds up: 99% of 3 samples is 2.97, so rank 3 of 1, 5, 9 gives 9. For 50% it
    // is 1.5, so rank 2 gives 5.
    EXPECT_DOUBLE_EQ(result.PercentileMilliseconds(99), 9.0);
    EXPECT_DOUBLE_EQ(result.PercentileMilliseconds(50), 5.0);
    // Over a range of frames only: [1, 3) holds 1 and 9.
    EXPECT_DOUBLE_EQ(FrameLoop::Result::Percentile(result.stepMilliseconds, 99, 1, 3), 9.0);
    // Half of two samples is rank 1, the smaller one; there is no averaging between neighbours.
    EXPECT_DOUBLE_EQ(FrameLoop::Result::Percentile(result.stepMilliseconds, 50, 1, 3), 1.0);
    // An empty range, and one that starts past the last sample, both give 0.
    EXPECT_EQ(FrameLoop::Result::Percentile(result.stepMilliseconds, 99, 2, 2), 0.0);
    EXPECT_EQ(FrameLoop::Result::Percentile(result.stepMilliseconds, 99, 5, 9), 0.0);
}

/// Frames whose updates had run at each call of RecordRender.
std::vector<std::size_t> renderedAfter;
// The callback is a plain function and cannot capture the log, so the test must set this pointer
// before the first render.
const TouchLog* renderLog = nullptr;
// The log grows by one in each update, so its size here tells whether the update came first: 1, 2,
// 3 if so, 0, 1, 2 if the render ran ahead.
void RecordRender() { renderedAfter.push_back(renderLog->frames.size()); }

TEST(FrameLoop, ATouchSourceDrivesEveryFrameAndTheUpdateShareEndsWhereTheRenderBegins) {
    HeadlessBackend::Settings settings;
    settings.width = 100;
    settings.height = 200;
    HeadlessBackend backend(settings);
    Engine engine;
    auto& log = engine.CreateObject("log").AddComponent<TouchLog>();
    renderLog = &log;
    // The list outlives the test, so a repeated run in the same process would otherwise start with
    // old entries.
    renderedAfter.clear();
    engine.SetRenderCallback(&RecordRender);

    // The touch source wins over the replay's touches.
    const ReplayFile replay = ReplayFile::Parse(
        R"({"frame":1,"screen":[100,200],"touches":[{"id":3,"x":1,"y":1,"phase":"Began"}]})",
        "other");
    FrameLoop::Settings loop;
    loop.frameLimit = 3;
    loop.replay = &replay;
    std::vector<std::size_t> asked;
    // The source is asked once per frame with an index from 0, unlike the after-frame hook, which
    // counts from 1.
    loop.touchSource = [&](std::size_t frame) {
        asked.push_back(frame);
        return std::vector<Touch>{
            {0, Vector2(10.0f * static_cast<float>(frame), 5.0f), TouchPhase::Moved}};
    };
    const FrameLoop::Result result = FrameLoop::Run(engine, backend, loop);

    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1, 2}));
    ASSERT_EQ(log.frames.size(), 3u);
    for (std::size_t f = 0; f < 3; ++f) {
        ASSERT_EQ(log.frames[f].size(), 1u);
        // Finger 0 comes from the source; the replay's only touch has id 3, so a mix-up would show
        // here.
        EXPECT_EQ(log.frames[f][0].fingerId, 0);
        EXPECT_EQ(log.frames[f][0].position, Vector2(10.0f * static_cast<float>(f), 5.0f));
    }
    // The render ran in every frame after its updates, and the update share is a part of the
    // step.
    EXPECT_EQ(renderedAfter, (std::vector<std::size_t>{1, 2, 3}));
    ASSERT_EQ(result.updateMilliseconds.size(), 3u);
    for (std::size_t f = 0; f < 3; ++f) {
        EXPECT_GE(result.updateMilliseconds[f], 0.0);
        // The update time is measured within the step, so it can equal the step's time but not
        // exceed it.
        EXPECT_LE(result.updateMilliseconds[f], result.stepMilliseconds[f]);
    }
    // The engine has its own render callback back, not the loop's wrapper.
    using Callback = void (*)();
    // target gives a null pointer when the std::function holds another type, as it would with a
    // wrapper still installed, so it is checked before being read.
    const Callback* restored = engine.RenderCallback().target<Callback>();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(*restored, &RecordRender);
    engine.SetRenderCallback({});
}

}  // namespace
}  // namespace turnery

namespace turnery {
namespace {

// A tap in frames 1 and 2 focuses the field, frame 3 types "cat.pnx", deletes the x and adds g,
// and Enter in frame 4 submits "cat.png". The order of events within frame 3 matters: the
// Backspace must act between the two texts.
TEST(FrameLoop, AReplaysKeyboardEventsTypeIntoTheFieldItTappedAndSubmit) {
    HeadlessBackend::Settings settings;
    settings.width = 108;
    settings.height = 192;
    HeadlessBackend backend(settings);
    Engine engine;
    engine.CreateObject("EventSystem").AddComponent<EventSystem>();
    GameObject& root = engine.CreateObject("Canvas");
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>();
    ui::InputField& field = ui::InputField::Build(root, "Name", {1080, 1920});  // all of it
    std::vector<std::string> submitted;
    field.onSubmit.push_back([&](const std::string& text) { submitted.push_back(text); });

    const ReplayFile replay = ReplayFile::Parse(
        R"({"frame":1,"screen":[108,192],"touches":[{"id":0,"x":50,"y":90,"phase":"Began"}]}
{"frame":2,"screen":[108,192],"touches":[{"id":0,"x":50,"y":90,"phase":"Ended"}]}
{"frame":3,"screen":[108,192],"touches":[],"keyboard":[{"text":"cat.pnx"},{"key":"Backspace"},{"text":"g"}]}
{"frame":4,"screen":[108,192],"touches":[],"keyboard":[{"key":"Enter"}]})",
        "typing");
    const auto file = std::filesystem::path(::testing::TempDir()) / "loop_typing.jsonl";
    {
        ReplayRecorder recorder(file);
        FrameLoop::Settings loop;
        // Two frames more than the replay has, so the recording also shows frames with no input
        // left.
        loop.frameLimit = 6;
        loop.replay = &replay;
        loop.recorder = &recorder;
        FrameLoop::Run(engine, backend, loop);
    }
    // Comparing the whole list also proves that Enter submitted exactly once.
    EXPECT_EQ(submitted, std::vector<std::string>{"cat.png"});
    EXPECT_FALSE(field.IsFocused());
    // The recording holds the keyboard events of the frames they came in.
    const ReplayFile recorded = ReplayFile::Load(file);
    ASSERT_EQ(recorded.FrameCount(), 6u);
    // Index 2 is the replay's frame 3; its text, key and text stay three separate events in the
    // recording.
    EXPECT_EQ(recorded.GetFrame(2).keyboard.size(), 3u);
    EXPECT_EQ(recorded.GetFrame(3).keyboard.size(), 1u);
    EXPECT_TRUE(recorded.GetFrame(4).keyboard.empty());
}

}  // namespace
}  // namespace turnery
