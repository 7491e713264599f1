/*
 * Finds where an interface object lies by recursing up its transform parents to the canvas and
 * resolving each rectangle inside the one above it. Pixel sizes and offsets are multiplied by the
 * scale accumulated from the parents, and an active layout group on the parent can replace the
 * anchor placement with a slot. Results stay in reference pixels until Rect() applies the canvas's
 * scale factor.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"

namespace turnery::ui {

RectTransform& RectTransform::CreateChild(GameObject& parent, std::string name) {
    GameObject& object = parent.engine().CreateObject(std::move(name));
    object.transform().SetParent(&parent.transform(), false);
    return object.AddComponent<RectTransform>();
}

void RectTransform::PlaceAt(Vector2 anchorAndPivot, Vector2 size, Vector2 offset) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    sizeDelta = size;
    anchoredPosition = offset;
}

void RectTransform::Stretch(float inset) {
    anchorMin = Vector2(0.0f);
    anchorMax = Vector2(1.0f);
    pivot = Vector2(0.5f);
    anchoredPosition = Vector2(0.0f);
    // The centred pivot splits the loss evenly: inset 10 in a parent 400 wide gives sizeDelta -20,
    // so 380 wide with 10 free on each side.
    sizeDelta = Vector2(-2.0f * inset);
}

// Looks one level up only; a parent without a RectTransform gives null, and ReferenceRect then
// lays out against the screen.
RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform().Parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->Parent()) {
        if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) return canvas;
    }
    return nullptr;
}

Vector2 RectTransform::AccumulatedScale() const {
    // The chain restarts at 1 on a canvas, whose own `scale` is not read. Below it factors
    // multiply: 0.5 inside 0.5 gives 0.25.
    if (gameObject().GetComponent<Canvas>()) return Vector2(1.0f);
    const RectTransform* parent = ParentRect();
    return (parent ? parent->AccumulatedScale() : Vector2(1.0f)) * scale;
}

ScreenRect RectTransform::ReferenceRect() const {
    if (const Canvas* canvas = gameObject().GetComponent<Canvas>()) return canvas->ReferenceRect();
    const RectTransform* parent = ParentRect();
    ScreenRect parentRect;
    Vector2 parentScale(1.0f);
    if (parent) {
        parentRect = parent->ReferenceRect();
        parentScale = parent->AccumulatedScale();
    } else {
        // Outside any canvas: laid out on the screen, one reference pixel a pixel.
        const Input& input = engine().GetInput();
        parentRect = {Vector2(0.0f), Vector2(static_cast<float>(input.ScreenWidth()),
                                             static_cast<float>(input.ScreenHeight()))};
    }
    if (parent && !ignoreLayout) {
        const LayoutGroup* group = parent->gameObject().GetComponent<LayoutGroup>();
        if (group && group->IsActiveAndEnabled()) {
            if (const std::optional<ScreenRect> slot = group->SlotOf(*this)) {
                const ScreenRect placed{parentRect.min + slot->min * parentScale,
                                        slot->size * parentScale};
                return ScaleAbout(placed, pivot, scale);
            }
        }
    }
    // parentRect already includes the parents' scale, so only the pixel lengths are scaled here;
    // anchors and pivot are fractions.
    const RectPlacement placement{anchorMin, anchorMax, pivot, anchoredPosition * parentScale,
                                  sizeDelta * parentScale};
    return ScaleAbout(ResolveRect(parentRect, placement), pivot, scale);
}

ScreenRect RectTransform::Rect() const {
    const ScreenRect r = ReferenceRect();
    const Canvas* canvas = RootCanvas();
    const float s = canvas ? canvas->ScaleFactor() : 1.0f;
    return {r.min * s, r.size * s};
}

}  // namespace turnery::ui
