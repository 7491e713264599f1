#include "platform/ui/GlyphAtlas.h"

#include <stb_truetype.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

namespace turnery::ui {

namespace {

/// Side of the square atlas for a pixel size: room for a few hundred glyphs of that size.
int AtlasSide(int pixelSize) {
    if (pixelSize <= 40) return 512;
    if (pixelSize <= 120) return 1024;
    return 2048;
}

}  // namespace

GlyphAtlas::GlyphAtlas(const Font& font, int pixelSize)
    : font_(font),
      pixelSize_(pixelSize),
      scale_(stbtt_ScaleForMappingEmToPixels(static_cast<const stbtt_fontinfo*>(font.Info()),
                                             static_cast<float>(pixelSize))) {
    const int side = AtlasSide(pixelSize);
    // White everywhere, coverage in alpha: the tint colours the glyphs.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * 4, 255);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
    texture_ = Texture::FromPixels(side, side, std::move(pixels),
                                   font.Name() + " at " + std::to_string(pixelSize) + " px");
    texture_->wrap = TextureWrap::Clamp;
    texture_->filter = TextureFilter::Bilinear;
}

GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas::Glyph* GlyphAtlas::Find(char32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return &it->second;

    const auto* info = static_cast<const stbtt_fontinfo*>(font_.Info());
    const int index = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));  // 0: missing box
    int advance = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(info, index, &advance, &leftBearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info, index, scale_, scale_, &x0, &y0, &x1, &y1);
    const int width = x1 - x0;
    const int height = y1 - y0;

    Glyph glyph;
    glyph.advance = static_cast<float>(advance) * scale_;
    glyph.offset = Vector2(static_cast<float>(x0), static_cast<float>(-y1));
    if (width > 0 && height > 0) {
        const int side = texture_->Width();
        // Shelves from the bottom up, a texel of gap around each glyph against bleeding.
        if (shelfX_ + width + 1 > side) {
            shelfY_ += shelfHeight_ + 1;
            shelfX_ = 1;
            shelfHeight_ = 0;
        }
        if (width + 2 > side || shelfY_ + height + 1 > side) {
            if (!fullLogged_) {
                fullLogged_ = true;
                Log::Error("The glyph atlas of " + font_.Name() + " at " +
                           std::to_string(pixelSize_) +
                           " px is full; new characters are not drawn");
            }
            return nullptr;
        }
        std::vector<unsigned char> bitmap(static_cast<std::size_t>(width) * height);
        stbtt_MakeGlyphBitmap(info, bitmap.data(), width, height, width, scale_, scale_, index);
        std::vector<std::uint8_t>& pixels = texture_->EditPixels();
        for (int row = 0; row < height; ++row) {
            // The bitmap's rows run from the top; the texture's from the bottom.
            const int texelRow = shelfY_ + (height - 1 - row);
            for (int column = 0; column < width; ++column) {
                const std::size_t at =
                    (static_cast<std::size_t>(texelRow) * side + shelfX_ + column) * 4;
                pixels[at + 3] = bitmap[static_cast<std::size_t>(row) * width + column];
            }
        }
        glyph.texels = {Vector2(static_cast<float>(shelfX_), static_cast<float>(shelfY_)),
                        Vector2(static_cast<float>(width), static_cast<float>(height))};
        shelfX_ += width + 1;
        shelfHeight_ = std::max(shelfHeight_, height);
    }
    return &glyphs_.emplace(codepoint, glyph).first->second;
}

}  // namespace turnery::ui
