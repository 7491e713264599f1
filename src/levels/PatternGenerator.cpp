/*
 * Draws turned profiles from a key and a level. Draw gives each attempt its own random sequence,
 * picks a family, lets PieceDraw feed a ProfileBuilder, and keeps the result only when its hollows
 * pass Reachable and both scores lie within their limits; when the attempts run out it returns a
 * fixed spindle. The level acts through Difficulty, which scales feature depths and the number of
 * details. An attempt shares one random stream from start to end, so adding, removing or
 * reordering a draw changes the numbers after it and therefore the pieces that known keys give.
 */
#include "levels/PatternGenerator.h"

#include <algorithm>
#include <array>

#include "geometry/AxisAccuracy.h"
#include "levels/LevelHash.h"
#include "levels/ProfileBuilder.h"

namespace turnery {

namespace {

// The order must match the values of PieceFamily, because FamilyName uses them as an index. The
// size is also the bound of the family draw in Draw, so a new family needs an entry here and a
// case in PieceDraw::Of.
constexpr std::array<std::string_view, 10> kFamilyNames = {
    "Spindle",     "Baluster", "Candlestick", "Vase",        "Egg",
    "Goblet Stem", "Pawn",     "King",        "Tool Handle", "Finial",
};

/// Distance between neighbouring points of a generated profile, scene units.
constexpr double kSpacing = 1.5;

/// How hard a draw is: from the first generated level (0) up to the ceiling (1).
struct Difficulty {
    explicit Difficulty(int level) {
        // The extra 1 makes level kAuthoredLevels + 1 give t = 0 and kCeilingLevel give t = 1; the
        // clamp holds levels outside that range. Halfway, at t = 0.5, Contrast is 0.875,
        // DetailDepth 4.75 and DetailWidth 7.
        const double span = PatternGenerator::kCeilingLevel - PatternGenerator::kAuthoredLevels - 1;
        t = std::clamp((level - PatternGenerator::kAuthoredLevels - 1) / span, 0.0, 1.0);
    }
    double t = 0.0;
    /// Scales the family's own beads and coves: gentler at first.
    double Contrast() const { return 0.75 + 0.25 * t; }
    /// Depth of a detail feature.
    double DetailDepth() const { return 2.5 + 4.5 * t; }
    /// Narrowest a detail feature gets.
    double DetailWidth() const { return 9.0 - 4.0 * t; }
};

/// Several numbers drawn for one feature. A braced list is evaluated left to right on every
/// compiler, where the arguments of a call are not (GCC and clang take them in opposite
/// orders): every feature with more than one random argument draws them into one of these,
/// its last argument first (the order in which the first desktop builds drew them, so the
/// pieces stayed as they were).
template <std::size_t N>
using Draws = std::array<double, N>;

/// Draws one piece of a family into a builder.
class PieceDraw {
  public:
    PieceDraw(LevelRandom& random, const Difficulty& difficulty) : r_(random), d_(difficulty) {}

    double J(double low, double high) { return r_.Between(low, high); }

    /// Up to `most` detail features (beads, coves, V-grooves, each followed by a fillet)
    /// along `width` at the current radius, as many as the difficulty and their width allow;
    /// `gripRings`: V-grooves only, as cut into a handle.
    void Details(ProfileBuilder& b, double width, int most, bool gripRings = false) {
        // The random fraction blurs the change from one count to the next. At t = 0 the count is
        // 1; at t = 0.5 a fraction below 0.5 gives 2 and a larger one 3; at t = 1 it is 4. `most`
        // then caps it.
        int count = std::min(most, 1 + static_cast<int>(d_.t * 3.0 + r_.Unit()));
        while (count > 0 && width / count < d_.DetailWidth()) --count;
        if (count == 0) {
            b.Line(width, b.Radius());
            return;
        }
        const double slot = width / count;
        for (int i = 0; i < count; ++i) {
            // The last fifth of each slot stays level to separate neighbours: a slot of 10 gives a
            // feature 8 wide and a fillet of 2. The slots still add up to `width`.
            const double fillet = 0.2 * slot;
            const double w = slot - fillet;
            const double depth = d_.DetailDepth() * J(0.8, 1.1);
            // Two limits for cuts: `room` keeps the bottom from going below kMinRadius, and
            // `steepest` is nine tenths of the depth that Reachable accepts for this width.
            // Reachable measures the stretched width, so the spare tenth leaves some margin when a
            // long piece is squeezed onto the blank.
            const double room = b.Radius() - ProfileBuilder::kMinRadius;
            const double steepest = 0.5 * w * PatternGenerator::kMaxHollowSlope * 0.9;
            // Drawn even when gripRings ignores it, so a feature takes two numbers from the stream
            // in either mode.
            const std::uint32_t kind = r_.Below(3);
            switch (gripRings ? 2u : kind) {
                case 0:
                    // A bead adds to the radius, so its limit is the distance left to kMaxRadius,
                    // not the room below.
                    b.Bead(w, std::min(0.7 * depth, ProfileBuilder::kMaxRadius - b.Radius()));
                    break;
                case 1:
                    b.Cove(w, std::min({depth, room, steepest}));
                    break;
                default:
                    b.Vee(w, std::min({depth, room, steepest}));
                    break;
            }
            b.Line(fillet, b.Radius());
        }
    }

