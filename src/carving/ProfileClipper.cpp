#include "carving/ProfileClipper.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace turnery {

ProfileClipper::Result* ProfileClipper::Cut(const IntPolygon& profile, const IntPolygon& area,
                                            const Lathe& lathe) {
    failure_.clear();
    result_.kept.reset();
    result_.cutOff.clear();
    bool executed = false;
    try {
        ClipperLib::Clipper clipper;
        clipper.AddPath(profile, ClipperLib::ptSubject, true);
        clipper.AddPath(area, ClipperLib::ptClip, true);
        executed = clipper.Execute(ClipperLib::ctDifference, rings_, ClipperLib::pftNonZero,
                                   ClipperLib::pftNonZero);
    } catch (const ClipperLib::clipperException& e) {
        failure_ = e.what();
        return nullptr;
    }
    if (!executed) {
        // A failed difference says nothing about the wood: the caller keeps its profile
        // rather than treating it as cut away entirely.
        failure_ = "clipping failed";
        return nullptr;
    }
    for (IntPolygon& ring : rings_) {
        // The library orients outer rings positively and reports holes as separate rings of
        // negative area; a hole is a void inside the wood, not a piece of it.
        if (ClipperLib::Area(ring) < 0.0) continue;
        ToCanonicalOrder(ring);
        if (!Straddles(ring, lathe)) {
            result_.cutOff.push_back(std::move(ring));
        } else if (!result_.kept) {
            result_.kept.emplace(std::move(ring));
        } else {
            // Two rings held by the lathe: the larger stays, whatever order the library gave
            // them in, and the other flies off like any piece.
            if (ClipperLib::Area(ring) > ClipperLib::Area(*result_.kept)) result_.kept->swap(ring);
            result_.cutOff.push_back(std::move(ring));
        }
    }
    return &result_;
}

bool ProfileClipper::Straddles(const IntPolygon& ring, const Lathe& lathe) {
    const std::size_t count = ring.size();
    if (count < 3) return false;
    const float a = static_cast<float>(ring[1].X - lathe.centreX);
    const float b = static_cast<float>(ring[count - 2].X - lathe.centreX);
    // The closing side from vertex Count−1 to vertex 0 must lie on the axis line: every reader
    // of the edge treats that side as the axis. A ring that spans the centre but was cut free
    // of the axis (the material along the axis carved away from both ends) is not held by the
    // lathe and flies off like any other piece.
    return a * b < 0.0f && ring[0].Y == lathe.axisY && ring[count - 1].Y == lathe.axisY;
}

void ProfileClipper::ToCanonicalOrder(IntPolygon& ring) {
    if (ring.empty()) return;
    std::size_t start = 0;
    for (std::size_t i = 1; i < ring.size(); ++i) {
        const IntPoint& p = ring[i];
        const IntPoint& s = ring[start];
        if (p.Y > s.Y || (p.Y == s.Y && p.X < s.X)) start = i;
    }
    std::rotate(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(start), ring.end());
    // Reversing everything after vertex 0 keeps the start and flips the orientation.
    if (ClipperLib::Area(ring) < 0.0) std::reverse(ring.begin() + 1, ring.end());
}

}  // namespace turnery
