#include "home/HomePictures.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <optional>
#include <utility>
#include <vector>

#include "game/PictureCanvas.h"
#include "platform/core/WorkerLaunch.h"
#include "platform/ui/TextureRegistry.h"
#include "progress/LevelCheck.h"
#include "progress/LevelPatterns.h"

namespace turnery {

namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
/// Wood of the piece: walnut in the shade, honey where the light falls.
const Color kWalnut{0.50f, 0.31f, 0.16f, 1.0f};
const Color kHoney{0.86f, 0.63f, 0.36f, 1.0f};
const Color kGrain{0.40f, 0.24f, 0.12f, 0.45f};
const Color kSteel{0.62f, 0.64f, 0.66f, 1.0f};
const Color kEdge{0.10f, 0.06f, 0.04f, 0.9f};
const Color kOutline{1.0f, 1.0f, 1.0f, 0.8f};

/// Radius of a pattern (outline units, y is the distance from the axis) at x; the end values
/// beyond its ends.
float RadiusAt(const std::vector<Vector2>& outline, float x) {
    // The outline must hold a point and run in ascending x. Between (0, 0.2) and (2, 0.6), x = 0.5
    // gives t = 0.25 and the radius 0.2 + 0.25 · 0.4 = 0.3.
    if (x <= outline.front().x) return outline.front().y;
    for (std::size_t i = 1; i < outline.size(); ++i) {
        if (x <= outline[i].x) {
            const float span = outline[i].x - outline[i - 1].x;
            const float t = span > 0.0f ? (x - outline[i - 1].x) / span : 1.0f;
            return outline[i - 1].y + t * (outline[i].y - outline[i - 1].y);
        }
    }
    return outline.back().y;
}

}  // namespace

std::string HomePictures::PieceId(int level) { return "home:piece:" + std::to_string(level); }

std::shared_ptr<Texture> HomePictures::Backdrop() {
    constexpr int kW = 16;
    constexpr int kH = 512;
    constexpr int kPlank = 64;  // pixels a plank
    const Color top{0.17f, 0.11f, 0.08f, 1.0f};
    const Color bottom{0.33f, 0.22f, 0.14f, 1.0f};
    std::vector<std::uint8_t> rgba(std::size_t(kW) * kH * 4);
    for (int y = 0; y < kH; ++y) {
        const float t = static_cast<float>(y) / (kH - 1);  // 0 at the bottom
        Color c = bottom + (top - bottom) * t;
        // Planks: each a shade of its own, a dark seam between them.
        const int plank = y / kPlank;
        // The factor repeats every three planks as 0.95, 1.05, 1.00, so neighbours differ.
        const float shade = 1.0f + 0.05f * static_cast<float>((plank * 5) % 3 - 1);
        const int inPlank = y % kPlank;
        const float seam = inPlank < 3 ? 0.6f : (inPlank == 3 ? 1.12f : 1.0f);
        c = c * (shade * seam);
        for (int x = 0; x < kW; ++x) {
            std::uint8_t* p = &rgba[(std::size_t(y) * kW + x) * 4];
            p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[3] = 255;
        }
    }
    auto texture = Texture::FromPixels(kW, kH, std::move(rgba), "home:backdrop");
    texture->wrap = TextureWrap::Clamp;
    return texture;
}

std::shared_ptr<Texture> HomePictures::Panel(int width, int height, float radius) {
    PictureCanvas c(width, height);
    const Vector2 centre(0.5f * width, 0.5f * height);
    const Vector2 half = centre - Vector2(2.0f);
    c.Fill([&](Vector2 p) { return PictureCanvas::RoundedBox(p, centre, half, radius); }, kWhite,
           1.0f, {centre - half, centre + half});
    return c.ToTexture("home:panel");
}

std::shared_ptr<Texture> HomePictures::ButtonFace(int width, int height, float radius) {
    std::shared_ptr<Texture> texture = Panel(width, height, radius);
    std::vector<std::uint8_t>& pixels = texture->EditPixels();
    for (int y = 0; y < height; ++y) {
        // Needs a height above 1. White becomes 204 in the bottom row and stays 255 in the top
        // one; alpha is untouched, so the rounded shape remains.
        const float light = 0.80f + 0.20f * static_cast<float>(y) / (height - 1);
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
            for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(p[k] * light);
        }
    }
    return texture;
}

