/*
 * Draws the menu's pictures in code. Each function fills shapes on a canvas, later ones over
 * earlier ones, and turns the result into a texture. A shape is a function giving a point's signed
 * distance to its edge, negative inside: subtracting a number grows it, adding one shrinks it, and
 * the max of two keeps only their overlap. Coordinates are pixels with y pointing up.
 */
#include "game/MenuPictures.h"

#include <algorithm>
#include <cmath>

#include "game/PictureCanvas.h"

namespace turnery {

namespace {
using Canvas = PictureCanvas;

constexpr float kPi = 3.14159265f;
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

std::shared_ptr<Texture> Tile(const std::string& id) {
    Canvas c(256, 256);
    c.Fill([](Vector2 p) { return Canvas::RoundedBox(p, {128, 128}, {124, 124}, 40.0f); }, kWhite);
    // A slightly darker rim, so tiles read as raised blocks of wood.
    c.Fill(
        [](Vector2 p) {
            // Overlapping the outer square with the outside of the inner one leaves a band 12 px
            // wide. At (10, 128) both values are −6, so the rim is painted; at the centre they are
            // −124 and 112, so it is not.
            return std::max(Canvas::RoundedBox(p, {128, 128}, {124, 124}, 40.0f),
                            -Canvas::RoundedBox(p, {128, 128}, {112, 112}, 30.0f));
        },
        Color(0.78f, 0.78f, 0.78f, 1.0f));
    return c.ToTexture(id);
}

std::shared_ptr<Texture> Lock(const std::string& id) {
    Canvas c(128, 128);
    // Shackle: the upper half of a ring standing on the body.
    c.Fill(
        [](Vector2 p) {
            const float ring = std::abs(glm::length(p - Vector2(64, 70)) - 26.0f) - 7.0f;
            // The ring is cut off below y 66, but the body painted next reaches up to 44 + 30 = 74
            // and hides the cut.
            return p.y < 66.0f ? std::max(ring, 66.0f - p.y) : ring;
        },
        kWhite);
    c.Fill([](Vector2 p) { return Canvas::RoundedBox(p, {64, 44}, {40, 30}, 8.0f); }, kWhite);
    // The keyhole, cut out as a dark mark.
    const Color hole(0.25f, 0.17f, 0.1f, 1.0f);
    c.Fill([](Vector2 p) { return Canvas::Circle(p, {64, 50}, 7.0f); }, hole);
    c.Fill([](Vector2 p) { return Canvas::Segment(p, {64, 48}, {64, 30}, 3.5f); }, hole);
    return c.ToTexture(id);
}

std::shared_ptr<Texture> Star(const std::string& id) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36° apart alternate between tips at radius 58 and notches at 25. The first
        // points straight up, at (64, 120); the second lies at about (49, 82).
        const float angle = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
        const float radius = (i % 2 == 0) ? 58.0f : 25.0f;
        points.push_back(Vector2(64, 62) + radius * Vector2(std::cos(angle), std::sin(angle)));
    }
    Canvas c(128, 128);
    // The widest layer comes first: a brown outline 3 px beyond the star, then the gold, then a
    // lighter core 6 px inside its edge. In reverse order the larger shapes would cover the
    // smaller.
    c.Fill([&](Vector2 p) { return Canvas::Polygon(p, points) - 3.0f; },
           Color(0.35f, 0.2f, 0.05f, 0.9f), 2.0f);
    c.Fill([&](Vector2 p) { return Canvas::Polygon(p, points); }, Color(0.98f, 0.78f, 0.16f, 1.0f));
    c.Fill([&](Vector2 p) { return Canvas::Polygon(p, points) + 6.0f; },
           Color(1.0f, 0.9f, 0.45f, 1.0f), 4.0f);
    return c.ToTexture(id);
}

