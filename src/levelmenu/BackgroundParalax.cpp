/*
 * Moves a background along with the level menu's scroll bar. OnStart looks the menu up once, and
 * each physics step feeds its scroll position, handle size and page share into PositionFor, whose
 * result goes to the RectTransform or the plain transform.
 */
#include "levelmenu/BackgroundParalax.h"

#include "levelmenu/LevelMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace turnery {

Vector3 BackgroundParalax::PositionFor(float v, float s, float b, const Vector3& pos0,
                                       const Vector3& pos1, bool horizontal, float overPullFactor) {
    // Zero while s equals b, so the ends then join the blend without a jump. With 4 pages, s = 0.2
    // and a factor of 500, give is (0.25 − 0.2) × 500 = 25.
    const float give = (b - s) * overPullFactor;
    const Vector3 along = horizontal ? Vector3(1.0f, 0.0f, 0.0f) : Vector3(0.0f, 1.0f, 0.0f);
    // Exact comparison: the shift applies at precisely 0 or 1, and any other v gets the plain
    // blend below.
    if (v == 0.0f) return pos0 + along * give;
    if (v == 1.0f) return pos1 - along * give;
    return pos0 + (pos1 - pos0) * v;
}

void BackgroundParalax::OnStart() {
    menu_ = engine().FindObjectOfType<LevelMenu>();
    if (!menu_) Log::Error("No LevelMenu Exists.");
}

void BackgroundParalax::OnPhysicsStep() {
    LevelMenu* menu = menu_.Get();
    if (menu == nullptr) {
        Log::Error("No LevelMenu Exists.");
        return;
    }
    // The menu counts its pages before its own first frame, which may come after ours.
    const float b = menu->pageCount > 0 ? 1.0f / static_cast<float>(menu->pageCount) : 1.0f;
    const Vector3 at = PositionFor(menu->ScrollPosition(), menu->HandleSize(), b, pos0, pos1,
                                   !menu->IsVertical(), overPullFactor);
    if (auto* rect = gameObject().GetComponent<ui::RectTransform>()) {
        rect->anchoredPosition = Vector2(at.x, at.y);
    } else {
        transform().SetLocalPosition(at);
    }
}

}  // namespace turnery
