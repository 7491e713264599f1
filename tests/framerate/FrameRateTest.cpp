/*
 * Checks the frame rate meter on its own, then the overlay that puts its reading on screen. The
 * meter cases feed pairs of interval and CPU time and compare the resulting rate and 99th
 * percentile, while the format cases pin down the text. The overlay test steps a real engine,
 * reports each frame after its step and reads the text back from the scene by object name, before
 * and after a scene change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framerate/FrameRateMeter.h"
#include "framerate/FrameRateOverlay.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace turnery {
namespace {

struct MeterCase {
    const char* name;
    std::vector<std::pair<double, double>> frames;  // interval s, cpu ms
    double fps;
    double p99;
};

std::vector<std::pair<double, double>> Repeat(int count, double interval, double cpu) {
    return std::vector<std::pair<double, double>>(static_cast<std::size_t>(count),
                                                  {interval, cpu});
}

TEST(FrameRateMeterTest, ReadsTheRateAndTheSlowFramesOfTheLastSecond) {
    std::vector<MeterCase> cases = {
        {"steady 60", Repeat(120, 1.0 / 60.0, 4.0), 60.0, 4.0},
        {"steady 20", Repeat(40, 0.05, 30.0), 20.0, 30.0},
    };
    // One slow frame among 99 frames is the 99th percentile (nearest rank); among 100 it is
    // not, nor among 200.
    auto spikeIn = [](int count) {
        // At 0.005 s a frame, even 200 frames fill just one second, so the spike in the middle
        // still counts. Nearest rank takes the 99th of 99 sorted values, which is the spike, but
        // the 99th of 100 and the 198th of 200, which are ordinary frames.
        auto frames = Repeat(count, 0.005, 2.0);
        frames[static_cast<std::size_t>(count) / 2].second = 50.0;
        return frames;
    };
    cases.push_back({"one slow frame in 99", spikeIn(99), 200.0, 50.0});
    cases.push_back({"one slow frame in 100", spikeIn(100), 200.0, 2.0});
    cases.push_back({"one slow frame in 200", spikeIn(200), 200.0, 2.0});
    // A second at 10 fps, then more than a second at 50: only the recent second counts.
    auto slowThenFast = Repeat(10, 0.1, 90.0);
    // 60 frames of 0.02 s cover 1.2 s, enough to push out every 90 ms frame; one left in the
    // window would raise the percentile.
    for (const auto& frame : Repeat(60, 0.02, 5.0)) slowThenFast.push_back(frame);
    cases.push_back({"slow second then fast second", slowThenFast, 50.0, 5.0});
    // Nonsense from a clock counts as nothing, not as a frame of negative length.
    auto bad = Repeat(30, 1.0 / 30.0, 3.0);
    bad.push_back({-1.0, std::numeric_limits<double>::quiet_NaN()});
    // 31 is the 30 good frames plus the bad one, over the one second that the good ones last.
    cases.push_back({"a bad reading", bad, 31.0, 3.0});

    for (const MeterCase& c : cases) {
        FrameRateMeter meter;
        for (const auto& [interval, cpu] : c.frames) meter.Add(interval, cpu);
        const FrameRateMeter::Reading reading = meter.Current();
        EXPECT_NEAR(reading.fps, c.fps, c.fps * 0.04) << c.name;
        EXPECT_DOUBLE_EQ(reading.p99Milliseconds, c.p99) << c.name;
    }
}

TEST(FrameRateMeterTest, FormatsForAPersonToRead) {
    EXPECT_EQ(FrameRateMeter::Format({}), "-- fps");
    // 4.25 is an exact tie in binary and rounds to the even digit, 4.2; 123.45 is stored slightly
    // above its decimal value and so gives 123.5.
    EXPECT_EQ(FrameRateMeter::Format({59.6, 4.25, 60}), "60 fps  p99 4.2 ms");
    EXPECT_EQ(FrameRateMeter::Format({8.2, 123.45, 8}), "8 fps  p99 123.5 ms");
}

// Returns a different placeholder for a missing or inactive object than for one without a text
// component, so a failed comparison tells which it was.
std::string Shown(const Engine& engine) {
    const GameObject* object = engine.FindObject(FrameRateOverlay::kTextName);
    if (object == nullptr || !object->IsActive()) return "(none)";
    const auto* text = object->GetComponent<ui::Text>();
    return text == nullptr ? "(no text)" : text->text;
}

TEST(FrameRateOverlayTest, ShowsTheReadingAndComesBackAfterASceneChange) {
    Engine engine;
    engine.GetInput().SetScreenSize(540, 960);
    engine.RegisterScene(0, "First", [](Engine& e) { e.CreateObject("A"); });
    engine.RegisterScene(1, "Second", [](Engine& e) { e.CreateObject("B"); });
    engine.LoadScene(0);
    FrameRateOverlay overlay(engine);
    for (int i = 0; i < 30; ++i) {
        engine.Step(0.05f);
        overlay.AddFrame(0.05, 12.0);
    }
    EXPECT_EQ(Shown(engine), "20 fps  p99 12.0 ms");
    EXPECT_EQ(overlay.Shown(), Shown(engine));

    engine.LoadScene(1);
    EXPECT_EQ(Shown(engine), "(none)") << "the scene change took the old canvas away";
    // 60 frames of 0.025 s last 1.5 s, so the 12 ms frames from the first scene have left the
    // one-second window by the end.
    for (int i = 0; i < 60; ++i) {
        engine.Step(0.025f);
        overlay.AddFrame(0.025, 3.0);
    }
    EXPECT_EQ(Shown(engine), "40 fps  p99 3.0 ms");
    EXPECT_NE(engine.FindObject("B"), nullptr);
    EXPECT_EQ(engine.FindObject("A"), nullptr);
}

}  // namespace
}  // namespace turnery