std::shared_ptr<Texture> Check(const std::string& id) {
    Canvas c(128, 128);
    c.Fill([](Vector2 p) { return Canvas::Circle(p, {64, 64}, 58.0f); }, kWhite);
    const Color mark(0.1f, 0.1f, 0.1f, 1.0f);
    c.Fill([](Vector2 p) { return Canvas::Segment(p, {36, 66}, {56, 44}, 9.0f); }, mark);
    c.Fill([](Vector2 p) { return Canvas::Segment(p, {56, 44}, {94, 86}, 9.0f); }, mark);
    return c.ToTexture(id);
}

std::shared_ptr<Texture> Back(const std::string& id) {
    const std::vector<Vector2> arrow = {{110, 52}, {58, 52}, {58, 30}, {18, 64},
                                        {58, 98},  {58, 76}, {110, 76}};
    Canvas c(128, 128);
    c.Fill([&](Vector2 p) { return Canvas::Polygon(p, arrow) - 2.0f; }, kWhite);
    return c.ToTexture(id);
}

std::shared_ptr<Texture> Planks(const std::string& id) {
    constexpr int kWidth = 512;
    constexpr int kBoard = 64;
    Canvas c(kWidth, 128);
    // The seams: the wall behind the boards, dark.
    c.Fill([](Vector2) { return -1.0f; }, Color(0.45f, 0.45f, 0.45f, 1.0f));
    for (int board = 0; board < kWidth / kBoard; ++board) {
        // Boards differ a little in shade; a dark seam between them.
        const float shade = 0.82f + 0.12f * static_cast<float>((board * 7) % 5) / 4.0f;
        const float left = static_cast<float>(board * kBoard);
        c.Fill([=](Vector2 p) { return std::max(left + 2.0f - p.x, p.x - (left + kBoard - 2.0f)); },
               Color(shade, shade, shade, 1.0f));
        // Grain: faint lines along the board.
        for (int line = 1; line < 4; ++line) {
            // Offsets run from 15 to 51 px and the wave adds at most 2, so the grain stays within
            // its board.
            const float x =
                left + static_cast<float>(line) * 15.0f + 3.0f * static_cast<float>(board % 3);
            c.Fill(
                [=](Vector2 p) { return std::abs(p.x - x - 2.0f * std::sin(p.y * 0.05f)) - 0.8f; },
                Color(shade * 0.85f, shade * 0.85f, shade * 0.85f, 0.6f));
        }
    }
    return c.ToTexture(id);
}

std::shared_ptr<Texture> Disc(const std::string& id) {
    Canvas c(256, 256);
    c.Fill([](Vector2 p) { return Canvas::Circle(p, {128, 128}, 126.0f); }, kWhite);
    return c.ToTexture(id);
}
}  // namespace

std::vector<MenuPictures::Entry> MenuPictures::Make() {
    // All eight pictures are drawn anew on every call; nothing is kept between calls.
    return {{"menu:tile", Tile("menu:tile")}, {"menu:lock", Lock("menu:lock")},
            {"menu:star", Star("menu:star")}, {"menu:check", Check("menu:check")},
            {"menu:back", Back("menu:back")}, {"menu:planks", Planks("menu:planks")},
            {"menu:disc", Disc("menu:disc")},   {"menu:home", HomeIcon("menu:home")}};
}

std::shared_ptr<Texture> MenuPictures::HomeIcon(const std::string& id) {
    const std::vector<Vector2> roof = {{16, 66}, {64, 108}, {112, 66}};
    Canvas c(128, 128);
    c.Fill([&](Vector2 p) { return Canvas::Polygon(p, roof) - 2.0f; }, kWhite);
    // The body's top at 74 reaches above the roof's base at 66, so no gap shows between them.
    c.Fill([](Vector2 p) { return Canvas::RoundedBox(p, {64, 44}, {34, 30}, 3.0f); }, kWhite);
    c.Fill([](Vector2 p) { return Canvas::RoundedBox(p, {64, 30}, {10, 16}, 2.0f); },
           Color(0.33f, 0.21f, 0.12f, 1.0f));
    return c.ToTexture(id);
}

}  // namespace turnery