    // Starts at a radius of 8 to 12, rises to 14 to 19 for the details, and returns to 8 to 12.
    // The far end repeats the near end's features, but with sizes drawn anew, so the two ends are
    // not exact mirrors.
    ProfileBuilder Spindle() {
        const double c = d_.Contrast();
        ProfileBuilder b(J(8.0, 12.0));
        b.Line(J(3.0, 5.0), b.Radius());
        b.Bead(J(5.0, 7.0), 4.0 * c);
        b.Line(2.0, b.Radius());
        {
            const Draws<2> v{J(14.0, 19.0), J(14.0, 20.0)};
            b.Ogee(v[1], v[0]);
        }
        Details(b, J(20.0, 28.0), 4);
        {
            const Draws<2> v{J(8.0, 12.0), J(14.0, 20.0)};
            b.Ogee(v[1], v[0]);
        }
        b.Line(2.0, b.Radius());
        b.Bead(J(5.0, 7.0), 4.0 * c);
        b.Line(J(3.0, 5.0), b.Radius());
        return b;
    }

    ProfileBuilder Baluster() {
        const double c = d_.Contrast();
        // Drawn once and reused so that both ends have the same radius. The last ogee stops 2 to 4
        // short of it, which leaves the final Step a shoulder to climb.
        const double block = J(18.0, 21.0);
        ProfileBuilder b(block);
        b.Line(J(9.0, 13.0), block);
        b.Step(block - J(3.0, 5.0));
        b.Cove(J(5.0, 6.0), 3.0 * c);
        b.Bead(J(4.5, 6.0), 2.5 * c);
        {
            const Draws<3> v{J(5.0, 8.0), J(8.0, 10.0), J(26.0, 32.0)};
            b.Belly(v[2], v[1], v[0]);
        }
        b.Line(J(4.0, 7.0), b.Radius());
        Details(b, J(8.0, 12.0), 2);
        b.Bead(J(5.0, 6.0), 4.0 * c);
        {
            const Draws<2> v{J(2.0, 4.0), J(7.0, 9.0)};
            b.Ogee(v[1], block - v[0]);
        }
        b.Step(block);
        b.Line(J(8.0, 11.0), block);
        return b;
    }

    ProfileBuilder Candlestick() {
        const double c = d_.Contrast();
        const double foot = J(22.0, 25.0);
        ProfileBuilder b(foot);
        b.Line(J(5.0, 7.0), foot);
        {
            const Draws<2> v{J(10.0, 13.0), J(9.0, 12.0)};
            b.Ogee(v[1], v[0]);
        }
        b.Bead(J(4.5, 6.0), 3.0 * c);
        {
            const Draws<2> v{J(8.0, 10.0), J(6.0, 10.0)};
            // The end radius is drawn rather than taken from b.Radius(), so this line is a taper
            // and not a level run.
            b.Line(v[1], v[0]);
        }
        Details(b, J(16.0, 24.0), 3);
        b.Bead(J(5.0, 6.0), 4.0 * c);
        {
            const Draws<2> v{J(15.0, 19.0), J(7.0, 9.0)};
            b.Ogee(v[1], v[0]);
        }
        b.Line(J(5.0, 7.0), b.Radius());
        // The ogee before it ends at 15 to 19, so this step always falls, by at least 3.
        b.Step(J(10.0, 12.0));
        b.Line(J(3.0, 5.0), b.Radius());
        return b;
    }

