#include "carving/TurningController.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "geometry/TurningMeshBuilder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/PhysicsBody.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace turnery {

namespace {

/// Destroys a detached piece when its flight ends in any way, including the routine being
/// ended early because the workpiece that runs it went away, so no piece is left behind.
struct PieceGuard {
    ObjectRef piece;
    ~PieceGuard() {
        if (GameObject* p = piece.Get(); p != nullptr && !p->IsDestroyPending()) {
            p->engine().Destroy(*p);
        }
    }
};

}  // namespace

void TurningController::OnCreate() {
    edge.Create();
    bounds.Create();
    lengthBuffer.Create();
}

void TurningController::OnStart() {
    if (!polygon || polygon->size() <= 2) {
        ResetState();
    } else {
        ExtractEdge();
        PostShapeChange();
    }
}

void TurningController::OnDestroy() {
    if (edge.IsCreated()) edge.Release();
    if (bounds.IsCreated()) bounds.Release();
    if (lengthBuffer.IsCreated()) lengthBuffer.Release();
}

std::optional<std::vector<Vector2>> TurningController::Points() const {
    if (!polygon) return std::nullopt;
    std::vector<Vector2> points;
    const std::size_t count = polygon->size();
    if (count >= 3) points.reserve(count - 2);
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const Vector2 v = MathExtension::ToVector2((*polygon)[i]);
        points.emplace_back(v.x, -v.y);
    }
    return points;
}

void TurningController::AddPostShapeChangeAction(std::function<void()> callback) {
    postChangeShapeAction.push_back(std::move(callback));
}

void TurningController::PostShapeChange() {
    // By index: a callback may add another, which then runs in this round as well.
    for (std::size_t i = 0; i < postChangeShapeAction.size(); ++i) {
        postChangeShapeAction[i]();
    }
}

void TurningController::ResetState() {
    const Vector3 p = transform().LocalPosition();
    if (polygon) {
        polygon->clear();
    } else {
        polygon.emplace();
    }
    const float left = p.x - 0.5f * width;
    const float right = p.x + 0.5f * width;
    const float bottom = p.y - height;
    polygon->push_back(MathExtension::ToVector2i(Vector2(left, p.y)));
    polygon->push_back(MathExtension::ToVector2i(Vector2(left, bottom)));
    polygon->push_back(MathExtension::ToVector2i(Vector2(right, bottom)));
    polygon->push_back(MathExtension::ToVector2i(Vector2(right, p.y)));
    ExtractEdge();
    PostShapeChange();
}

void TurningController::ExtractEdge() {
    edge.Clear();
    lengthBuffer.Clear();
    bounds.Clear();
    if (!polygon) return;
    const IntPolygon& poly = *polygon;
    const std::size_t count = poly.size();
    if (count < 3) return;

    const Vector2 first = MathExtension::ToVector2(poly[1]);
    Vector2 prev(first.x, -first.y);
    float total = 0.0f;
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const Vector2 v = MathExtension::ToVector2(poly[i]);
        const Vector2 e(v.x, -v.y);
        edge.Append(e);
        total += glm::length(e - prev);
        lengthBuffer.Append(total);
        if (i >= 2) bounds.Append(BoundingBox(MathExtension::ToVector2(poly[i - 1]), v));
        prev = e;
    }
}

bool TurningController::OverlapChisel(const BoundingBox& chiselBox) const {
    for (const BoundingBox& box : bounds) {
        if (box.Overlap(chiselBox)) return true;
    }
    return false;
}

void TurningController::ToCanonicalOrder(IntPolygon& ring) {
    if (ring.empty()) return;
    std::size_t start = 0;
    for (std::size_t i = 1; i < ring.size(); ++i) {
        const IntPoint& p = ring[i];
        const IntPoint& s = ring[start];
        if (p.Y > s.Y || (p.Y == s.Y && p.X < s.X)) start = i;
    }
    std::rotate(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(start), ring.end());
    // Reversing everything after vertex 0 keeps the start and flips the orientation.
    if (ClipperLib::Area(ring) < 0.0) std::reverse(ring.begin() + 1, ring.end());
}