std::shared_ptr<Texture> HomePictures::Piece(const PatternShape& pattern, const std::string& name) {
    const std::vector<Vector2> outline = pattern.TransformedPoints();
    PictureCanvas c(kPieceWidth, kPieceHeight);
    // The blank's scale, so that every level's piece is drawn at the same size.
    const float margin = 24.0f;
    const float s = std::min((kPieceWidth - 2.0f * margin) / LevelCheck::kBlankWidth,
                             (kPieceHeight - 2.0f * margin) / (2.0f * LevelCheck::kBlankHeight));
    const Vector2 centre(0.5f * kPieceWidth, 0.5f * kPieceHeight);
    const float left = centre.x + s * outline.front().x;
    const float right = centre.x + s * outline.back().x;
    // The piece's radius in pixels at each pixel column's centre, found once.
    std::vector<float> radius(kPieceWidth);
    for (int x = 0; x < kPieceWidth; ++x) {
        radius[x] = s * RadiusAt(outline, (static_cast<float>(x) + 0.5f - centre.x) / s);
    }
    const auto radiusAt = [&](Vector2 p) {
        return radius[std::clamp(static_cast<int>(p.x), 0, kPieceWidth - 1)];
    };
    const auto piece = [&](Vector2 p) {
        return std::max({std::abs(p.y - centre.y) - radiusAt(p), left - p.x, p.x - right});
    };
    // Each fill reads only the pixels about its own shape: the piece lies within its ends and
    // its widest radius; each layer's box is the piece's grown by the layer's offset.
    const float widest = *std::max_element(radius.begin(), radius.end());
    const auto pieceBox = [&](float grow) {
        return PictureCanvas::Box{{left - grow, centre.y - widest - grow},
                                  {right + grow, centre.y + widest + grow}};
    };
    // The lathe's centres holding the piece at both ends.
    const float stub = 0.13f * s * LevelCheck::kBlankHeight;
    const Vector2 stubHalf(0.5f * (right - left) + 18.0f, stub);
    c.Fill([&](Vector2 p) { return PictureCanvas::RoundedBox(p, centre, stubHalf, 4.0f); },
           kSteel, 1.0f, {centre - stubHalf, centre + stubHalf});
    c.Fill([&](Vector2 p) { return piece(p) - 6.0f; }, kEdge, 2.0f, pieceBox(6.0f));
    c.Fill([&](Vector2 p) { return piece(p) - 3.0f; }, kOutline, 1.0f, pieceBox(3.0f));
    c.Fill(piece, kWalnut, 1.0f, pieceBox(0.0f));
    // Light from above: a soft honey band over the upper half of the turned surface.
    c.Fill(
        [&](Vector2 p) {
            const float r = radiusAt(p);
            const float band = std::abs(p.y - (centre.y + 0.3f * r)) - 0.45f * r;
            return std::max(piece(p), band);
        },
        kHoney, 14.0f, pieceBox(0.0f));
    // The grain shows as rings across the spinning piece.
    const float ringPitch = (right - left) / 9.0f;
    c.Fill(
        [&](Vector2 p) {
            const float u = (p.x - left) / ringPitch;
            const float nearest = std::clamp(std::round(u), 1.0f, 8.0f);
            return std::max(piece(p) + 3.0f, std::abs(u - nearest) * ringPitch - 1.0f);
        },
        kGrain, 1.0f, pieceBox(0.0f));
    return c.ToTexture(name);
}

void HomePictures::RegisterAll(ui::TextureRegistry& registry, int level) {
    // Each missing picture is drawn on a worker of its own and all are registered together:
    // the screen waits for the dearest picture, not for their sum.
    std::vector<std::pair<std::string, std::future<std::shared_ptr<Texture>>>> drawings;
    auto draw = [&](std::string id, auto paint) {
        if (registry.Contains(id)) return;
        drawings.emplace_back(std::move(id), std::async(kWorkerLaunch, std::move(paint)));
    };
    draw("home:backdrop", [] { return Backdrop(); });
    draw("home:panel", [] { return Panel(440, 280, 48.0f); });
    draw("home:button", [] { return ButtonFace(320, 100, 44.0f); });
    const std::string piece = PieceId(level);
    if (!registry.Contains(piece)) {
        if (std::optional<PatternShape> pattern = LevelPatterns::Load(level)) {
            draw(piece, [pattern = std::move(*pattern), piece] { return Piece(pattern, piece); });
        }
    }
    for (auto& [id, picture] : drawings) registry.Register(id, picture.get());
}

}  // namespace turnery
