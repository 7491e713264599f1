/*
 * Collects one size per child and lets RowSlots place them in a row.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/ui/RectTransform.h"

namespace turnery::ui {

std::vector<ScreenRect> HorizontalLayoutGroup::Slots(
    const ScreenRect& content, const std::vector<RectTransform*>& children) const {
    std::vector<Vector2> sizes;
    sizes.reserve(children.size());
    for (const RectTransform* child : children) {
        // A stretched child can have a negative sizeDelta; zero keeps it from pulling later
        // children left.
        sizes.push_back(childSize ? *childSize : glm::max(child->sizeDelta, Vector2(0.0f)));
    }
    return RowSlots(content, sizes, spacing, childAlignment);
}

}  // namespace turnery::ui
