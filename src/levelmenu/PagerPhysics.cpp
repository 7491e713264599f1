/*
 * Stateless arithmetic that maps between scroll positions, scroll indices and page numbers. On
 * release, RecoilTarget picks an index, IndexPosition gives its position, Blend moves towards it
 * step by step and Arrived ends the glide.
 */
#include "levelmenu/PagerPhysics.h"

#include <algorithm>
#include <cmath>

namespace turnery {

float PagerPhysics::IndexPosition(int index, int pageCount) {
    if (pageCount <= 1) return 0.0f;
    return static_cast<float>(index) / static_cast<float>(pageCount - 1);
}

int PagerPhysics::RecoilTarget(float position, int pageCount, int settledIndex, float sensitivity) {
    int target = 0;
    float nearest = 1000.0f;
    for (int i = 0; i < pageCount; ++i) {
        float d = std::abs(IndexPosition(i, pageCount) - position);
        // With 5 pages, position 0.05, settled index 0 and sensitivity 5, index 0 counts 0.05 but
        // index 1 counts 0.2 / 5 = 0.04 and wins.
        if (i != settledIndex) d /= sensitivity;
        if (d < nearest) {
            nearest = d;
            target = i;
        }
    }
    return target;
}

float PagerPhysics::Blend(float position, float target, float dt, float speed) {
    // The clamp makes a long frame land on the target instead of overshooting it.
    const float t = std::clamp(dt * speed, 0.0f, 1.0f);
    return position + (target - position) * t;
}

bool PagerPhysics::Arrived(float position, float target) {
    return std::abs(position - target) < kSettleDistance;
}

float PagerPhysics::PageAtPosition(float position, int pageCount, bool mirrored) {
    if (pageCount <= 1) return 1.0f;
    const float step = 1.0f / static_cast<float>(pageCount - 1);
    // With 5 pages the step is 0.25, so position 0.25 is page 2, or page 4 when mirrored.
    return (mirrored ? 1.0f - position : position) / step + 1.0f;
}

float PagerPhysics::PageAtIndex(int index, int pageCount, bool mirrored) {
    return static_cast<float>(mirrored ? pageCount - (index + 1) + 1 : index + 1);
}

// Halves go to even under the default floating-point rounding mode, which nearbyint follows.
float PagerPhysics::RoundHalfEven(float value) { return std::nearbyint(value); }

int PagerPhysics::IndexOfPage(int page, int pageCount, bool mirrored) {
    return mirrored ? pageCount - page : page - 1;
}

float PagerPhysics::ChangePagePosition(int page, int pageDelta, int pageCount, bool mirrored) {
    if (pageCount <= 1) return 0.0f;
    // Left unclamped: from page 5 of 5, a delta of 1 gives 5 / 4 = 1.25.
    return static_cast<float>(IndexOfPage(page + pageDelta, pageCount, mirrored)) /
           static_cast<float>(pageCount - 1);
}

}  // namespace turnery
