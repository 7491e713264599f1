/*
 * Decodes UTF-8 into code points, cuts them into lines and walks a pen along each line, adding one
 * textured quad per visible glyph to the draw list. PreferredSize and CaretStops make the same
 * walk without drawing; they measure at the rasterised pixel size and divide by the canvas scale
 * to get back to reference pixels. The three must add advances and kerning alike, or measured
 * sizes and caret places drift from what is drawn. Lines returns views into the decoded string, so
 * each caller keeps that string in a local for as long as it reads them.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiDrawList.h"

namespace turnery::ui {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// The pixel size glyphs are rasterised at for a reference size on a canvas of that scale.
int PixelSize(float fontSize, float canvasScale) {
    const float px = fontSize * canvasScale;
    if (!(px >= 1.0f)) return 1;  // also NaN
    // The cap comes before the rounding, so a huge or infinite size never reaches lround. A size
    // of 48 at scale 1.5 gives 72.
    return static_cast<int>(std::lround(std::min(px, 512.0f)));
}

/// Splits code points into lines at '\n'.
std::vector<std::u32string_view> Lines(const std::u32string& text) {
    std::vector<std::u32string_view> lines;
    std::size_t start = 0;
    // The loop runs one step past the last character to close the final line. "a\n" therefore
    // gives two lines and an empty text gives one empty line, so callers may use front() and
    // size() - 1 without a check.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            lines.emplace_back(text.data() + start, i - start);
            start = i + 1;
        }
    }
    return lines;
}

float LineWidth(std::u32string_view line, Font& font, GlyphAtlas& atlas) {
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (const GlyphAtlas::Glyph* glyph = atlas.Find(line[i])) width += glyph->advance;
        // Kerning lies between two neighbours, so the last code point adds none. A code point
        // without a glyph adds no advance.
        if (i + 1 < line.size()) width += font.Kerning(atlas.PixelSize(), line[i], line[i + 1]);
    }
    return width;
}

}  // namespace

// Reads the lead byte for the sequence's length, gathers the continuation bytes, then rejects
// values that UTF-8 may not encode. Each pass moves forward by at least one byte, so the loop ends
// on any input.
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char lead = bytes[i];
        int length = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            length = 1;
            // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they fall through to the
            // replacement branch, as do stray continuation bytes and leads above 0xF4.
            cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        int taken = 1;
        while (taken < length && i + taken < n && (bytes[i + taken] & 0xC0) == 0x80) {
            // Each continuation byte brings six bits. For E2 82 AC, cp goes from 0x2 to 0x82 and
            // then to 0x20AC.
            cp = (cp << 6) | (bytes[i + taken] & 0x3F);
            ++taken;
        }
        // A value that would fit a shorter sequence is refused: E0 80 80 decodes to 0, which is
        // below 0x800.
        const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
        const bool invalid = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
        if (taken < length || overlong || invalid) {
            out.push_back(kReplacement);
            // A truncated sequence skips just the bytes it matched, so the byte that broke it is
            // read again as a lead: E2 82 41 gives one U+FFFD and then 'A'.
            i += static_cast<std::size_t>(taken < length ? taken : length);
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

Text::Text() { raycastTarget = false; }

void Text::OnCreate() {
    if (!font) font = Font::Default();
}

// Falls back at each use, because the public font field may be cleared after OnCreate has filled
// it.
Font& Text::UsedFont() const { return font ? *font : *Font::Default(); }

Vector2 Text::PreferredSize(float canvasScale) const {
    if (!(canvasScale > 0.0f)) return Vector2(0.0f);
    Font& used = UsedFont();
    const int px = PixelSize(fontSize, canvasScale);
    GlyphAtlas& atlas = used.AtlasFor(px);
    const std::u32string decoded = DecodeUtf8(text);
    const std::vector<std::u32string_view> lines = Lines(decoded);
    float width = 0.0f;
    for (std::u32string_view line : lines) width = std::max(width, LineWidth(line, used, atlas));
    // Line spacing stretches only the gaps between baselines: three lines take the ascent, the
    // descent and two spaced line heights.
    const float height = used.Ascent(px) + used.Descent(px) +
                         static_cast<float>(lines.size() - 1) * used.LineHeight(px) * lineSpacing;
    return Vector2(width, height) / canvasScale;
}

std::vector<float> Text::CaretStops(float canvasScale) const {
    std::vector<float> stops{0.0f};
    if (!(canvasScale > 0.0f)) return stops;
    Font& used = UsedFont();
    GlyphAtlas& atlas = used.AtlasFor(PixelSize(fontSize, canvasScale));
    const std::u32string decoded = DecodeUtf8(text);
    // The vector is a temporary, but the copied view points into decoded, so it stays valid after
    // this statement.
    const std::u32string_view line = Lines(decoded).front();
    float x = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (const GlyphAtlas::Glyph* glyph = atlas.Find(line[i])) x += glyph->advance;
        // Kerning is added before the stop is stored, so a stop lies where the next glyph's pen
        // starts, not where the last advance ended.
        if (i + 1 < line.size()) x += used.Kerning(atlas.PixelSize(), line[i], line[i + 1]);
        stops.push_back(x / canvasScale);
    }
    return stops;
}

void Text::Populate(UiDrawList& list, const ScreenRect& screenRect, float canvasScale) const {
    if (text.empty()) return;
    Font& used = UsedFont();
    const int px = PixelSize(fontSize, canvasScale);
    GlyphAtlas& atlas = used.AtlasFor(px);
    const Color tint = DrawColor();
    Color shadowTint = shadowColor;
    // Multiplying the alphas makes the shadow fade together with the text.
    shadowTint.a *= tint.a;
    // Whole screen pixels, so that the shadow's texels stay on the screen's pixels too.
    const Vector2 shadowShift = glm::round(shadowOffset * canvasScale);
    const bool shadowed = shadowTint.a > 0.0f && shadowShift != Vector2(0.0f);

    const std::u32string decoded = DecodeUtf8(text);
    const std::vector<std::u32string_view> lines = Lines(decoded);
    const float ascent = used.Ascent(px);
    const float lineHeight = used.LineHeight(px) * lineSpacing;
    const float blockHeight =
        ascent + used.Descent(px) + static_cast<float>(lines.size() - 1) * lineHeight;
    const Vector2 f = AlignmentFraction(alignment);
    // The glyphs' quads are gathered first, so that the whole shadow goes under all of them.
    std::vector<std::pair<ScreenRect, ScreenRect>> glyphs;  // screen rectangle, atlas texels
    // The space left over is split by f.y. With a rectangle from 0 to 100, a block of 60 and f.y
    // at 0.5, top is 100 - 40 * 0.5 = 80; at f.y 1 it is the rectangle's upper edge. A block
    // taller than the rectangle makes the leftover negative and runs past it.
    const float top =
        screenRect.min.y + screenRect.size.y - (screenRect.size.y - blockHeight) * (1.0f - f.y);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::u32string_view line = lines[l];
        // Whole pixels for the pen's start and baseline keep the glyphs' texels on the
        // screen's pixels, so they stay sharp.
        const float baseline = std::round(top - ascent - static_cast<float>(l) * lineHeight);
        float pen =
            std::round(screenRect.min.x + (screenRect.size.x - LineWidth(line, used, atlas)) * f.x);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const GlyphAtlas::Glyph* glyph = atlas.Find(line[i]);
            if (glyph) {
                // A glyph without texels, such as a space, draws nothing but still moves the pen.
                if (glyph->texels.size.x > 0.0f) {
                    // Only the glyph's place is rounded. The pen keeps its fractions, so rounding
                    // errors do not add up along the line.
                    const Vector2 at(std::round(pen + glyph->offset.x), baseline + glyph->offset.y);
                    glyphs.push_back({{at, glyph->texels.size}, glyph->texels});
                }
                pen += glyph->advance;
            }
            if (i + 1 < line.size()) pen += used.Kerning(px, line[i], line[i + 1]);
        }
    }
    // The atlas's size once every glyph is in: finding one may have grown it.
    const std::shared_ptr<Texture>& texture = atlas.AtlasTexture();
    const Vector2 size(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    // Until here the second rectangle holds texels; dividing by the final atlas size makes it
    // texture coordinates. Dividing inside the loop above would leave earlier glyphs with wrong
    // coordinates once the atlas grew.
    for (auto& glyph : glyphs) glyph.second = {glyph.second.min / size, glyph.second.size / size};
    if (shadowed) {
        for (const auto& [rect, uv] : glyphs) {
            list.AddQuad(texture, {rect.min + shadowShift, rect.size}, uv, shadowTint);
        }
    }
    for (const auto& [rect, uv] : glyphs) list.AddQuad(texture, rect, uv, tint);
}

}  // namespace turnery::ui
