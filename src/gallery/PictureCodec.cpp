#include "gallery/PictureCodec.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

// The resampler, private to this file (static functions only).
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_resize.h>
#pragma GCC diagnostic pop

namespace turnery::Gallery {

namespace {

// Both libraries report errors by longjmp out of their calls. The functions that set a jump
// point below hold only plain values and pointers, and what they fill (vectors, texts)
// belongs to their caller, so a jump destroys nothing that needs destroying.

enum class Stop { Header, Pixels };

bool SizeAllowed(std::uint64_t width, std::uint64_t height) {
    return width > 0 && height > 0 && width <= PictureCodec::kMaxDecodeSide &&
           height <= PictureCodec::kMaxDecodeSide &&
           width * height <= static_cast<std::uint64_t>(PictureCodec::kMaxDecodePixels);
}

/// Space for the pixels and row pointers; false when it cannot be had.
bool Allocate(PictureCodec::Pixels& out, std::vector<std::uint8_t*>& rows, int width, int height) {
    try {
        out.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
        rows.resize(static_cast<std::size_t>(height));
    } catch (const std::bad_alloc&) {
        out.rgba.clear();
        return false;
    }
    for (int y = 0; y < height; ++y) {
        rows[static_cast<std::size_t>(y)] =
            out.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
    }
    return true;
}

// ---- PNG

struct PngSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
    char message[200];
};

void PngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->size - source->at) png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->at, count);
    source->at += count;
}

void PngFail(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", message);
    png_longjmp(png, 1);
}

void PngWarn(png_structp, png_const_charp) {}

/// Reads the header and, for Stop::Pixels, the pixels into `out`. False with out.failure set
/// on any error.
bool DecodePng(std::span<const std::uint8_t> bytes, Stop stop, PictureCodec::Pixels& out,
               std::vector<std::uint8_t*>& rows) {
    PngSource source{bytes.data(), bytes.size(), 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, PngFail, PngWarn);
    if (png == nullptr) {
        out.failure = "no memory for the PNG decoder";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        out.failure = source.message[0] ? source.message : "no memory for the PNG decoder";
        out.rgba.clear();
        return false;
    }
    png_set_read_fn(png, &source, PngRead);
    png_set_user_limits(png, PictureCodec::kMaxDecodeSide, PictureCodec::kMaxDecodeSide);
    // Text and other side chunks are not needed: they may not ask for much memory.
    png_set_chunk_malloc_max(png, 1 << 20);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!SizeAllowed(width, height)) png_error(png, "too large");
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    if (stop == Stop::Header) {
        png_destroy_read_struct(&png, &info, nullptr);
        return true;
    }
    // Any colour type and depth to 8-bit RGBA, transparency (tRNS) becoming alpha.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
        png_error(png, "unexpected row layout");
    }
    if (!Allocate(out, rows, out.width, out.height)) png_error(png, "no memory for the pixels");
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// ---- JPEG

struct JpegErrors {
    jpeg_error_mgr manager;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegFail(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// A warning that the data ends early, or that a marker cuts the picture's data short, means
// a truncated or broken picture: fail rather than decode the rest as grey padding (which for
// a large claimed size also costs a whole decode). Other warnings (stray bytes between
// segments) are let through.
void JpegMessage(j_common_ptr cinfo, int level) {
    const int code = cinfo->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) JpegFail(cinfo);
}

void JpegProgress(j_common_ptr cinfo) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (decompress->input_scan_number > PictureCodec::kMaxJpegScans) {
        auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
        std::snprintf(errors->message, sizeof errors->message, "more than %d scans",
                      PictureCodec::kMaxJpegScans);
        std::longjmp(errors->jump, 1);
    }
}

bool DecodeJpeg(std::span<const std::uint8_t> bytes, Stop stop, PictureCodec::Pixels& out,
                std::vector<std::uint8_t*>& rows) {
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    std::memset(&errors, 0, sizeof errors);
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegFail;
    errors.manager.emit_message = JpegMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        out.failure = errors.message;
        out.rgba.clear();
        return false;
    }
    jpeg_create_decompress(&cinfo);
    errors.progress.progress_monitor = JpegProgress;
    cinfo.progress = &errors.progress;
    // Working memory beyond the output, for progressive coefficients and the like.
    cinfo.mem->max_memory_to_use = 512L << 20;
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) ERREXIT(&cinfo, JERR_NO_IMAGE);
    if (!SizeAllowed(cinfo.image_width, cinfo.image_height)) {
        std::snprintf(errors.message, sizeof errors.message, "too large");
        std::longjmp(errors.jump, 1);
    }
    out.width = static_cast<int>(cinfo.image_width);
    out.height = static_cast<int>(cinfo.image_height);
    if (stop == Stop::Header) {
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    cinfo.out_color_space = JCS_EXT_RGBA;  // grey and YCbCr alike; CMYK is refused
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_width != cinfo.image_width || cinfo.output_height != cinfo.image_height ||
        cinfo.output_components != 4) {
        ERREXIT(&cinfo, JERR_CONVERSION_NOTIMPL);
    }
    if (!Allocate(out, rows, out.width, out.height)) ERREXIT1(&cinfo, JERR_OUT_OF_MEMORY, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        const JDIMENSION before = cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, rows.data() + cinfo.output_scanline,
                            cinfo.output_height - cinfo.output_scanline);
        if (cinfo.output_scanline == before) ERREXIT(&cinfo, JERR_INPUT_EOF);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool IsPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool IsJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

PictureCodec::Pixels Run(std::span<const std::uint8_t> bytes, Stop stop) {
    PictureCodec::Pixels out;
    std::vector<std::uint8_t*> rows;
    bool ok = false;
    if (IsPng(bytes)) {
        ok = DecodePng(bytes, stop, out, rows);
    } else if (IsJpeg(bytes)) {
        ok = DecodeJpeg(bytes, stop, out, rows);
    } else {
        out.failure = "neither PNG nor JPEG";
    }
    if (!ok) {
        out.width = out.height = 0;
        out.rgba.clear();
        if (out.failure.empty()) out.failure = "unknown reason";
    }
    return out;
}

}  // namespace

PictureCodec::Info PictureCodec::Probe(std::span<const std::uint8_t> bytes) {
    const Pixels header = Run(bytes, Stop::Header);
    return Info{header.width, header.height, header.failure};
}

PictureCodec::Pixels PictureCodec::Decode(std::span<const std::uint8_t> bytes) {
    return Run(bytes, Stop::Pixels);
}

PictureCodec::Pixels PictureCodec::Resize(const Pixels& source, int width, int height) {
    Pixels out;
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0 ||
        source.rgba.size() !=
            static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height) * 4) {
        out.failure = "no pixels to resample";
        return out;
    }
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Channel 3 is alpha: colours are weighted by it, so transparent texels add no colour.
    if (!stbir_resize_uint8_srgb(source.rgba.data(), source.width, source.height, 0,
                                 out.rgba.data(), width, height, 0, 4, 3, 0)) {
        out = Pixels{};
        out.failure = "the resampler failed";
    }
    return out;
}

}  // namespace turnery::Gallery
