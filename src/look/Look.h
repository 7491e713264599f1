#pragma once
// Look: the game's screen geometry and palette, shared by every scene that lays out widgets.
//
// Every scene lays out on one portrait reference screen, 1080 × 1920, which the canvas scales
// to the phone (taller phones gain height). Sizes below are in reference pixels. The colours
// are the ones the screens agree on: texts and their shadows over the scene, the warm wood of
// the buttons, and the verdict colours, which say the same thing wherever a result is shown.

#include "platform/core/Math.h"

namespace turnery::look {

/// The reference screen, in reference pixels.
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;
inline constexpr Vector2 kReference{kReferenceWidth, kReferenceHeight};

/// The smallest side of anything that takes a touch (about 9 mm on a phone).
inline constexpr float kMinTouchSize = 140.0f;
/// Nothing that takes a touch lies closer than this to the screen's edge.
inline constexpr float kTouchEdgeMargin = 40.0f;

/// White text, with a dark shadow under it so it reads over wood, wall and buttons.
inline constexpr Color kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kTextShadow{0.08f, 0.05f, 0.03f, 0.85f};

/// Button backgrounds: a warm dark wood, so white icons and labels read on them.
inline constexpr Color kButtonWood{0.36f, 0.22f, 0.12f, 1.0f};

/// Verdict colours: a leaf green for "COMPLETE", a brick red, softer than pure red, for
/// "TRY AGAIN", and amber for a pass below the "COMPLETE" line.
inline constexpr Color kVerdictGreen{0.20f, 0.75f, 0.35f, 1.0f};
inline constexpr Color kVerdictRed{0.85f, 0.25f, 0.20f, 1.0f};
inline constexpr Color kVerdictAmber{0.95f, 0.65f, 0.15f, 1.0f};

}  // namespace turnery::look
