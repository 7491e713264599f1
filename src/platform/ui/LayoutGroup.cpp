/*
 * Collects the children that take part in a layout and answers, for one child at a time, which
 * rectangle it gets. Nothing is cached: each query gathers the children again and has the derived
 * class's Slots compute the whole set, matching child to slot by index.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace turnery::ui {

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    const Transform& own = transform();
    for (std::size_t i = 0; i < own.ChildCount(); ++i) {
        GameObject& child = own.Child(i).gameObject();
        if (!child.ActiveSelf() || child.IsDestroyPending()) continue;
        RectTransform* rect = child.GetComponent<RectTransform>();
        if (rect && !rect->ignoreLayout) children.push_back(rect);
    }
    return children;
}

std::optional<ScreenRect> LayoutGroup::SlotOf(const RectTransform& child) const {
    const std::vector<RectTransform*> children = LaidOutChildren();
    std::size_t index = 0;
    while (index < children.size() && children[index] != &child) ++index;
    if (index == children.size()) return std::nullopt;
    // The group's own rectangle before scaling, with its lower-left corner at the origin:
    // the child's slot is then mapped by the caller through the accumulated scale.
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    if (!own) return std::nullopt;
    // Undoes the scale so that padding and slots are in unscaled units: a width of 300 at scale
    // 1.5 becomes 200. A zero scale gives zero size instead of a division by zero.
    const Vector2 ownScale = own->AccumulatedScale();
    const ScreenRect ownRect = own->ReferenceRect();
    const Vector2 unscaled(ownScale.x != 0.0f ? ownRect.size.x / ownScale.x : 0.0f,
                           ownScale.y != 0.0f ? ownRect.size.y / ownScale.y : 0.0f);
    const ScreenRect content = Inset({Vector2(0.0f), unscaled}, padding);
    const std::vector<ScreenRect> slots = Slots(content, children);
    // Slots may return fewer rectangles than there are children.
    if (index >= slots.size()) return std::nullopt;
    return slots[index];
}

}  // namespace turnery::ui
