#pragma once
// Font: a TrueType font read with stb_truetype, with one glyph atlas per pixel size.
//
// The game's fonts are DejaVu Sans and DejaVu Sans Bold from Debian's fonts-dejavu-core,
// found by the build and compiled in by path (DefaultPath()). A font file that is missing or
// is not a font is a std::runtime_error naming the path, thrown by Load and by the first
// Default() or DefaultBold() (which a Text calls when it starts).
//
// Sizes are screen pixels (a Text's fontSize times the canvas scale, rounded to whole
// pixels), so glyphs are rasterised at the size they are shown and stay sharp. Each size has
// its own atlas, baked glyph by glyph as text needs them (see GlyphAtlas).

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/GlyphAtlas.h"

namespace turnery::ui {

class Font {
  public:
    /// Reads a .ttf file. Throws std::runtime_error naming the path when it cannot be read or
    /// holds no usable font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file);
    /// DejaVu Sans, loaded once per process; throws as Load when the file is missing.
    static std::shared_ptr<Font> Default();
    /// DejaVu Sans Bold, loaded once per process; throws as Load.
    static std::shared_ptr<Font> DefaultBold();
    /// Where the build found DejaVu Sans.
    static std::filesystem::path DefaultPath();
    /// Where the build found DejaVu Sans Bold.
    static std::filesystem::path DefaultBoldPath();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The path the font was read from.
    const std::string& Name() const { return name_; }
    /// Distance from the baseline up to the top of the tallest glyphs, pixels at that size.
    float Ascent(int pixelSize) const;
    /// Distance from the baseline down to the lowest glyphs (positive), pixels.
    float Descent(int pixelSize) const;
    /// Baseline to baseline distance, pixels.
    float LineHeight(int pixelSize) const;
    /// Extra advance between two code points (usually negative or zero), pixels.
    float Kerning(int pixelSize, char32_t left, char32_t right) const;
    /// The atlas of that pixel size (1 to 512), made on first use and kept with the font.
    /// Throws std::out_of_range for another size.
    GlyphAtlas& AtlasFor(int pixelSize);

  private:
    friend class GlyphAtlas;
    Font(std::string name, std::vector<unsigned char> data);
    /// stb_truetype's font info (kept opaque so its header stays out of ours).
    const void* Info() const { return info_.get(); }

    std::string name_;
    std::vector<unsigned char> data_;
    std::shared_ptr<void> info_;
    std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
};

}  // namespace turnery::ui
