#pragma once
// Profiles of turned pieces for the export tests: (x, r) in scene units, left end first, on the
// game's 90 × 30 blank.

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace turnery::testing {

struct ProfileCase {
    std::string name;
    std::vector<Vector2> profile;
};

inline std::vector<ProfileCase> ExportProfiles() {
    std::vector<ProfileCase> cases;
    cases.push_back({"Blank", {{-45.0f, 30.0f}, {45.0f, 30.0f}}});
    // A deep cove: the middle turned down to a tenth of the radius along a smooth curve.
    std::vector<Vector2> cove;
    for (int i = 0; i <= 60; ++i) {
        const float x = -45.0f + 90.0f * static_cast<float>(i) / 60.0f;
        const float r = 30.0f - 27.0f * std::pow(std::cos(x / 90.0f * std::numbers::pi_v<float>), 2.0f);
        cove.emplace_back(x, r);
    }
    cases.push_back({"DeepCove", cove});
    // A parting cut almost through: a V down to one integer unit from the axis.
    cases.push_back({"AlmostThrough",
                     {{-45.0f, 30.0f}, {-4.0f, 30.0f}, {0.0f, 1.0f / 4096.0f}, {4.0f, 30.0f}, {45.0f, 30.0f}}});
    // A shoulder: a step at one x, the outline going straight out from 18 to 30.
    cases.push_back({"Shoulder", {{-45.0f, 18.0f}, {0.0f, 18.0f}, {0.0f, 30.0f}, {45.0f, 30.0f}}});
    // Turned to a point at the left end: the outline starts on the axis.
    cases.push_back({"PointedEnd", {{-45.0f, 0.0f}, {-20.0f, 22.0f}, {45.0f, 22.0f}}});
    return cases;
}

}  // namespace turnery::testing
