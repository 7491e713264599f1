#pragma once
// AnimationTrack: one keyframed property of one object in an animation clip.
//
//   {"path": "Lid", "property": "localPosition",
//    "keys": [{"time": 0, "value": [0, 0, 0], "interpolation": "easeInOut"},
//             {"time": 1, "value": [0, 2, 0]}]}
//   {"path": "", "component": "material", "property": "_Tint", "type": "color",
//    "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 0.5, "value": [1, 0, 0]}]}
//
// `path` names the animated object itself ("") or a descendant by child names joined with
// '/'. Transform tracks ("localPosition", "localEulerAngles", "localScale") take [x, y, z];
// rotations are Euler degrees (the engine's z, x, y order) interpolated angle by angle, so keys
// 0 and 270 turn three quarters of the way round rather than the short way back. A track with
// a "component" writes a named colour ([r, g, b] or [r, g, b, a]) or float of the component
// that answers to that name (AnimatablePropertyTarget), for instance a renderer's material.
//
// Each key's "interpolation" shapes the segment that starts at it: "linear" (the default),
// "easeInOut" (cubic smoothstep, 3u² − 2u³) or "step" (holds the key's value until the next
// key). Before the first key a track holds the first value, after the last the last.

#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace turnery {

class AnimationTrack {
  public:
    /// How a segment between two keys runs.
    enum class Interpolation { Linear, EaseInOut, Step };
    /// What the track writes.
    enum class Property { LocalPosition, LocalEulerAngles, LocalScale, Color, Float };

    /// One keyframe. Values are held in a Vector4: [x, y, z, 0] for transform properties,
    /// [r, g, b, a] for colours, [v, 0, 0, 0] for floats.
    struct Key {
        /// Seconds from the clip's start.
        float time = 0.0f;
        /// The property's value at `time`, packed as above.
        Vector4 value{0.0f};
        /// Shape of the segment from this key to the next.
        Interpolation interpolation = Interpolation::Linear;
    };

    /// Child path from the animated object: "" for itself, "Child/Grandchild" below it.
    std::string path;
    /// The property written.
    Property property = Property::LocalPosition;
    /// For colour and float tracks: the AnimationTargetName of the component written.
    std::string component;
    /// For colour and float tracks: the property's name on that component.
    std::string propertyName;
    /// At least one key, in strictly increasing time.
    std::vector<Key> keys;

    /// The value at `time` seconds.
    Vector4 Sample(float time) const;
    /// Time of the last key, seconds.
    float EndTime() const { return keys.back().time; }
    /// True for the three transform properties.
    bool IsTransform() const;

    /// Reads a track; throws Assets::Error naming the file and member for a missing or
    /// ill-typed member, an unknown property or interpolation, no keys, or keys whose times
    /// are negative or do not increase.
    static AnimationTrack FromJson(const Assets::Value& value);

    /// The eased fraction of a segment for a linear fraction u in [0, 1].
    static float Shape(Interpolation interpolation, float u);
};

}  // namespace turnery
