#pragma once
// AnimationClip: a named set of keyframed tracks with a length.
//
//   "TurningToPainting": {"length": 1.0, "tracks": [ {track}, ... ]}
//
// The length, in seconds, is the "length" member when given (it may not end before a track's
// last key) and otherwise the time of the latest key of any track. "tracks" may be left out:
// a clip of only a length writes nothing and just takes its time. Whether a clip plays once or
// loops is up to the animator state that plays it.

#include <string>
#include <vector>

#include "platform/anim/AnimationTrack.h"
#include "platform/core/Assets.h"

namespace turnery {

class AnimationClip {
  public:
    /// The clip's name, the key it has in its asset's "clips".
    std::string name;
    /// Seconds, 0 or more.
    float length = 0.0f;
    /// The tracks, written in this order.
    std::vector<AnimationTrack> tracks;

    /// Reads a clip; throws Assets::Error naming the file and member when a track is malformed
    /// or the length is negative or ends before a key.
    static AnimationClip FromJson(const Assets::Value& value, std::string name);
};

}  // namespace turnery
