/*
 * Answers the bot's questions by looking up objects, components and the main camera in the engine
 * on each call. Nothing is cached, so an answer holds only for the moment it is asked.
 */
#include "autoplay/ScreenView.h"

#include "geometry/PatternShape.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace turnery {

std::optional<ScreenRect> ScreenView::RectOf(std::string_view name) const {
    const GameObject* object = engine_.FindObject(name);
    if (object == nullptr) return std::nullopt;
    const auto* rect = object->GetComponent<ui::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    return rect->Rect();
}

std::optional<std::string> ScreenView::TextOf(std::string_view name) const {
    const GameObject* object = engine_.FindObject(name);
    if (object == nullptr) return std::nullopt;
    const auto* text = object->GetComponent<ui::Text>();
    // A disabled text counts as not shown, while an enabled one with no characters yields an empty
    // string rather than none.
    if (text == nullptr || !text->IsEnabled()) return std::nullopt;
    return text->text;
}

std::optional<Vector2> ScreenView::ToScreen(const Vector3& world) const {
    const Camera* camera = Camera::Main(engine_);
    if (camera == nullptr) return std::nullopt;
    const Vector3 screen = camera->WorldToScreenPoint(world);
    // Only x and y are kept; the depth component is dropped.
    return Vector2(screen.x, screen.y);
}

std::shared_ptr<const PatternShape> ScreenView::Pattern() { return PatternShape::Current(); }

}  // namespace turnery
