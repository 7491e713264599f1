// One cut's whole path on the profiles that long carving leaves: the polygon difference, the
// edge extraction and the lathe mesh rebuild (50 segments), on the play scene's 30 × 10 blank
// after 500, 1,500 and 3,000 random sweeps of small convex outlines along its surface, and on
// finely scalloped profiles of about 1,000, 2,000 and 4,000 vertices (the size a profile can
// reach in long play), where the difference's cost grows steeply with the profile's size.
//
// Each iteration restores the carved profile (untimed) and times one more random sweep that
// touches the surface. Reported: the mean, and as counters the 50th and 99th percentiles and
// the worst cut in microseconds, the profile's vertex count and the mesh's vertex count. The
// scalloped rows also time the mesh rebuild alone (mesh_p50_us, mesh_p99_us), run once more
// after each timed cut.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "carving/BoundingBox.h"
#include "carving/MathExtension.h"
#include "carving/TurningController.h"
#include "carving/WorkpieceSupport.h"
#include "game/DetachedPieceTemplate.h"
#include "geometry/TurningMeshBuilder.h"
#include "platform/Engine.h"
#include "platform/MeshFilter.h"

namespace turnery {
namespace {

constexpr float kWidth = 30.0f;
constexpr float kHeight = 10.0f;

/// A chisel outline: convex, counter-clockwise, 6 to 16 points, 0.5 to 2 units across.
std::vector<Vector2> RandomOutline(std::mt19937& rng) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const int count = std::uniform_int_distribution<int>(6, 16)(rng);
    const float rx = 0.25f + 0.75f * unit(rng), ry = 0.25f + 0.75f * unit(rng);
    std::vector<float> angles(static_cast<std::size_t>(count));
    for (float& a : angles) a = 6.2831855f * unit(rng);
    std::sort(angles.begin(), angles.end());
    std::vector<Vector2> outline;
    for (float a : angles) outline.emplace_back(rx * std::cos(a), ry * std::sin(a));
    return outline;
}

/// The swept hull as the chisel builds it: the outline's leading side at the end position and
/// its trailing side at the begin position, joined at the two extreme points.
void SweptHull(const std::vector<Vector2>& outline, Vector2 begin, Vector2 end, IntPolygon& hull,
               BoundingBox& box) {
    const Vector2 d = end - begin;
    std::size_t lo = 0, hi = 0;
    float loS = 3.4028235e38f, hiS = -3.4028235e38f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const float s = d.x * outline[i].y - d.y * outline[i].x;
        if (s < loS) loS = s, lo = i;
        if (s > hiS) hiS = s, hi = i;
    }
    hull.clear();
    box = BoundingBox::Empty();
    const std::size_t n = outline.size();
    hull.push_back(MathExtension::ToVector2i(outline[lo] + begin));
    for (std::size_t j = lo; lo != hi && j != hi; j = (j + 1) % n) {
        hull.push_back(MathExtension::ToVector2i(outline[j] + end));
        box.Encapsulate(outline[j] + end);
    }
    hull.push_back(MathExtension::ToVector2i(outline[hi] + end));
    for (std::size_t j = hi; lo != hi && j != lo; j = (j + 1) % n) {
        hull.push_back(MathExtension::ToVector2i(outline[j] + begin));
        box.Encapsulate(outline[j] + begin);
    }
}

using test::SurfaceRadius;

/// The shape the carver is working towards: a wavy spindle between 2.5 and 9.5 units thick.
float TargetRadius(float x) {
    const float r = 6.0f + 2.5f * std::sin(0.35f * x + 0.7f) + 1.0f * std::sin(0.9f * x + 2.1f);
    return std::clamp(r, 2.5f, 9.5f);
}

/// No target: the sweeps on the scalloped profiles always bite.
float NoTarget(float) { return 0.0f; }

/// A sweep that bites up to 0.4 units into the surface at a random place, never below the
/// target shape (where the shape is reached it only grazes), and moves 0.2 to 1.5 units
/// along the surface.
void SurfaceSweep(const TurningController& wp, std::mt19937& rng, IntPolygon& hull,
                  BoundingBox& box, float (*target)(float) = TargetRadius) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const std::vector<Vector2> outline = RandomOutline(rng);
    float top = -3.4028235e38f;
    for (Vector2 p : outline) top = std::max(top, p.y);
    const float x = -0.5f * kWidth + kWidth * unit(rng);
    const float surface = SurfaceRadius(wp, x);
    const float bite = std::clamp(surface - target(x), 0.0f, 0.4f) * (0.5f + 0.5f * unit(rng));
    const Vector2 begin(x, -surface + bite - top);
    const float along = (unit(rng) < 0.5f ? -1.0f : 1.0f) * (0.2f + 1.3f * unit(rng));
    const Vector2 end = begin + Vector2(along, 0.2f * (unit(rng) - 0.5f));
    SweptHull(outline, begin, end, hull, box);
}

struct Carved {
    std::unique_ptr<Engine> engine;
    TurningController* workpiece = nullptr;
    TurningMeshBuilder* builder = nullptr;
    IntPolygon profile;
};

