#pragma once
// ProfileBuilder: a turned profile laid down feature by feature from left to right, the way a
// turner marks out a blank: tapers, beads, coves, V-grooves, shoulders and fillets, each
// starting at the radius the one before it ended on.
//
//   ProfileBuilder b(10.0);          // the left end's radius
//   b.Line(4.0, 10.0);               // a fillet
//   b.Bead(6.0, 4.0);                // a bead 6 long standing 4 proud
//   b.Ogee(20.0, 16.0);              // a smooth swell up to radius 16
//   std::vector<Vector2> points = b.Points(-45.0, 45.0, 1.5, 2.5);
//
// Widths are relative: Points stretches the whole profile over the span asked for. Radii are
// held to [kMinRadius, kMaxRadius], and no flank rises more steeply than the slope asked for:
// the profile comes out as a pointed tool with flanks of that slope would cut it, wood taken
// off the foot of a bead or the rim of a cove where they stand steeper. Only +, −, ×, ÷,
// square roots and minima go into the points, and they are rounded to thousandths, so the same
// calls give the same points on every machine.

#include <vector>

#include "platform/core/Math.h"

namespace turnery {

class ProfileBuilder {
  public:
    /// Thinnest the piece may become: thinner would snap on the lathe.
    static constexpr double kMinRadius = 4.5;
    /// Thickest a target may be: a little under the blank's radius, so every part is carved.
    static constexpr double kMaxRadius = 26.0;

    /// A hollow (cove or V-groove) as laid down: its relative width and its depth.
    struct Hollow {
        double width = 0.0;
        double depth = 0.0;
    };

    explicit ProfileBuilder(double startRadius);

    /// The radius the profile ends on so far.
    double Radius() const { return radius_; }
    /// The sum of the widths so far.
    double Width() const { return width_; }
    /// The hollows laid down, in order.
    const std::vector<Hollow>& Hollows() const { return hollows_; }

    /// A straight taper (or a cylinder, a fillet) to radius r1.
    void Line(double width, double r1);
    /// An S-curve (smoothstep) to radius r1: the swell of a spindle, the foot of a vase.
    void Ogee(double width, double r1);
    /// A bead: a half-ellipse `height` proud of a taper to r1 (r1 < 0: stays level). `peak`
    /// in (0, 1) is where along the bead it stands highest: 0.5 for a round bead, off centre
    /// for an egg or a teardrop.
    void Bead(double width, double height, double r1 = -1.0, double peak = 0.5);
    /// A cove: a half-ellipse hollow `depth` deep in a level run.
    void Cove(double width, double depth);
    /// A V-groove `depth` deep in a level run.
    void Vee(double width, double depth);
    /// A taper to r1 with a parabolic belly `bulge` proud of it (negative: a waist).
    void Belly(double width, double r1, double bulge);
    /// A shoulder: a steep step to radius r1, rising kShoulderSlope for each relative unit of
    /// its run and running at least kShoulderWidth.
    void Step(double r1);
    /// Shortest run of a shoulder, relative width.
    static constexpr double kShoulderWidth = 0.6;
    /// Rise of a shoulder over its relative run: the generated pieces stretch a relative unit
    /// to 0.9 to 1.5 scene units, so a shoulder rises at most 2.2 over the blank, under the
    /// generator's flank limit, and comes out as one straight flank.
    static constexpr double kShoulderSlope = 2.0;

    /// The profile stretched over [left, right], one point every `spacing` or closer, in
    /// increasing x, no flank steeper than `maxSlope` (radius over distance along the axis;
    /// 0: no limit), rounded to thousandths.
    std::vector<Vector2> Points(double left, double right, double spacing,
                                double maxSlope = 0.0) const;

  private:
    enum class Kind { Line, Ogee, Bead, Cove, Vee, Belly, Step };
    struct Segment {
        Kind kind;
        double width;
        double r0;
        double r1;
        double amount;  // bead height, hollow depth or belly bulge
        double peak;
    };
    /// The segment's radius at t in [0, 1].
    static double RadiusOf(const Segment& s, double t);
    static double Clamp(double r);
    /// Lowers the radii `rs` at `xs` (increasing) until no flank is steeper than maxSlope.
    static void LimitSlope(const std::vector<double>& xs, std::vector<double>& rs,
                           double maxSlope);
    void Add(Kind kind, double width, double r1, double amount, double peak = 0.5);

    std::vector<Segment> segments_;
    std::vector<Hollow> hollows_;
    double startRadius_;
    double radius_;
    double width_ = 0.0;
};

}  // namespace turnery
