/*
 * Loads TrueType files and answers metric queries in pixels. Load reads the bytes and the
 * constructor parses them once; each metric method then takes a value in font units and multiplies
 * it by EmScale. AtlasFor creates glyph atlases on demand, and these refer back to the font.
 */
#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <stdexcept>

#include "platform/core/FileBytes.h"

namespace turnery::ui {

namespace {

const stbtt_fontinfo& InfoOf(const void* info) { return *static_cast<const stbtt_fontinfo*>(info); }

float EmScale(const void* info, int pixelSize) {
    return stbtt_ScaleForMappingEmToPixels(&InfoOf(info), static_cast<float>(pixelSize));
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
    // With an error code the check returns false instead of throwing, so a failed lookup gets the
    // same message as a missing file.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw std::runtime_error("Font file '" + file.string() +
                                 "' does not exist or is not a file (the game's fonts come "
                                 "from the fonts-dejavu-core package)");
    }
    std::optional<std::vector<std::uint8_t>> data = ReadFileBytes(file);
    if (!data) throw std::runtime_error("Cannot read font file '" + file.string() + "'");
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<Font>(new Font(file.string(), std::move(*data)));
}

std::filesystem::path Font::DefaultPath() { return TURNERY_FONT_REGULAR; }

std::filesystem::path Font::DefaultBoldPath() { return TURNERY_FONT_BOLD; }

std::shared_ptr<Font> Font::Default() {
    // The static keeps the font alive until the process ends; if Load throws it stays null, and
    // the next call tries again.
    static std::shared_ptr<Font> font;
    if (!font) font = Load(DefaultPath());
    return font;
}

std::shared_ptr<Font> Font::DefaultBold() {
    static std::shared_ptr<Font> font;
    if (!font) font = Load(DefaultBoldPath());
    return font;
}

Font::Font(std::string name, std::vector<unsigned char> data)
    : name_(std::move(name)), data_(std::move(data)) {
    auto info = std::make_shared<stbtt_fontinfo>();
    // The parsed info points into data_, so those bytes must stay unchanged as long as info_ is
    // used. Empty data gets -1 because there is no header to read.
    const int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(info.get(), data_.data(), offset)) {
        throw std::runtime_error("Font file '" + name_ + "' is not a TrueType font");
    }
    info_ = std::move(info);
}

Font::~Font() = default;

float Font::Ascent(int pixelSize) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&InfoOf(Info()), &ascent, &descent, &gap);
    return static_cast<float>(ascent) * EmScale(Info(), pixelSize);
}

float Font::Descent(int pixelSize) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&InfoOf(Info()), &ascent, &descent, &gap);
    // stb_truetype gives descent as negative below the baseline, hence the sign change: -512 units
    // at 2048 per em and 32 pixels gives 8.
    return -static_cast<float>(descent) * EmScale(Info(), pixelSize);
}

float Font::LineHeight(int pixelSize) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&InfoOf(Info()), &ascent, &descent, &gap);
    return static_cast<float>(ascent - descent + gap) * EmScale(Info(), pixelSize);
}

float Font::Kerning(int pixelSize, char32_t left, char32_t right) const {
    const int advance = stbtt_GetCodepointKernAdvance(&InfoOf(Info()), static_cast<int>(left),
                                                      static_cast<int>(right));
    return static_cast<float>(advance) * EmScale(Info(), pixelSize);
}

GlyphAtlas& Font::AtlasFor(int pixelSize) {
    if (pixelSize < 1 || pixelSize > 512) {
        throw std::out_of_range("Font '" + name_ + "': no atlas for " + std::to_string(pixelSize) +
                                " pixels (1 to 512)");
    }
    // Checking the range first keeps rejected sizes out of the map.
    std::unique_ptr<GlyphAtlas>& atlas = atlases_[pixelSize];
    if (!atlas) atlas = std::make_unique<GlyphAtlas>(*this, pixelSize);
    return *atlas;
}

}  // namespace turnery::ui
