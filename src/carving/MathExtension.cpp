#include "carving/MathExtension.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace turnery {

namespace {

/// v truncated toward zero to a 64-bit integer. A value beyond the 64-bit range gives the
/// nearest end and NaN gives 0: converting those would be undefined, and a corrupt outline or
/// position must not get that far. The clipping library then rejects such a coordinate.
ClipperLib::cInt TruncateToInteger(float v) {
    constexpr float kTwoToThe63 = 0x1p63f;
    if (std::isnan(v)) return 0;
    if (v >= kTwoToThe63) return std::numeric_limits<ClipperLib::cInt>::max();
    if (v < -kTwoToThe63) return std::numeric_limits<ClipperLib::cInt>::min();
    return static_cast<ClipperLib::cInt>(v);
}

}  // namespace

IntPoint MathExtension::ToVector2i(Vector2 p) {
    // The conversion to an integer truncates toward zero, which is the rounding every point
    // entering the clipping world must get.
    return IntPoint(TruncateToInteger(p.x * CliperLibRatio),
                    TruncateToInteger(p.y * CliperLibRatio));
}

IntPoint MathExtension::ToVector2i(Vector3 p) { return ToVector2i(Vector2(p.x, p.y)); }

Vector2 MathExtension::ToVector2(IntPoint p) {
    return {static_cast<float>(p.X) / CliperLibRatio, static_cast<float>(p.Y) / CliperLibRatio};
}

Vector3 MathExtension::ToVector3(IntPoint p) {
    return {static_cast<float>(p.X) / CliperLibRatio, static_cast<float>(p.Y) / CliperLibRatio,
            0.0f};
}

float MathExtension::NormalizeOutLength(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Vector2 MathExtension::LimitLength(Vector2 v, float limit) {
    const float m = std::sqrt(v.x * v.x + v.y * v.y);
    if (m > limit) {
        const float k = limit / m;
        return {v.x * k, v.y * k};
    }
    return v;
}

Vector2 MathExtension::Normalize(Vector2 v) {
    const float m = std::sqrt(v.x * v.x + v.y * v.y);
    if (m > kNormalizeEpsilon) return {v.x / m, v.y / m};
    return {0.0f, 0.0f};
}

Vector3 MathExtension::Normalize(Vector3 v) {
    const float m = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (m > kNormalizeEpsilon) return {v.x / m, v.y / m, v.z / m};
    return {0.0f, 0.0f, 0.0f};
}

}  // namespace turnery