bool TurningController::Straddles(const IntPolygon& ring, IntPoint centre) const {
    const std::size_t count = ring.size();
    const float a = static_cast<float>(ring[1].X - centre.X);
    const float b = static_cast<float>(ring[count - 2].X - centre.X);
    const float d = a * b;
    // The closing side from vertex Count−1 to vertex 0 must lie on the axis line: every reader
    // of the edge treats that side as the axis. A ring that spans the centre but was cut free
    // of the axis (the material along the axis carved away from both ends) is not held by the
    // lathe and flies off like any other piece.
    return d < 0.0f && ring[0].Y == centre.Y && ring[count - 1].Y == centre.Y;
}

void TurningController::Clip(const IntPolygon& clipPolygon) {
    if (!polygon) return;

    bool executed = false;
    try {
        ClipperLib::Clipper clipper;
        clipper.AddPath(*polygon, ClipperLib::ptSubject, true);
        clipper.AddPath(clipPolygon, ClipperLib::ptClip, true);
        executed = clipper.Execute(ClipperLib::ctDifference, clipResult_, ClipperLib::pftNonZero,
                                   ClipperLib::pftNonZero);
    } catch (const ClipperLib::clipperException& e) {
        Log::Warning("\"" + gameObject().Name() + "\": cut skipped: " + e.what());
        return;
    }
    if (!executed) {
        // A failed difference says nothing about the wood; the profile stays as it was rather
        // than being treated as cut away entirely.
        Log::Warning("\"" + gameObject().Name() + "\": cut skipped: clipping failed");
        return;
    }

    polygon.reset();
    if (!clipResult_.empty()) {
        const IntPoint centre = MathExtension::ToVector2i(transform().LocalPosition());
        for (IntPolygon& ring : clipResult_) {
            // The library orients outer rings positively and reports holes as separate rings
            // of negative area. A hole is a void inside the wood, not a piece of it: it is
            // neither kept nor sent off.
            if (ClipperLib::Area(ring) < 0.0) continue;
            ToCanonicalOrder(ring);
            if (Straddles(ring, centre)) {
                polygon = std::move(ring);
            } else {
                StartRoutine(CreateDetachedObject(std::move(ring)));
            }
        }
    }
    ExtractEdge();
    PostShapeChange();
}

Routine TurningController::CreateDetachedObject(IntPolygon ring) {
    Engine& eng = engine();
    const Transform& own = transform();
    const float sign = ring[0].X >= 0 ? 1.0f : -1.0f;

    GameObject& piece = eng.CreateObject("DetachedSubject");
    PieceGuard guard{ObjectRef(piece)};
    piece.transform().SetPosition(own.LocalPosition());
    piece.transform().SetRotation(own.LocalRotation());
    piece.AddComponent<MeshFilter>();
    auto& renderer = piece.AddComponent<MeshRenderer>();
    if (const auto* ownRenderer = gameObject().GetComponent<MeshRenderer>()) {
        renderer.sharedMaterial = ownRenderer->sharedMaterial;
    }
    piece.AddConfiguredComponent<TurningController>([&](TurningController& c) {
        c.width = width;
        c.height = height;
        c.circumferenceSegmentCount = circumferenceSegmentCount;
        c.polygon = std::move(ring);
    });
    piece.AddComponent<TurningMeshBuilder>();
    // Mass 1 and drag 1 at the play scene's scale (a 30 × 10 blank seen from a few tens of
    // units): the push of 100 N over one 0.02 s step starts the piece sideways at 2 units/s
    // and carries it about 2 units aside, clear of the cut; the 40 N pushed every frame drive
    // it away from the viewer towards a drag-limited 48 units/s at 60 frames/s, about 18 units
    // after 1 s and 300 units at 7.5 s, so it visibly flies off, shrinks, and is still
    // within the camera's 1000-unit far plane when it is destroyed.
    auto& body = piece.AddConfiguredComponent<PhysicsBody>([](PhysicsBody& b) {
        b.useGravity = false;
        b.mass = kDetachedMass;
        b.drag = kDetachedDrag;
    });
    body.AddRelativeTorque(Vector3(1000.0f, 0.0f, 0.0f));
    body.AddForce(Vector3(sign * 100.0f, 0.0f, 0.0f));
    const Ref<PhysicsBody> bodyRef(body);

    co_await NextFrame{};
    float time = 0.0f;
    do {
        time += eng.Time().deltaTime;
        PhysicsBody* b = bodyRef.Get();
        if (b == nullptr) co_return;  // removed by someone else, for instance a scene load
        b->AddForce(Vector3(0.0f, 0.0f, 40.0f));
        co_await NextFrame{};
    } while (time < kDetachedLifetime);
    // The guard destroys the piece as the routine ends.
}

}  // namespace turnery