    ProfileBuilder Vase() {
        const double c = d_.Contrast();
        ProfileBuilder b(J(12.0, 15.0));
        b.Line(J(3.0, 5.0), b.Radius());
        b.Vee(J(4.0, 5.0), 2.0 * c);
        {
            const Draws<3> v{J(9.0, 12.0), J(9.0, 11.0), J(34.0, 42.0)};
            b.Belly(v[2], v[1], v[0]);
        }
        {
            const Draws<2> v{J(7.0, 8.0), J(8.0, 12.0)};
            b.Ogee(v[1], v[0]);
        }
        // The neck has just narrowed to 7 to 8, so cuts here are bounded by the little that
        // remains above kMinRadius.
        Details(b, J(8.0, 12.0), 2);
        {
            const Draws<2> v{J(13.0, 16.0), J(7.0, 9.0)};
            b.Ogee(v[1], v[0]);
        }
        b.Line(J(3.0, 4.0), b.Radius());
        return b;
    }

    ProfileBuilder Egg() {
        const double c = d_.Contrast();
        const double pin = J(5.0, 7.0);
        ProfileBuilder b(pin);
        b.Line(J(5.0, 7.0), pin);
        {
            const Draws<3> v{J(0.38, 0.45), J(15.0, 18.0), J(56.0, 64.0)};
            b.Bead(v[2], v[1], pin, v[0]);
        }
        b.Line(J(3.0, 4.0), pin);
        // The extra bead takes its draw only above t = 0.3, so from here on the same seed gives
        // different numbers on either side of that threshold.
        if (d_.t > 0.3) b.Bead(J(5.0, 7.0), 3.0 * c);
        b.Line(J(4.0, 6.0), pin);
        return b;
    }

    ProfileBuilder GobletStem() {
        const double c = d_.Contrast();
        const double foot = J(21.0, 24.0);
        ProfileBuilder b(foot);
        b.Line(J(3.0, 5.0), foot);
        {
            const Draws<2> v{J(6.0, 8.0), J(8.0, 11.0)};
            b.Ogee(v[1], v[0]);
        }
        b.Line(J(6.0, 9.0), b.Radius());
        b.Bead(J(6.0, 8.0), 5.0 * c);
        // The details sit on the thin stem, between the fall from the foot to 6 to 8 and the last
        // ogee, which opens out to 19 to 22.
        Details(b, J(10.0, 16.0), 2);
        b.Bead(J(4.5, 6.0), 3.0 * c);
        {
            const Draws<2> v{J(19.0, 22.0), J(16.0, 20.0)};
            b.Ogee(v[1], v[0]);
        }
        b.Line(J(4.0, 6.0), b.Radius());
        return b;
    }

    ProfileBuilder Pawn() {
        const double c = d_.Contrast();
        const double base = J(20.0, 23.0);
        ProfileBuilder b(base);
        b.Line(J(5.0, 7.0), base);
        b.Step(base - J(2.5, 4.0));
        b.Cove(J(4.5, 6.0), 3.0 * c);
        b.Bead(J(4.5, 5.5), 3.0 * c);
        {
            const Draws<2> v{J(8.0, 10.0), J(24.0, 30.0)};
            b.Ogee(v[1], v[0]);
        }
        Details(b, J(6.0, 10.0), 1);
        b.Bead(J(5.0, 6.0), 5.0 * c);
        {
            const Draws<2> v{J(6.5, 8.0), J(3.0, 4.0)};
            b.Line(v[1], v[0]);
        }
        {
            const Draws<3> v{J(5.0, 6.0), J(8.0, 10.0), J(14.0, 17.0)};
            b.Bead(v[2], v[1], v[0]);
        }
        b.Line(J(3.0, 4.0), b.Radius());
        return b;
    }

    // Follows Pawn up to the details, with the first bead and cove in the opposite order. Beyond
    // them an ogee widens to 14 to 16 and a step falls to 9 to 10 to carry the top.
    ProfileBuilder King() {
        const double c = d_.Contrast();
        const double base = J(20.0, 23.0);
        ProfileBuilder b(base);
        b.Line(J(5.0, 6.0), base);
        b.Step(base - J(2.5, 4.0));
        b.Bead(J(4.5, 5.5), 3.0 * c);
        b.Cove(J(4.5, 6.0), 3.0 * c);
        {
            const Draws<2> v{J(8.0, 9.5), J(22.0, 28.0)};
            b.Ogee(v[1], v[0]);
        }
        Details(b, J(6.0, 10.0), 1);
        b.Bead(J(4.5, 5.5), 5.0 * c);
        b.Line(J(2.0, 3.0), b.Radius());
        {
            const Draws<2> v{J(14.0, 16.0), J(9.0, 11.0)};
            b.Ogee(v[1], v[0]);
        }
        b.Line(J(2.0, 3.0), b.Radius());
        b.Step(J(9.0, 10.0));
        b.Vee(J(4.0, 5.0), 2.5 * c);
        {
            const Draws<3> v{J(5.0, 6.0), J(4.0, 5.0), J(6.0, 8.0)};
            b.Bead(v[2], v[1], v[0]);
        }
        b.Line(J(2.0, 3.0), b.Radius());
        return b;
    }

