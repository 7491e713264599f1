#pragma once
// Text: UTF-8 text in a TrueType font, drawn in the object's rectangle.
//
// Lines break at '\n' only (no wrapping; a line wider than the rectangle runs past it). The
// block of lines is placed by `alignment`: horizontally each line on its own, vertically the
// whole block, with the first line's ascent at the top and the last line's descent at the
// bottom. `text` may change every frame: the glyphs come from the font's atlas for the shown
// pixel size, which only grows by the characters not seen before. Invalid UTF-8 bytes show
// as U+FFFD.
//
// A shadow (shadowColor with some opacity) repeats the glyphs under themselves, shifted by
// shadowOffset, so that light text stays readable over a busy scene.
//
// Without an explicit font the text uses Font::Default() (DejaVu Sans); a missing font file
// stops the component when it is created, with an error naming the path.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Alignment.h"
#include "platform/ui/Graphic.h"

namespace turnery::ui {

class Font;

class Text : public Graphic {
  public:
    /// A text takes no touches unless raycastTarget is set.
    Text();

    /// The characters shown, UTF-8.
    std::string text;
    /// Em size of the font, reference pixels (scaled with the canvas).
    float fontSize = 48.0f;
    /// Placement of the lines in the rectangle.
    Alignment alignment = Alignment::MiddleCenter;
    /// Baseline distance as a multiple of the font's line height.
    float lineSpacing = 1.0f;
    /// The font; none means Font::Default(). Shared.
    std::shared_ptr<Font> font;
    /// Colour of the shadow drawn under the glyphs; its alpha is multiplied by the text's.
    /// Fully transparent (the default) draws no shadow.
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    /// Shift of the shadow from the glyphs, reference pixels (x right, y up).
    Vector2 shadowOffset{4.0f, -4.0f};

    /// Width and height the current text takes, reference pixels (at the canvas's scale
    /// `canvasScale`, since glyphs are sized in whole screen pixels).
    Vector2 PreferredSize(float canvasScale = 1.0f) const;

    /// The x of every caret place in the first line (before each code point and after the
    /// last), from the line's start, reference pixels at the canvas's scale `canvasScale`;
    /// n + 1 values for n code points.
    std::vector<float> CaretStops(float canvasScale = 1.0f) const;

    void Populate(UiDrawList& list, const ScreenRect& screenRect, float canvasScale) const override;

  protected:
    /// Resolves the default font (a missing font file stops the component here).
    void OnCreate() override;

  private:
    /// The font drawn with: `font`, or the default one.
    Font& UsedFont() const;
};

/// Decodes UTF-8 into code points; each invalid or truncated sequence becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace turnery::ui
