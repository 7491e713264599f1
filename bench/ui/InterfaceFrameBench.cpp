// The interface's CPU work per frame on a play-screen-like canvas: a row of tool buttons,
// two state buttons, a top bar with two texts whose numbers change every frame, and a panel
// with a bar and two texts. Measures the draw list build (layout, glyph quads) and the event
// system registrations' update, each as the renderer and the canvas do them every frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/EventSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

namespace turnery::ui {
namespace {

// The fixture both benchmarks share: the constructor builds the whole canvas once, outside the
// timed loops, and Tick changes only the two top texts between frames. Each benchmark makes its
// own instance, so neither inherits the other's state.
struct PlayScreen {
    PlayScreen() {
        engine.GetInput().SetScreenSize(1080, 2340);
        engine.CreateObject("EventSystem").AddComponent<EventSystem>();
        GameObject& root = engine.CreateObject("Canvas");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
        RectTransform& row = RectTransform::CreateChild(root, "Tools");
        // The x anchors 0 and 1 stretch the row over the canvas's width, so a width delta of 0
        // adds nothing to it. The buttons below get a size but no position, which is left to the
        // layout group.
        row.anchorMin = {0, 0};
        row.anchorMax = {1, 0};
        row.sizeDelta = {0, 200};
        row.anchoredPosition = {0, 300};
        row.gameObject().AddComponent<HorizontalLayoutGroup>().spacing = 20;
        for (int i = 0; i < 6; ++i) {
            RectTransform& b = RectTransform::CreateChild(row.gameObject(), "Tool");
            b.sizeDelta = {160, 160};
            b.gameObject().AddComponent<Image>();
            b.gameObject().AddComponent<Button>();
        }
        for (Vector2 corner : {Vector2(0, 0), Vector2(1, 0)}) {
            RectTransform& b = RectTransform::CreateChild(root, "State");
            // The inset points towards the middle from either side: corner x = 0 gives +40, corner
            // x = 1 gives -40.
            b.PlaceAt(corner, {180, 140}, {corner.x > 0 ? -40.0f : 40.0f, 40});
            b.gameObject().AddComponent<Image>();
            b.gameObject().AddComponent<Button>();
            RectTransform& label = RectTransform::CreateChild(b.gameObject(), "Label");
            label.Stretch();
            label.gameObject().AddComponent<Text>().text = "Next";
        }
        for (float x : {0.0f, 1.0f}) {
            RectTransform& t = RectTransform::CreateChild(root, "TopText");
            t.PlaceAt({x, 1}, {500, 100}, {x > 0 ? -40.0f : 40.0f, -40});
            Text& text = t.gameObject().AddComponent<Text>();
            text.fontSize = 64;
            // x = 0 fills slot 0 and x = 1 slot 1. Tick dereferences both without a null check, so
            // this loop must fill both.
            counters[x > 0 ? 1 : 0] = &text;
        }
        RectTransform& panel = RectTransform::CreateChild(root, "Panel");
        panel.PlaceAt({0.5f, 0.7f}, {900, 500});
        panel.gameObject().AddComponent<Image>().color = Color(0, 0, 0, 0.6f);
        RectTransform& bar = RectTransform::CreateChild(panel.gameObject(), "Bar");
        bar.PlaceAt({0.5f, 0.3f}, {800, 60});
        Image& fill = bar.gameObject().AddComponent<Image>();
        fill.fillMethod = FillMethod::Horizontal;
        fill.fillAmount = 0.62f;
        RectTransform& accuracy = RectTransform::CreateChild(panel.gameObject(), "Accuracy");
        accuracy.PlaceAt({0.5f, 0.7f}, {800, 120});
        Text& a = accuracy.gameObject().AddComponent<Text>();
        a.fontSize = 96;
        a.text = "Accuracy: 62%";
        // One whole frame runs here, before any timing starts, so its work stays out of the
        // measured loops.
        engine.Step(1.0f / 60.0f);
    }
    // Frame 0 gives "Level 1" and "$0", frame 39 "Level 40" and "$273", and frame 40 starts again
    // at "Level 1" with "$280". The texts' lengths therefore vary with the frame number.
    void Tick(int frame) {
        // Formatted into a buffer: GCC 12 at -O3 warns falsely on concatenating std::strings.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "Level %d", frame % 40 + 1);
        counters[0]->text = buffer;
        std::snprintf(buffer, sizeof buffer, "$%d", frame * 7);
        counters[1]->text = buffer;
    }
    Engine engine;
    // Plain pointers to components created through the engine above; they own nothing and must not
    // be used after it is gone.
    Canvas* canvas = nullptr;
    Text* counters[2] = {nullptr, nullptr};
};

void BM_InterfaceDrawList(benchmark::State& state) {
    PlayScreen screen;
    UiDrawList list;
    int frame = 0;
    for (auto _ : state) {
        // Inside the timed loop, so formatting and assigning the two strings counts towards the
        // result.
        screen.Tick(frame++);
        list.Clear();
        screen.canvas->BuildDrawList(list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    // Read after the loop, so it describes the last frame's list only.
    state.counters["quads"] = static_cast<double>(list.QuadCount());
}
BENCHMARK(BM_InterfaceDrawList);

// Tick is not called here, so the texts stay as the constructor left them and only the
// registrations' update is timed.
void BM_InterfaceRegistrations(benchmark::State& state) {
    PlayScreen screen;
    for (auto _ : state) {
        screen.canvas->UpdateRegistrations();
        benchmark::ClobberMemory();
    }
    state.counters["elements"] = static_cast<double>(screen.canvas->RegistrationCount());
}
BENCHMARK(BM_InterfaceRegistrations);

}  // namespace
}  // namespace turnery::ui

BENCHMARK_MAIN();
