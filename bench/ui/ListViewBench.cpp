// A file-browser-like list of 10,000 rows (a picture, a name and a button each) on a phone
// screen: showing a new one, filling it (content size and the rows in view), jumping through it
// (the rows that come into view rebound) and one scrolled frame's interface work (rows, draw list
// and touch registrations), as the list, the renderer and the canvas do them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/EventSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

namespace turnery::ui {
namespace {

constexpr int kItems = 10000;

struct FileList {
    FileList() {
        engine.GetInput().SetScreenSize(1080, 2340);
        engine.CreateObject("EventSystem").AddComponent<EventSystem>();
        GameObject& root = engine.CreateObject("Canvas");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
        list = &ListView::Build(root, "Files", {1000, 1600}, 120);
        list->makeRow = [](RectTransform& row) {
            row.gameObject().AddComponent<Image>();
            row.gameObject().AddComponent<Button>();
            RectTransform& icon = RectTransform::CreateChild(row.gameObject(), "Icon");
            icon.PlaceAt({0, 0.5f}, {96, 96}, {60, 0});
            icon.gameObject().AddComponent<Image>().raycastTarget = false;
            RectTransform& label = RectTransform::CreateChild(row.gameObject(), "Name");
            label.Stretch();
            label.gameObject().AddComponent<Text>().alignment = Alignment::MiddleLeft;
        };
        list->bindRow = [](RectTransform& row, int item) {
            row.gameObject().GetComponentInChildren<Text>()->text =
                "IMG_" + std::to_string(20260000 + item) + ".jpg";
        };
        view = list->gameObject().GetComponent<ScrollRect>();
    }
    Engine engine;
    Canvas* canvas = nullptr;
    ListView* list = nullptr;
    ScrollRect* view = nullptr;
};

/// The first showing of a new list of 10,000 items: its rows made (children and all) and bound.
void BM_ListViewFirstShow(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto files = std::make_unique<FileList>();
        state.ResumeTiming();
        files->list->SetItemCount(kItems);
        state.PauseTiming();
        state.counters["rows_built"] = static_cast<double>(files->list->BuiltRowCount());
        files.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListViewFirstShow);

/// Setting the count of a list shown at its top: content resized, every row in view bound.
void BM_ListViewFillTenThousand(benchmark::State& state) {
    FileList files;
    files.list->SetItemCount(kItems);
    int count = kItems;
    for (auto _ : state) {
        count = count == kItems ? kItems - 1 : kItems;  // a real change every time
        files.list->SetItemCount(count);
        benchmark::DoNotOptimize(files.list->BuiltRowCount());
    }
    state.counters["rows_built"] = static_cast<double>(files.list->BuiltRowCount());
}
BENCHMARK(BM_ListViewFillTenThousand);

/// A jump to a far place in the list: every row in view recycled and rebound.
void BM_ListViewJump(benchmark::State& state) {
    FileList files;
    files.list->SetItemCount(kItems);
    float at = 0.0f;
    for (auto _ : state) {
        at = at > 0.5f ? at - 0.37f : at + 0.61f;
        files.view->SetVerticalNormalizedPosition(at);
        benchmark::DoNotOptimize(files.list->VisibleRange());
    }
}
BENCHMARK(BM_ListViewJump);

/// One frame of a fling through the list: 40 reference pixels further, the rows moved or
/// rebound, then the draw list and the touch registrations as the renderer and the canvas
/// build them each frame.
void BM_ListViewScrolledFrame(benchmark::State& state) {
    FileList files;
    files.list->SetItemCount(kItems);
    UiDrawList list;
    float down = 0.0f;
    for (auto _ : state) {
        down = down > 1.0e6f ? 0.0f : down + 40.0f;
        files.view->SetContentPosition({0, down});
        list.Clear();
        files.canvas->BuildDrawList(list);
        files.canvas->UpdateRegistrations();
        benchmark::DoNotOptimize(list.QuadCount());
    }
    state.counters["quads"] = static_cast<double>(list.QuadCount());
}
BENCHMARK(BM_ListViewScrolledFrame);

}  // namespace
}  // namespace turnery::ui
