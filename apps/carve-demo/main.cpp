// carve-demo: a headless lathe. It creates the play scene's 90 × 30 blank, drives a small
// octagonal chisel along scripted passes at 60 frames per second (cutting where the swept
// area touches the wood, as the chisel does), lets the cut-off pieces fly, and prints the
// profile's vertices, its edge and the size of the revolved mesh.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "carving/MathExtension.h"
#include "carving/TurningController.h"
#include "game/DetachedPieceTemplate.h"
#include "geometry/TurningMeshBuilder.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

using namespace turnery;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Counter-clockwise convex hull (monotone chain) of integer points.
IntPolygon Hull(std::vector<IntPoint> p) {
    std::sort(p.begin(), p.end(), [](const IntPoint& a, const IntPoint& b) {
        return a.X < b.X || (a.X == b.X && a.Y < b.Y);
    });
    auto cross = [](const IntPoint& o, const IntPoint& a, const IntPoint& b) {
        return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
    };
    IntPolygon h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    h.resize(k - 1);
    return h;
}

struct Pass {
    Vector2 from, to;  // chisel centre, scene units
};

}  // namespace

int main() {
    Engine engine;
    DetachedPieceTemplate::Register(engine);  // the pieces that are cut off
    GameObject& object = engine.CreateObject("Workpiece");
    object.AddComponent<MeshFilter>();
    object.AddComponent<MeshRenderer>();
    auto& workpiece = object.AddConfiguredComponent<TurningController>([](TurningController& c) {
        c.width = 90.0f;
        c.height = 30.0f;
        c.circumferenceSegmentCount = 50;
    });
    auto& builder = object.AddComponent<TurningMeshBuilder>();
    engine.Step(kFrame);

    std::vector<Vector2> outline;  // an octagon 2.4 units across
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2831855f * static_cast<float>(i) / 8.0f;
        outline.emplace_back(1.2f * std::cos(a), 1.2f * std::sin(a));
    }
    const Pass passes[] = {
        {{-36.0f, -29.4f}, {36.0f, -29.4f}},  // skim the whole surface
        {{-42.0f, -30.6f}, {-9.0f, -24.0f}},  // a slanting channel, entering from outside
        {{6.0f, -33.0f}, {6.0f, -21.0f}},     // plunge a groove
        {{36.0f, -33.0f}, {36.0f, 0.9f}},     // part off the right end
    };
    int cuts = 0;
    for (const Pass& pass : passes) {
        const Vector2 d = pass.to - pass.from;
        const int steps = static_cast<int>(std::ceil(glm::length(d) / 0.75f));  // 0.75 a frame
        for (int s = 0; s < steps; ++s) {
            const Vector2 begin = pass.from + d * (static_cast<float>(s) / steps);
            const Vector2 end = pass.from + d * (static_cast<float>(s + 1) / steps);
            std::vector<IntPoint> points;
            BoundingBox box = BoundingBox::Empty();
            for (Vector2 o : outline) {
                for (Vector2 at : {begin + o, end + o}) {
                    points.push_back(MathExtension::ToVector2i(at));
                    box.Encapsulate(at);
                }
            }
            if (workpiece.OverlapChisel(box)) {
                workpiece.Clip(Hull(points));
                ++cuts;
            }
            engine.Step(kFrame);
        }
    }
    std::size_t flying = engine.FindObjectsOfType<TurningController>().size() - 1;
    for (int i = 0; i < 8 * 60; ++i) engine.Step(kFrame);

    std::printf("cuts: %d, pieces cut off still flying after the passes: %zu, after 8 s: %zu\n",
                cuts, flying, engine.FindObjectsOfType<TurningController>().size() - 1);
    if (!workpiece.polygon) {
        std::printf("profile: none (cut away)\n");
        return 0;
    }
    std::printf("profile: %zu vertices (integer units, 4096 per scene unit)\n",
                workpiece.polygon->size());
    for (const IntPoint& p : *workpiece.polygon) {
        std::printf("  (%lld, %lld)\n", static_cast<long long>(p.X), static_cast<long long>(p.Y));
    }
    std::printf("edge: %zu points (x, distance from the axis), length %.3f\n",
                workpiece.Edge().Count(), workpiece.LengthBuffer()[workpiece.Edge().Count() - 1]);
    for (const Vector2& e : workpiece.Edge()) std::printf("  (%.4f, %.4f)\n", e.x, e.y);
    std::printf("lathe mesh: %zu vertices, %zu triangles\n", builder.GetMesh()->VertexCount(),
                builder.GetMesh()->TriangleCount());
    return 0;
}
