#include "carving/TurningController.h"

#include <cmath>
#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PhysicsBody.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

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

/// Throws std::invalid_argument unless `value` is a finite number greater than 0.
void CheckPositive(const char* member, float value) {
    if (!std::isfinite(value) || !(value > 0.0f)) {
        throw std::invalid_argument(std::string("TurningController.") + member +
                                    " must be a finite number greater than 0, not " +
                                    std::to_string(value));
    }
}

}  // namespace

void TurningController::OnCreate() {
    edge.Create();
    bounds.Create();
    lengthBuffer.Create();
}

void TurningController::OnStart() {
    CheckDimensions();
    if (!polygon || polygon->size() <= 2) {
        ResetState();
    } else {
        // A given profile is canonical: its vertex 0 lies on the axis line.
        lathe_ = {MathExtension::ToVector2i(transform().LocalPosition()).X, (*polygon)[0].Y};
        ExtractEdge();
        PostShapeChange();
    }
}

void TurningController::OnDestroy() {
    if (edge.IsCreated()) edge.Release();
    if (bounds.IsCreated()) bounds.Release();
    if (lengthBuffer.IsCreated()) lengthBuffer.Release();
}

void TurningController::CheckDimensions() const {
    CheckPositive("width", width);
    CheckPositive("height", height);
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

Vector2 TurningController::LatheOrigin() const {
    return MathExtension::ToVector2(IntPoint(lathe_.centreX, lathe_.axisY));
}

void TurningController::AddPostShapeChangeAction(std::function<void()> callback) {
    postChangeShapeAction.push_back(std::move(callback));
}

void TurningController::PostShapeChange() {
    // By index: a callback may add another, which then runs in this round as well. A failing
    // callback must not cost the others their update, nor undo a change already made.
    for (std::size_t i = 0; i < postChangeShapeAction.size(); ++i) {
        try {
            postChangeShapeAction[i]();
        } catch (const std::exception& e) {
            Log::Error("\"" + gameObject().Name() + "\": post-change callback " +
                       std::to_string(i) + " failed: " + e.what());
        } catch (...) {
            Log::Error("\"" + gameObject().Name() + "\": post-change callback " +
                       std::to_string(i) + " failed");
        }
    }
}

void TurningController::ResetState() {
    CheckDimensions();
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
    // The lathe holds what it holds now: moving the workpiece later (the play flow's
    // animations do) must not change which piece stays.
    lathe_ = {MathExtension::ToVector2i(Vector2(p.x, p.y)).X, (*polygon)[0].Y};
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
    ProfileClipper::ToCanonicalOrder(ring);
}

void TurningController::Clip(const IntPolygon& clipPolygon) {
    if (!polygon) return;
    ProfileClipper::Result* cut = clipper_.Cut(*polygon, clipPolygon, lathe_);
    if (cut == nullptr) {
        Log::Warning("\"" + gameObject().Name() + "\": cut skipped: " + clipper_.Failure());
        return;
    }
    polygon = std::move(cut->kept);
    for (IntPolygon& ring : cut->cutOff) StartRoutine(CreateDetachedObject(std::move(ring)));
    ExtractEdge();
    PostShapeChange();
}

GameObject* TurningController::CloneDetachedPiece(IntPolygon& ring) {
    Engine& eng = engine();
    auto drop = [&](const std::string& why) -> GameObject* {
        if (!reportedTemplate_) {
            reportedTemplate_ = true;
            Log::Error("\"" + gameObject().Name() + "\": cut-off pieces are dropped: " + why);
        }
        return nullptr;
    };
    if (!eng.HasTemplate(kDetachedTemplate)) {
        return drop(std::string("no object template \"") + kDetachedTemplate + "\"");
    }
    GameObject* piece = nullptr;
    try {
        piece = &eng.Instantiate(kDetachedTemplate);
    } catch (const std::exception& e) {
        return drop(std::string("template \"") + kDetachedTemplate + "\" failed: " + e.what());
    }
    auto* controller = piece->GetComponent<TurningController>();
    if (controller == nullptr) {
        eng.Destroy(*piece);
        return drop(std::string("template \"") + kDetachedTemplate + "\" has no TurningController");
    }
    // Before the piece's first frame, when its controller extracts the edge and runs its
    // callbacks (its mesh builder among them).
    controller->width = width;
    controller->height = height;
    controller->circumferenceSegmentCount = circumferenceSegmentCount;
    controller->polygon = std::move(ring);
    const Transform& own = transform();
    piece->transform().SetPosition(own.LocalPosition());
    piece->transform().SetRotation(own.LocalRotation());
    auto* renderer = piece->GetComponent<MeshRenderer>();
    const auto* ownRenderer = gameObject().GetComponent<MeshRenderer>();
    if (renderer != nullptr && ownRenderer != nullptr) {
        renderer->sharedMaterial = ownRenderer->sharedMaterial;
    }
    return piece;
}

Routine TurningController::CreateDetachedObject(IntPolygon ring) {
    Engine& eng = engine();
    const float sign = !ring.empty() && ring[0].X >= 0 ? 1.0f : -1.0f;
    GameObject* piece = CloneDetachedPiece(ring);
    if (piece == nullptr) co_return;
    PieceGuard guard{ObjectRef(*piece)};
    // Mass 1 and drag 1 at the play scene's scale (a 90 × 30 blank seen from a few hundred
    // units): the push of 300 N over one 0.02 s step starts the piece sideways at 6 units/s
    // and carries it about 6 units aside, clear of the cut; the 100 N pushed every frame drive
    // it away from the viewer towards a drag-limited 120 units/s at 60 frames/s, about 45
    // units after 1 s and 750 units at 7.5 s, so it visibly flies off, shrinks, and is still
    // within the camera's 1200-unit far plane when it is destroyed.
    auto& body = piece->AddConfiguredComponent<PhysicsBody>([](PhysicsBody& b) {
        b.useGravity = false;
        b.mass = kDetachedMass;
        b.drag = kDetachedDrag;
    });
    body.AddRelativeTorque(Vector3(1000.0f, 0.0f, 0.0f));
    body.AddForce(Vector3(sign * 300.0f, 0.0f, 0.0f));
    const Ref<PhysicsBody> bodyRef(body);

    co_await NextFrame{};
    float time = 0.0f;
    do {
        time += eng.Time().deltaTime;
        PhysicsBody* b = bodyRef.Get();
        if (b == nullptr) co_return;  // removed by someone else, for instance a scene load
        b->AddForce(Vector3(0.0f, 0.0f, 100.0f));
        co_await NextFrame{};
    } while (time < kDetachedLifetime);
    // The guard destroys the piece as the routine ends.
}

}  // namespace turnery
