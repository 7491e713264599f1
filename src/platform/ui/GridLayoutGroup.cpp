/*
 * Checks the constraint settings, then leaves the placing of the cells to GridSlots.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace turnery::ui {

std::vector<ScreenRect> GridLayoutGroup::Slots(const ScreenRect& content,
                                               const std::vector<RectTransform*>& children) const {
    // Flexible ignores constraintCount, so a value below 1 matters only for the fixed constraints.
    // The flag is never reset, so a group logs this once in its life.
    if (constraint != GridConstraint::Flexible && constraintCount < 1) {
        if (!badCountLogged_) {
            badCountLogged_ = true;
            Log::Error("GridLayoutGroup of '" + gameObject().Name() + "': constraintCount " +
                       std::to_string(constraintCount) + " is below 1; it places nothing");
        }
        return {};
    }
    return GridSlots(content, children.size(), cellSize, spacing, constraint, constraintCount,
                     childAlignment);
}

}  // namespace turnery::ui
