#pragma once
// GlyphAtlas: the glyphs of one font at one pixel size, packed into one texture.
//
// The texture (white, coverage in alpha) is one object for the atlas's whole life, its width
// fixed by the pixel size; it starts a couple of shelves (rows) high and doubles its height
// when a new shelf does not fit, up to a square. Glyphs are rasterised the first time text asks
// for them and keep their texels when the atlas grows; the new texels reach the GPU with the
// next draw. Changing a text every frame thus costs only its layout, and new glyphs only while
// new characters appear. When the square is full, further new glyphs are logged once and
// drawn as nothing.
//
// Texture coordinates are fractions of the texture's size, so those made before a growth are
// stale after it: the interface's draw list notices a resized texture and is built again.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/core/EventSystem.h"
#include "platform/core/Math.h"

namespace turnery {
class Texture;
}

namespace turnery::ui {

class Font;

class GlyphAtlas {
  public:
    /// One rasterised glyph.
    struct Glyph {
        /// Texels of the glyph's bitmap in the atlas (empty for a space).
        ScreenRect texels{};
        /// From the pen position on the baseline to the bitmap's lower-left corner, pixels
        /// (y up).
        Vector2 offset{0.0f};
        /// Pen advance to the next glyph, pixels.
        float advance = 0.0f;
    };

    /// An atlas for `font` at `pixelSize` pixels; the font must outlive it (it owns it).
    GlyphAtlas(const Font& font, int pixelSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// The glyph of a code point, rasterised now if new; the font's missing-glyph box for a
    /// code point it lacks; none when the atlas is full.
    const Glyph* Find(char32_t codepoint);
    /// The atlas texture (same object for the atlas's whole life; its height grows).
    const std::shared_ptr<Texture>& AtlasTexture() const { return texture_; }
    /// Pixel size of the glyphs.
    int PixelSize() const { return pixelSize_; }
    /// Glyphs rasterised so far.
    std::size_t GlyphCount() const { return glyphs_.size(); }

  private:
    /// Doubles the texture's height, keeping every texel; false when it is already square.
    bool Grow();

    const Font& font_;
    int pixelSize_;
    float scale_;
    std::shared_ptr<Texture> texture_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    int shelfX_ = 1;
    int shelfY_ = 1;
    int shelfHeight_ = 0;
    bool fullLogged_ = false;
};

}  // namespace turnery::ui