/// The cached workpiece for `key`, or a new play-scene blank with its lathe mesh builder
/// (filled in by `make` on first use).
Carved& CachedWorkpiece(std::map<int, Carved>& cache, int key, void (*make)(Carved&, int)) {
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    Carved& carved = cache[key];
    carved.engine = std::make_unique<Engine>();
    DetachedPieceTemplate::Register(*carved.engine);
    GameObject& object = carved.engine->CreateObject("Workpiece");
    object.AddComponent<MeshFilter>();
    carved.workpiece = &object.AddConfiguredComponent<TurningController>([](TurningController& c) {
        c.width = kWidth;
        c.height = kHeight;
        c.circumferenceSegmentCount = 50;
    });
    carved.builder = &object.AddComponent<TurningMeshBuilder>();
    carved.engine->Step(1.0f / 60.0f);
    make(carved, key);
    carved.profile = *carved.workpiece->polygon;
    return carved;
}

/// The blank carved by `sweeps` surface sweeps, cut as the chisel cuts (box test first).
void CarveSweeps(Carved& carved, int sweeps) {
    std::mt19937 rng(1234u + static_cast<unsigned>(sweeps));
    IntPolygon hull;
    BoundingBox box;
    for (int done = 0; done < sweeps; ++done) {
        SurfaceSweep(*carved.workpiece, rng, hull, box);
        if (carved.workpiece->OverlapChisel(box)) carved.workpiece->Clip(hull);
        if (done % 60 == 0) carved.engine->Step(1.0f);  // let cut-off chips fly and go
    }
    for (int i = 0; i < 10; ++i) carved.engine->Step(1.0f);
}

Carved& CarvedWorkpiece(int sweeps) {
    static std::map<int, Carved> cache;
    return CachedWorkpiece(cache, sweeps, CarveSweeps);
}

double Percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1));
    return values[index];
}

/// Restores the carved profile (untimed), draws sweeps until one touches the wood (only
/// those reach the clipping, as in play) and times its cut; microseconds.
double TimedCut(Carved& carved, std::mt19937& rng, float (*target)(float)) {
    TurningController& wp = *carved.workpiece;
    wp.polygon = carved.profile;
    wp.ExtractEdge();
    IntPolygon hull;
    BoundingBox box;
    do {
        SurfaceSweep(wp, rng, hull, box, target);
    } while (!wp.OverlapChisel(box));
    const auto start = std::chrono::steady_clock::now();
    wp.Clip(hull);
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(stop - start).count();
}

/// The counters both benchmarks report: the profile's and the mesh's vertex counts and the
/// cut's 50th and 99th percentile and worst time.
void ReportCuts(benchmark::State& state, const Carved& carved, const std::vector<double>& micros) {
    state.counters["vertices"] = static_cast<double>(carved.profile.size());
    state.counters["mesh_vertices"] = static_cast<double>(carved.builder->GetMesh()->VertexCount());
    state.counters["p50_us"] = Percentile(micros, 0.50);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["max_us"] = Percentile(micros, 1.0);
}

void BM_CutAfterSweeps(benchmark::State& state) {
    Carved& carved = CarvedWorkpiece(static_cast<int>(state.range(0)));
    std::mt19937 rng(99u);
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        micros.push_back(TimedCut(carved, rng, TargetRadius));
        state.SetIterationTime(micros.back() * 1e-6);
        // Chips cut off in this iteration are removed with the engine's next frame.
        if (carved.engine->ObjectCount() > 64) carved.engine->Step(8.0f);
    }
    ReportCuts(state, carved, micros);
}

BENCHMARK(BM_CutAfterSweeps)
    ->Arg(500)
    ->Arg(1500)
    ->Arg(3000)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

/// The blank with the scalloped surface of test::WavyProfile: the same shape at every size,
/// the number of scallops growing with the size.
void Scallop(Carved& carved, int vertices) {
    carved.workpiece->polygon = test::WavyProfile(vertices);
    // A clip far from the wood changes nothing but extracts the edge and rebuilds the mesh.
    carved.workpiece->Clip(
        {IntPoint(1000000, 1000000), IntPoint(1000100, 1000000), IntPoint(1000000, 1000100)});
}

Carved& WavyWorkpiece(int vertices) {
    static std::map<int, Carved> cache;
    return CachedWorkpiece(cache, vertices, Scallop);
}

void BM_CutOnWavyProfile(benchmark::State& state) {
    Carved& carved = WavyWorkpiece(static_cast<int>(state.range(0)));
    std::mt19937 rng(77u);
    std::vector<double> micros, meshMicros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    meshMicros.reserve(static_cast<std::size_t>(state.max_iterations));
    const std::size_t windowedBefore = carved.workpiece->WindowedCutCount();
    for (auto _ : state) {
        micros.push_back(TimedCut(carved, rng, NoTarget));
        state.SetIterationTime(micros.back() * 1e-6);
        const auto meshStart = std::chrono::steady_clock::now();
        carved.builder->UpdateMesh();
        const auto meshStop = std::chrono::steady_clock::now();
        meshMicros.push_back(
            std::chrono::duration<double, std::micro>(meshStop - meshStart).count());
        if (carved.engine->ObjectCount() > 64) carved.engine->Step(8.0f);
    }
    ReportCuts(state, carved, micros);
    state.counters["windowed"] =
        static_cast<double>(carved.workpiece->WindowedCutCount() - windowedBefore) /
        static_cast<double>(micros.size());
    state.counters["mesh_p50_us"] = Percentile(meshMicros, 0.50);
    state.counters["mesh_p99_us"] = Percentile(meshMicros, 0.99);
}

BENCHMARK(BM_CutOnWavyProfile)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace turnery

BENCHMARK_MAIN();
