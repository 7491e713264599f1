#include "platform/ui/GlyphAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

namespace turnery::ui {

namespace {

/// Width of the atlas for a pixel size, and the height it may grow to: room for a few hundred
/// glyphs of that size.
int AtlasSide(int pixelSize) {
    if (pixelSize <= 40) return 512;
    if (pixelSize <= 120) return 1024;
    return 2048;
}

/// The first height: two shelves of a line's height, a power of two. Most atlases hold a
/// word or two and never grow; a full square of them costs milliseconds to clear and upload.
int FirstHeight(float lineHeight, int side) {
    const int twoShelves = 2 * (static_cast<int>(std::ceil(lineHeight)) + 1) + 1;
    int height = 32;
    while (height < twoShelves && height < side) height *= 2;
    return std::min(height, side);
}

/// White everywhere, coverage in alpha: the tint colours the glyphs.
void ClearTexels(std::vector<std::uint8_t>& pixels, std::size_t from) {
    std::fill(pixels.begin() + static_cast<std::ptrdiff_t>(from), pixels.end(), 255);
    for (std::size_t i = from + 3; i < pixels.size(); i += 4) pixels[i] = 0;
}

}  // namespace

GlyphAtlas::GlyphAtlas(const Font& font, int pixelSize)
    : font_(font),
      pixelSize_(pixelSize),
      scale_(stbtt_ScaleForMappingEmToPixels(static_cast<const stbtt_fontinfo*>(font.Info()),
                                             static_cast<float>(pixelSize))) {
    const int side = AtlasSide(pixelSize);
    const int height = FirstHeight(font.LineHeight(pixelSize), side);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * height * 4);
    ClearTexels(pixels, 0);
    texture_ = Texture::FromPixels(side, height, std::move(pixels),
                                   font.Name() + " at " + std::to_string(pixelSize) + " px");
    texture_->wrap = TextureWrap::Clamp;
    texture_->filter = TextureFilter::Bilinear;
}

bool GlyphAtlas::Grow() {
    const int side = texture_->Width();
    const int height = texture_->Height();
    if (height >= side) return false;
    const int grown = std::min(side, height * 2);
    // Rows run from the bottom, so the new rows go after the old ones and every glyph keeps
    // its texels.
    std::vector<std::uint8_t> pixels = texture_->Pixels();
    const std::size_t kept = pixels.size();
    pixels.resize(static_cast<std::size_t>(side) * grown * 4);
    ClearTexels(pixels, kept);
    texture_->Resize(side, grown, std::move(pixels));
    return true;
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
        // A glyph above the top grows the atlas until it fits or the atlas is square.
        bool fits = width + 2 <= side;
        while (fits && shelfY_ + height + 1 > texture_->Height()) fits = Grow();
        if (!fits) {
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
