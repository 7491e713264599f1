// The cut of long carving through ProfileClipper, the plain clipping module, without an
// engine: the polygon difference of one sweep, canonical order and the choice of the kept
// ring.
//
// BM_CutAfterPlaySweeps: the play scene's 90 × 30 blank after 500, 1,500 and 3,000
// consecutive play-like sweeps (test::PlaySweeps: the game's chisel outlines at their contact
// drag speeds, plunging towards a wavy target shape). Each iteration restores that profile
// (untimed) and times the next sweep of the continuing run that touches the wood.
// BM_CutOnWavyProfile: finely scalloped profiles of 1,000, 2,000 and 4,000 vertices
// (test::WavyProfile), larger than carving leaves, each iteration a sweep of a game chisel
// that bites into the surface at a random place. BM_LatheMeshOnWavyProfile: the lathe mesh
// rebuild (50 segments) that follows every cut, on the same profiles.
//
// Counters: the profile's vertex count, and the 50th and 99th percentile and the worst time
// in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "carving/BoundingBox.h"
#include "carving/MathExtension.h"
#include "carving/ProfileClipper.h"
#include "carving/TurningController.h"
#include "geometry/TurningMeshBuilder.h"
#include "platform/core/Engine.h"
#include "support/WorkpieceSupport.h"
#include "turning/PlaySweeps.h"

namespace turnery {
namespace {

constexpr float kWidth = test::kBlankWidth;
constexpr float kHeight = test::kBlankRadius;

/// The play scene's blank at the origin.
IntPolygon Blank() {
    return {MathExtension::ToVector2i(Vector2(-0.5f * kWidth, 0.0f)),
            MathExtension::ToVector2i(Vector2(-0.5f * kWidth, -kHeight)),
            MathExtension::ToVector2i(Vector2(0.5f * kWidth, -kHeight)),
            MathExtension::ToVector2i(Vector2(0.5f * kWidth, 0.0f))};
}

constexpr ProfileClipper::Lathe kLathe{};

/// Cuts as the workpiece does: only when the sweep's box touches the edge; a profile cut away
/// comes back as the blank, as a reset would bring it.
void CutLikeTheWorkpiece(ProfileClipper& clipper, IntPolygon& profile, const IntPolygon& hull,
                         const BoundingBox& box) {
    if (!test::TouchesEdge(profile, box)) return;
    ProfileClipper::Result* cut = clipper.Cut(profile, hull, kLathe);
    if (cut == nullptr) return;
    profile = cut->kept ? std::move(*cut->kept) : Blank();
}

double Percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1));
    return values[index];
}

void Report(benchmark::State& state, std::size_t vertices, const std::vector<double>& micros) {
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["p50_us"] = Percentile(micros, 0.50);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["max_us"] = Percentile(micros, 1.0);
}

/// The profile after `sweeps` play-like sweeps, and the run that continues from there.
struct Carved {
    IntPolygon profile;
    test::PlaySweeps run;
};

Carved& CarvedAfter(int sweeps) {
    static std::map<int, Carved> cache;
    if (auto found = cache.find(sweeps); found != cache.end()) return found->second;
    Carved carved{Blank(), test::PlaySweeps(1234u)};
    ProfileClipper clipper;
    IntPolygon hull;
    BoundingBox box;
    for (int i = 0; i < sweeps; ++i) {
        carved.run.Next(hull, box);
        CutLikeTheWorkpiece(clipper, carved.profile, hull, box);
    }
    return cache.emplace(sweeps, std::move(carved)).first->second;
}

void BM_CutAfterPlaySweeps(benchmark::State& state) {
    Carved& carved = CarvedAfter(static_cast<int>(state.range(0)));
    test::PlaySweeps run = carved.run;
    ProfileClipper clipper;
    IntPolygon hull;
    BoundingBox box;
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        do {
            run.Next(hull, box);
        } while (!test::TouchesEdge(carved.profile, box));
        const auto start = std::chrono::steady_clock::now();
        ProfileClipper::Result* cut = clipper.Cut(carved.profile, hull, kLathe);
        const auto stop = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(cut);
        micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        state.SetIterationTime(micros.back() * 1e-6);
    }
    Report(state, carved.profile.size(), micros);
}

BENCHMARK(BM_CutAfterPlaySweeps)
    ->Arg(500)
    ->Arg(1500)
    ->Arg(3000)
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_CutOnWavyProfile(benchmark::State& state) {
    const IntPolygon profile = test::WavyProfile(static_cast<int>(state.range(0)));
    const std::vector<test::PlayChisel> chisels = test::LoadPlayChisels();
    ProfileClipper clipper;
    std::mt19937 rng(77u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    IntPolygon hull;
    BoundingBox box;
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        // One frame's sweep of a game chisel biting up to 0.4 units into the surface.
        const test::PlayChisel& c = chisels[rng() % chisels.size()];
        do {
            const float x = -0.5f * kWidth + kWidth * unit(rng);
            const float bite = 0.4f * unit(rng);
            const Vector2 begin(x, -test::ProfileRadius(profile, x) + bite - c.top);
            const float along = (unit(rng) < 0.5f ? -1.0f : 1.0f) * c.contactSpeed * unit(rng);
            test::SweptHull(c.outline, begin, begin + Vector2(along, 0.1f * (unit(rng) - 0.5f)),
                            hull, box);
        } while (!test::TouchesEdge(profile, box));
        const auto start = std::chrono::steady_clock::now();
        ProfileClipper::Result* cut = clipper.Cut(profile, hull, kLathe);
        const auto stop = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(cut);
        micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        state.SetIterationTime(micros.back() * 1e-6);
    }
    Report(state, profile.size(), micros);
}

BENCHMARK(BM_CutOnWavyProfile)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_LatheMeshOnWavyProfile(benchmark::State& state) {
    Engine engine;
    TurningController& wp =
        test::MakeWorkpiece(engine, {.width = kWidth,
                                     .height = kHeight,
                                     .polygon = test::WavyProfile(static_cast<int>(state.range(0))),
                                     .meshBuilder = true});
    auto* builder = wp.gameObject().GetComponent<TurningMeshBuilder>();
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        builder->UpdateMesh();
        const auto stop = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        state.SetIterationTime(micros.back() * 1e-6);
    }
    Report(state, wp.polygon->size(), micros);
    state.counters["mesh_vertices"] = static_cast<double>(builder->GetMesh()->VertexCount());
}

BENCHMARK(BM_LatheMeshOnWavyProfile)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(500)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace turnery

BENCHMARK_MAIN();