    // Contrast is not used here, so the level shows only in Details, which is limited to
    // V-grooves.
    ProfileBuilder ToolHandle() {
        const double ferrule = J(10.0, 12.0);
        ProfileBuilder b(ferrule);
        b.Line(J(10.0, 13.0), ferrule);
        b.Step(ferrule + J(2.0, 3.0));
        {
            const Draws<2> v{J(16.0, 18.0), J(10.0, 14.0)};
            b.Ogee(v[1], v[0]);
        }
        {
            const Draws<3> v{J(1.0, 2.5), J(0.0, 1.5), J(14.0, 18.0)};
            // The second argument follows the radius the ogee reached: after 18, a draw of 1.0
            // gives 17.
            b.Belly(v[2], b.Radius() - v[1], v[0]);
        }
        Details(b, J(16.0, 24.0), 4, true);
        {
            const Draws<3> v{J(1.0, 2.0), J(12.0, 14.0), J(10.0, 14.0)};
            b.Belly(v[2], v[1], v[0]);
        }
        {
            const Draws<3> v{J(6.0, 8.0), J(2.0, 3.0), J(8.0, 10.0)};
            b.Bead(v[2], v[1], v[0], 0.35);
        }
        return b;
    }

    ProfileBuilder Finial() {
        const double c = d_.Contrast();
        ProfileBuilder b(J(6.0, 8.0));
        b.Line(J(4.0, 6.0), b.Radius());
        b.Bead(J(5.0, 6.0), 3.5 * c);
        {
            const Draws<2> v{J(12.0, 15.0), J(8.0, 10.0)};
            b.Ogee(v[1], v[0]);
        }
        {
            const Draws<4> v{J(0.4, 0.6), J(8.0, 10.0), J(6.0, 8.0), J(16.0, 20.0)};
            b.Bead(v[3], v[2], v[1], v[0]);
        }
        b.Cove(J(5.0, 7.0), 3.0 * c);
        Details(b, J(6.0, 10.0), 1);
        b.Bead(J(4.5, 6.0), 3.0 * c);
        // The closing ogee and line both use kMinRadius instead of a drawn radius, so the piece
        // always tapers to the same thin tip.
        b.Ogee(J(26.0, 32.0), ProfileBuilder::kMinRadius);
        b.Line(J(2.0, 3.0), ProfileBuilder::kMinRadius);
        return b;
    }

    ProfileBuilder Of(PieceFamily family) {
        switch (family) {
            case PieceFamily::Spindle:
                return Spindle();
            case PieceFamily::Baluster:
                return Baluster();
            case PieceFamily::Candlestick:
                return Candlestick();
            case PieceFamily::Vase:
                return Vase();
            case PieceFamily::Egg:
                return Egg();
            case PieceFamily::GobletStem:
                return GobletStem();
            case PieceFamily::Pawn:
                return Pawn();
            case PieceFamily::King:
                return King();
            case PieceFamily::ToolHandle:
                return ToolHandle();
            case PieceFamily::Finial:
                return Finial();
        }
        // Reached only by a value that matches no case. Keeping it outside the switch, with no
        // default label, lets compilers warn when an enumerator is left out.
        return Spindle();
    }

