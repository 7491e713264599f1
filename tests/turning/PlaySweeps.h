#pragma once
// Test and benchmark support: chisel sweeps as play makes them, without an engine. The game's
// chisel outlines (assets/Chisels) move in consecutive frames, each by at most the outline's
// contact drag speed, so every sweep starts where the last one ended and overlaps it. The
// chisel plunges from below the wood towards a wavy target shape, slides along, pulls back
// out and plunges again elsewhere; now and then the player picks another chisel. As in the
// game the chisel never rises above the axis by more than 0.001 and the workpiece is cut only
// when the sweep's box touches a segment box of the profile's edge.

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "carving/BoundingBox.h"
#include "carving/MathExtension.h"
#include "play/ChiselOutline.h"

namespace turnery::test {

/// One chisel as the cut sees it.
struct PlayChisel {
    /// The outline (points + offset), scene units, convex and counter-clockwise.
    std::vector<Vector2> outline;
    /// Largest move per frame while cutting, scene units.
    float contactSpeed = 0.8f;
    /// Highest y of the outline above the chisel's position.
    float top = 0.0f;
};

/// The game's chisels, in file-name order. Throws when one is missing.
inline std::vector<PlayChisel> LoadPlayChisels() {
    std::vector<PlayChisel> chisels;
    for (const char* name : {"PartingTool", "RoundNose", "Skew", "SpearPoint", "SquareScraper"}) {
        const auto outline = ChiselOutline::Load(std::string("Chisels/") + name);
        if (!outline) throw std::runtime_error(std::string("no chisel outline ") + name);
        PlayChisel chisel{outline->BasePolygon(), outline->maxDragSpeedContact, -3.4e38f};
        for (Vector2 p : chisel.outline) chisel.top = std::max(chisel.top, p.y);
        chisels.push_back(std::move(chisel));
    }
    return chisels;
}

/// The swept hull as the chisel builds it: the outline's leading side at the end position and
/// its trailing side at the begin position, joined at the two extreme points; `box` holds
/// every point but the two joints (empty when the chisel did not move).
inline void SweptHull(const std::vector<Vector2>& outline, Vector2 begin, Vector2 end,
                      IntPolygon& hull, BoundingBox& box) {
    const Vector2 d = end - begin;
    std::size_t lo = 0, hi = 0;
    float loS = 3.4028235e38f, hiS = -3.4028235e38f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const float s = d.x * outline[i].y - d.y * outline[i].x;
        if (s < loS) loS = s, lo = i;
        if (s > hiS) hiS = s, hi = i;
    }
    hull.clear();
    box = BoundingBox::Empty();
    const std::size_t n = outline.size();
    hull.push_back(MathExtension::ToVector2i(outline[lo] + begin));
    for (std::size_t j = lo; lo != hi && j != hi; j = (j + 1) % n) {
        hull.push_back(MathExtension::ToVector2i(outline[j] + end));
        box.Encapsulate(outline[j] + end);
    }
    hull.push_back(MathExtension::ToVector2i(outline[hi] + end));
    for (std::size_t j = hi; lo != hi && j != lo; j = (j + 1) % n) {
        hull.push_back(MathExtension::ToVector2i(outline[j] + begin));
        box.Encapsulate(outline[j] + begin);
    }
}

/// True when the box touches the box of a side between edge vertices (1 … Count−2) of the
/// profile, the workpiece's overlap test.
inline bool TouchesEdge(const IntPolygon& profile, const BoundingBox& box) {
    for (std::size_t i = 2; i + 1 < profile.size(); ++i) {
        const BoundingBox side(MathExtension::ToVector2(profile[i - 1]),
                               MathExtension::ToVector2(profile[i]));
        if (side.Overlap(box)) return true;
    }
    return false;
}

/// Distance of the outer surface from the axis line y = 0 at x: the largest over the
/// profile's edge there, 0 off the profile.
inline float ProfileRadius(const IntPolygon& profile, float x) {
    float radius = 0.0f;
    for (std::size_t i = 1; i + 2 < profile.size(); ++i) {
        const Vector2 a = MathExtension::ToVector2(profile[i]);
        const Vector2 b = MathExtension::ToVector2(profile[i + 1]);
        if ((a.x <= x && x <= b.x) || (b.x <= x && x <= a.x)) {
            const float t = a.x == b.x ? 0.0f : (x - a.x) / (b.x - a.x);
            radius = std::max(radius, -(a.y + t * (b.y - a.y)));
        }
    }
    return radius;
}

/// Length of the play scene's blank, scene units.
constexpr float kBlankWidth = 90.0f;
/// Radius of the play scene's blank, scene units.
constexpr float kBlankRadius = 30.0f;

/// The shape the carver works towards on the blank: a wavy spindle a quarter to 95 % of the
/// radius thick.
inline float TargetRadius(float x) {
    const float u = x * (10.0f / kBlankRadius);  // the wave's shape is set on a radius of 10
    const float r = 6.0f + 2.5f * std::sin(0.35f * u + 0.7f) + 1.0f * std::sin(0.9f * u + 2.1f);
    return std::clamp(r, 2.5f, 9.5f) * (kBlankRadius / 10.0f);
}

/// An endless run of play-like sweeps on the blank centred at the origin.
class PlaySweeps {
  public:
    explicit PlaySweeps(unsigned seed) : chisels_(LoadPlayChisels()), rng_(seed) {
        position_ = Vector2(0.0f, -1.4f * kBlankRadius);
        target_ = position_;
    }

    /// Moves the chisel by one frame and builds the area it swept.
    void Next(IntPolygon& hull, BoundingBox& box) {
        if (++frames_ % kFramesPerChisel == 0) {
            chisel_ = (chisel_ + 1) % chisels_.size();
        }
        const PlayChisel& c = chisels_[chisel_];
        if (glm::length(target_ - position_) < 1e-3f) PickTarget(c);
        const Vector2 begin = position_;
        Vector2 step = target_ - position_;
        const float limit = c.contactSpeed * speed_;
        if (glm::length(step) > limit) step *= limit / glm::length(step);
        position_ += step;
        position_.y = std::min(position_.y, -c.top + 0.001f);
        if (glm::length(target_ - position_) < 1e-3f) position_ = target_;
        SweptHull(c.outline, begin, position_, hull, box);
    }

    /// The chisel in use.
    const PlayChisel& Chisel() const { return chisels_[chisel_]; }

  private:
    static constexpr int kFramesPerChisel = 400;

    /// The next point the finger drags the chisel to: into the wood down to the target shape
    /// (and a little beyond, as players do), or back out below it.
    void PickTarget(const PlayChisel& c) {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        speed_ = 0.4f + 0.6f * unit(rng_);
        const float r = kBlankRadius;
        if (unit(rng_) < 0.3f) {
            target_ = Vector2(position_.x + 0.4f * r * (unit(rng_) - 0.5f),
                              -1.2f * r - 0.2f * r * unit(rng_));
        } else {
            const float reach = 0.55f * kBlankWidth;
            const float x =
                std::clamp(position_.x + 0.8f * r * (unit(rng_) - 0.5f), -reach, reach);
            const float tip = -TargetRadius(x) + 0.06f * r * (unit(rng_) - 0.5f);
            target_ = Vector2(x, std::min(tip - c.top, -c.top + 0.001f));
        }
    }

    std::vector<PlayChisel> chisels_;
    std::mt19937 rng_;
    std::size_t chisel_ = 0;
    int frames_ = 0;
    float speed_ = 1.0f;
    Vector2 position_;
    Vector2 target_;
};

}  // namespace turnery::test
