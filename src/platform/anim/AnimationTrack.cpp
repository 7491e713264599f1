/*
 * Reads keyframed tracks from assets and samples them. Reading enforces what sampling relies on:
 * at least one key, and times that strictly increase. The property kind is settled before the
 * keys, because it decides how each key's value is parsed. Sampling clamps outside the key range
 * and otherwise blends the two surrounding keys, shaped by the earlier one.
 */
#include "platform/anim/AnimationTrack.h"

#include <algorithm>
#include <string_view>

namespace turnery {

namespace {

AnimationTrack::Interpolation ReadInterpolation(const Assets::Value& value) {
    const std::string name = value.String();
    if (name == "linear") return AnimationTrack::Interpolation::Linear;
    if (name == "easeInOut") return AnimationTrack::Interpolation::EaseInOut;
    if (name == "step") return AnimationTrack::Interpolation::Step;
    value.Fail("unknown interpolation \"" + name + "\" (linear, easeInOut or step)");
}

Vector4 ReadValue(const Assets::Value& value, AnimationTrack::Property property) {
    switch (property) {
        case AnimationTrack::Property::Color:
            return value.Colour();
        case AnimationTrack::Property::Float:
            return Vector4(value.Float(), 0.0f, 0.0f, 0.0f);
        // The three transform properties share this case. The fourth component stays 0 and is
        // dropped again when the value is written.
        default:
            if (value.Size() != 3) {
                value.Fail("expected [x, y, z], found " + std::to_string(value.Size()) +
                           " elements");
            }
            return Vector4(value.Element(0).Float(), value.Element(1).Float(),
                           value.Element(2).Float(), 0.0f);
    }
}

}  // namespace

// Maps 0 to 0 and, except for a step, 1 to 1. For u = 0.25, easing gives 0.0625 * 2.5 = 0.15625,
// while a step gives 0, so the blend stays on the segment's first key.
float AnimationTrack::Shape(Interpolation interpolation, float u) {
    switch (interpolation) {
        case Interpolation::EaseInOut:
            return u * u * (3.0f - 2.0f * u);
        case Interpolation::Step:
            return 0.0f;
        case Interpolation::Linear:
            break;
    }
    return u;
}

Vector4 AnimationTrack::Sample(float time) const {
    // These two returns also guarantee that the search below finds a key that is neither the first
    // nor past the end, so both neighbours exist. A track with a single key always returns here.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key later than `time`; the segment runs from the key before it.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& key) { return t < key.time; });
    const Key& from = *(next - 1);
    const Key& to = *next;
    // Strictly increasing times keep the divisor above zero. With keys at 1 s and 3 s, time 1.5
    // gives u = 0.25. A time exactly on a middle key starts that key's own segment with u = 0, so
    // a step changes value right there.
    const float u = (time - from.time) / (to.time - from.time);
    return glm::mix(from.value, to.value, Shape(from.interpolation, u));
}

bool AnimationTrack::IsTransform() const {
    return property == Property::LocalPosition || property == Property::LocalEulerAngles ||
           property == Property::LocalScale;
}

AnimationTrack AnimationTrack::FromJson(const Assets::Value& value) {
    AnimationTrack track;
    track.path = value.Member("path").String();
    // Rejects paths with an empty name in them, such as "/Lid", "Lid/" or "A//B"; the empty path
    // passes and means the object itself.
    if (!track.path.empty() && (track.path.front() == '/' || track.path.back() == '/' ||
                                track.path.find("//") != std::string::npos)) {
        value.Member("path").Fail("a child path is names joined by single '/', found \"" +
                                  track.path + "\"");
    }

    const Assets::Value property = value.Member("property");
    // A "component" member switches the meaning of "property": with it the name is free and "type"
    // is required, without it the name must be one of the transform properties.
    if (const std::optional<Assets::Value> component = value.OptionalMember("component")) {
        track.component = component->Name();
        track.propertyName = property.Name();
        const Assets::Value type = value.Member("type");
        const std::string typeName = type.String();
        if (typeName == "color") {
            track.property = Property::Color;
        } else if (typeName == "float") {
            track.property = Property::Float;
        } else {
            type.Fail("unknown type \"" + typeName + "\" (color or float)");
        }
    } else {
        const std::string name = property.String();
        if (name == "localPosition") {
            track.property = Property::LocalPosition;
        } else if (name == "localEulerAngles") {
            track.property = Property::LocalEulerAngles;
        } else if (name == "localScale") {
            track.property = Property::LocalScale;
        } else {
            property.Fail("unknown property \"" + name +
                          "\" (localPosition, localEulerAngles or localScale, or a "
                          "\"component\" property)");
        }
    }

    const Assets::Value keys = value.Member("keys");
    const std::size_t count = keys.Size();
    // EndTime and Sample read the first or last key unchecked, so an empty track must not get past
    // here.
    if (count == 0) keys.Fail("a track needs at least one key");
    track.keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Assets::Value key = keys.Element(i);
        const Assets::Value time = key.Member("time");
        Key read;
        read.time = time.Float();
        if (read.time < 0.0f) time.Fail("a key's time cannot be negative");
        // Written as a negated comparison so that equal times, and a NaN, fail as well as
        // decreasing ones.
        if (i > 0 && !(read.time > track.keys.back().time)) {
            time.Fail("keys must be in increasing time; the previous key is at " +
                      std::to_string(track.keys.back().time) + " s");
        }
        read.value = ReadValue(key.Member("value"), track.property);
        if (const std::optional<Assets::Value> interpolation =
                key.OptionalMember("interpolation")) {
            read.interpolation = ReadInterpolation(*interpolation);
        }
        track.keys.push_back(read);
    }
    return track;
}

}  // namespace turnery
