/*
 * Rebuilds an outline from the current field values each frame and passes it to the object's
 * collider, whose presence is checked once at start.
 */
#include "carving/TurningShapeCreator.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/PolygonCollider2D.h"

namespace turnery {

std::vector<Vector2> TurningShapeCreator::CreatePoints() const {
    if (segment < 0) {
        throw std::logic_error("TurningShapeCreator: segment must not be negative, got " +
                               std::to_string(segment));
    }
    // The negative check must come first, since this cast would turn a negative count into a huge
    // size.
    std::vector<Vector2> points(static_cast<std::size_t>(segment) + 3);
    // Integer division on purpose: the arch advances in whole degrees.
    const int step = segment == 0 ? 0 : 180 / segment;
    const float radius = width * 0.5f;
    for (int i = 0; i <= segment; ++i) {
        // Converts degrees to radians; with 7 segments the step is 25, so the last angle is 175
        // degrees.
        const float a = static_cast<float>(step * i) * 0.017453292f;
        points[static_cast<std::size_t>(i)] =
            Vector2(radius * std::cos(a) + offset.x, radius * std::sin(a) + height + offset.y);
    }
    // Left base point first: the arch runs right to left, so this order keeps the outline from
    // crossing itself.
    points[static_cast<std::size_t>(segment) + 1] = Vector2(-0.5f * width, 0.0f);
    points[static_cast<std::size_t>(segment) + 2] = Vector2(0.5f * width, 0.0f);
    return points;
}

void TurningShapeCreator::OnStart() {
    if (gameObject().GetComponent<PolygonCollider2D>() == nullptr) {
        throw std::runtime_error("TurningShapeCreator needs a PolygonCollider2D on its object");
    }
}

void TurningShapeCreator::OnFrame() {
    // Looked up afresh each frame, so a collider removed after start just skips the update.
    if (auto* collider = gameObject().GetComponent<PolygonCollider2D>()) {
        collider->SetPoints(CreatePoints());
    }
}

}  // namespace turnery