  private:
    // Held by reference: the generator and the difficulty must outlive this object, and draws made
    // here advance the caller's sequence.
    LevelRandom& r_;
    const Difficulty& d_;
};

/// True when every hollow, stretched over the blank, is wide and shallow enough for a tip.
bool Reachable(const ProfileBuilder& b) {
    // Widths are scaled to the blank but depths are not, so the same cut gets steeper as a piece
    // is squeezed. If the piece is half as wide as the blank, the scale is 2: a hollow 6 wide
    // counts as 12 and may be up to 6 times kMaxHollowSlope deep.
    const double scale = (PatternGenerator::kRight - PatternGenerator::kLeft) / b.Width();
    for (const ProfileBuilder::Hollow& h : b.Hollows()) {
        const double width = h.width * scale;
        // A hollow without depth needs no tip to enter it, so its width is not tested. Details can
        // ask for one when no room is left above kMinRadius.
        if (h.depth <= 0.0) continue;
        if (width < PatternGenerator::kMinHollowWidth) return false;
        if (h.depth > 0.5 * width * PatternGenerator::kMaxHollowSlope) return false;
    }
    return true;
}

std::string NameOf(PieceFamily family, int number) {
    return std::string(PatternGenerator::FamilyName(family)) + " No. " + std::to_string(number);
}

}  // namespace

std::string_view PatternGenerator::FamilyName(PieceFamily family) {
    return kFamilyNames[static_cast<std::size_t>(family)];
}

float PatternGenerator::BlankScore(const std::vector<Vector2>& points) {
    // Two points describe the uncut cylinder. Its accuracy is what a player would score without
    // carving, so a high value means there is little to do.
    const std::vector<Vector2> blank = {
        Vector2(static_cast<float>(kLeft), static_cast<float>(kBlankRadius)),
        Vector2(static_cast<float>(kRight), static_cast<float>(kBlankRadius))};
    return AxisAccuracy::Measure(blank, points);
}

float PatternGenerator::ExactScore(const std::vector<Vector2>& points) {
    // Carving along the target leaves it wherever it lies inside the blank and the blank's
    // surface wherever the target stands proud of it.
    std::vector<Vector2> carved;
    carved.reserve(points.size());
    for (const Vector2& p : points) {
        // Points beyond the blank's ends cannot be carved and are left out here, yet the measure
        // still receives the whole target.
        if (p.x < kLeft || p.x > kRight) continue;
        carved.emplace_back(p.x, std::min(p.y, static_cast<float>(kBlankRadius)));
    }
    return AxisAccuracy::Measure(carved, points);
}

GeneratedPattern PatternGenerator::Draw(std::uint64_t key, int level, int number) {
    const Difficulty difficulty(level);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        // A seed per attempt keeps each one independent of how many numbers the rejected ones
        // used. The family is drawn again too, so a retry may change the kind of piece and not
        // just its sizes.
        LevelRandom random(LevelHash::Seed(key, static_cast<std::uint32_t>(attempt)));
        const auto family = static_cast<PieceFamily>(random.Below(kFamilyNames.size()));
        PieceDraw draw(random, difficulty);
        const ProfileBuilder builder = draw.Of(family);
        if (!Reachable(builder)) continue;
        GeneratedPattern pattern;
        pattern.family = family;
        pattern.points = builder.Points(kLeft, kRight, kSpacing, kMaxFlankSlope);
        pattern.blankScore = BlankScore(pattern.points);
        pattern.exactScore = ExactScore(pattern.points);
        // Rejects pieces that the bare blank already matches too well, and pieces that even
        // carving along the target could not score highly on.
        if (pattern.blankScore > kMaxBlankScore || pattern.exactScore < kMinExactScore) continue;
        pattern.name = NameOf(family, number);
        pattern.attempts = attempt + 1;
        return pattern;
    }
    // The stand-in: a slim spindle, a bead at each end, far below the blank's surface.
    ProfileBuilder b(10.0);
    b.Line(6.0, 10.0);
    b.Bead(8.0, 4.0);
    b.Ogee(30.0, 14.0);
    b.Ogee(30.0, 10.0);
    b.Bead(8.0, 4.0);
    b.Line(6.0, 10.0);
    GeneratedPattern pattern;
    pattern.family = PieceFamily::Spindle;
    pattern.points = b.Points(kLeft, kRight, kSpacing, kMaxFlankSlope);
    pattern.blankScore = BlankScore(pattern.points);
    pattern.exactScore = ExactScore(pattern.points);
    pattern.name = NameOf(pattern.family, number);
    pattern.attempts = 0;
    return pattern;
}

GeneratedPattern PatternGenerator::ForLevel(int level) {
    // Lower levels, zero and negatives included, are raised to the first generated one before the
    // cast to unsigned. The raised value serves as key, difficulty level and number, so they all
    // get that level's piece.
    const int n = std::max(level, kAuthoredLevels + 1);
    return Draw(static_cast<std::uint64_t>(n), n, n);
}

GeneratedPattern PatternGenerator::FromKey(std::uint64_t key, int level, int number) {
    // Only the level is raised; key and number pass through unchanged. One key at two levels
    // starts from the same sequence, so its first attempt picks the same family at both.
    return Draw(key, std::max(level, kAuthoredLevels + 1), number);
}

}  // namespace turnery
