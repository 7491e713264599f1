/*
 * Builds a clip from its asset, reading each track and tracking the latest key time as it goes.
 * That time becomes the length by default and the lower bound for a given one.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace turnery {

AnimationClip AnimationClip::FromJson(const Assets::Value& value, std::string name) {
    AnimationClip clip;
    clip.name = std::move(name);
    float lastKey = 0.0f;
    if (const std::optional<Assets::Value> tracks = value.OptionalMember("tracks")) {
        const std::size_t count = tracks->Size();
        clip.tracks.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            clip.tracks.push_back(AnimationTrack::FromJson(tracks->Element(i)));
            lastKey = std::max(lastKey, clip.tracks.back().EndTime());
        }
    }
    clip.length = lastKey;
    if (const std::optional<Assets::Value> length = value.OptionalMember("length")) {
        clip.length = length->Float();
        if (clip.length < 0.0f) length->Fail("a clip's length cannot be negative");
        // With tracks ending at 0.5 s and 2 s, an omitted length becomes 2, while a given 1.5 is
        // rejected.
        if (clip.length < lastKey) {
            length->Fail("the clip ends before its last key at " + std::to_string(lastKey) + " s");
        }
    }
    return clip;
}

}  // namespace turnery
