/*
 * Paints the chisel icons, the decals and the play screen's button and bar pictures in code, and
 * lists them as recipes that pair an id with the function painting it. The shapes are distance
 * functions, negative inside and positive outside, which PictureCanvas fills with a colour one
 * over another. Decals() is the single table behind DecalIds, MakeDecal and the decal part of
 * Recipes. Recipes also loads the chisel outlines and checks the decal table; Make then runs each
 * recipe in turn.
 */
#include "game/ToolPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "game/ChiselIcon.h"
#include "game/MenuPictures.h"
#include "game/PictureCanvas.h"
#include "platform/core/Log.h"
#include "play/ChiselOutline.h"
#include "play/ChiselTable.h"
#include "play/DecalTable.h"
#include "shop/ShopCatalogue.h"

namespace turnery {
namespace {

constexpr int kSide = 128;
constexpr float kPi = 3.14159265f;
const Vector2 kCentre(kSide * 0.5f);
// White leaves the hue to a tint: multiplied by a colour, it gives that colour.
const Color kWhite(1.0f);

using Canvas = PictureCanvas;

// Turns from the x axis towards the y axis: (1, 0) about the origin by 90 degrees becomes (0, 1).
// Turning the sample point one way turns the drawn shape the other way, which Leaf relies on.
Vector2 Rotate(Vector2 p, Vector2 about, float degrees) {
    const float r = degrees * kPi / 180.0f;
    const Vector2 d = p - about;
    return about +
           Vector2(d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r));
}

std::shared_ptr<Texture> Star(const std::string& id) {
    std::vector<Vector2> points;
    // Ten corners 36 degrees apart, the first straight along +y. Even ones lie at radius 58 and
    // odd ones at 24, which makes five tips.
    for (int i = 0; i < 10; ++i) {
        const float angle = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
        const float radius = (i % 2 == 0) ? 58.0f : 24.0f;
        points.push_back(kCentre + radius * Vector2(std::cos(angle), std::sin(angle)));
    }
    Canvas c(kSide, kSide);
    c.Fill([&](Vector2 p) { return Canvas::Polygon(p, points); }, Color(0.98f, 0.78f, 0.16f, 1.0f));
    // Adding 5 to the distance shrinks the shape by 5 pixels, so a darker border of the first star
    // stays visible.
    c.Fill([&](Vector2 p) { return Canvas::Polygon(p, points) + 5.0f; },
           Color(1.0f, 0.9f, 0.45f, 1.0f), 4.0f);
    return c.ToTexture(id);
}

std::shared_ptr<Texture> Heart(const std::string& id) {
    // The classic heart curve, x = 16 sin³t, y = 13 cos t − 5 cos 2t − 2 cos 3t − cos 4t.
    std::vector<Vector2> points;
    for (int i = 0; i < 96; ++i) {
        const float t = 2.0f * kPi * static_cast<float>(i) / 96.0f;
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // The curve runs from y = -17 to about 12, so 2.5 centres it. At 3.4 the half width of 16
        // becomes 54.4, which keeps the heart between x = 9.6 and 118.4 on the 128 canvas.
        points.push_back(kCentre + Vector2(x, y + 2.5f) * 3.4f);
    }
    Canvas c(kSide, kSide);
    c.Fill([&](Vector2 p) { return Canvas::Polygon(p, points); }, Color(0.86f, 0.16f, 0.24f, 1.0f));
    c.Fill([&](Vector2 p) { return Canvas::Circle(p, kCentre + Vector2(-20, 22), 7.0f); },
           Color(1.0f, 0.6f, 0.65f, 0.8f), 5.0f);
    return c.ToTexture(id);
}

std::shared_ptr<Texture> Flower(const std::string& id) {
    Canvas c(kSide, kSide);
    auto petals = [](Vector2 p) {
        float d = 1e9f;
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * kPi / 3.0f;
            // The smallest of the six distances is the union of the petals. Each reaches 34 + 22 =
            // 56 from the centre, inside the canvas's 64.
            d = std::min(
                d, Canvas::Circle(p, kCentre + 34.0f * Vector2(std::cos(a), std::sin(a)), 22.0f));
        }
        return d;
    };
    c.Fill(petals, Color(0.93f, 0.45f, 0.66f, 1.0f));
    // Covers the hole the petals leave, which reaches at most about 15.5 from the centre, where
    // two neighbours meet. A disc much smaller than 18 would let it show.
    c.Fill([](Vector2 p) { return Canvas::Circle(p, kCentre, 18.0f); },
           Color(0.98f, 0.8f, 0.2f, 1.0f));
    return c.ToTexture(id);
}

std::shared_ptr<Texture> Ring(const std::string& id) {
    Canvas c(kSide, kSide);
    // The absolute value turns the disc's edge into a band: 14 to either side of radius 42 is a
    // ring from 28 to 56. The paler one, with 4, runs from 38 to 46 within it.
    c.Fill([](Vector2 p) { return std::abs(Canvas::Circle(p, kCentre, 42.0f)) - 14.0f; },
           Color(0.16f, 0.62f, 0.66f, 1.0f));
    c.Fill([](Vector2 p) { return std::abs(Canvas::Circle(p, kCentre, 42.0f)) - 4.0f; },
           Color(0.75f, 0.95f, 0.95f, 1.0f));
    return c.ToTexture(id);
}

std::shared_ptr<Texture> Leaf(const std::string& id) {
    // A lens (the overlap of two discs) turned 45 degrees, with a vein down the middle.
    Canvas c(kSide, kSide);
    // The larger of two distances is the overlap of the shapes. Discs of radius 56 set 32 off the
    // centre leave a lens 24 to each side and about 46 to each end.
    auto lens = [](Vector2 p) {
        const Vector2 q = Rotate(p, kCentre, -45.0f);
        return std::max(Canvas::Circle(q, kCentre + Vector2(32, 0), 56.0f),
                        Canvas::Circle(q, kCentre - Vector2(32, 0), 56.0f));
    };
    c.Fill(lens, Color(0.3f, 0.62f, 0.22f, 1.0f));
    // The vein is turned by +45 because its points are moved themselves, while the lens turns the
    // sample by -45. The stem end, at 52, sticks out 6 pixels past the leaf's end at 46; the tip,
    // at 40, stops short of it.
    const Vector2 tip = Rotate(kCentre + Vector2(0, 40), kCentre, 45.0f);
    const Vector2 stem = Rotate(kCentre - Vector2(0, 52), kCentre, 45.0f);
    c.Fill([&](Vector2 p) { return Canvas::Segment(p, stem, tip, 2.0f); },
           Color(0.18f, 0.4f, 0.12f, 1.0f));
    return c.ToTexture(id);
}

std::shared_ptr<Texture> Wave(const std::string& id) {
    Canvas c(kSide, kSide);
    auto band = [](float offset, float width) {
        // Offset and width are captured by value because the returned function outlives this call.
        // Width is half the band's height, so 10 paints a band 20 high.
        return [offset, width](Vector2 p) {
            // One and a half waves cross the canvas. Both bands share the same curve, so they run
            // in parallel and keep their distance at every x.
            const float wave = kCentre.y + offset + 14.0f * std::sin(p.x / kSide * 3.0f * kPi);
            // The vertical distance overstates a steep band's edge a little; soft enough.
            return std::max(std::abs(p.y - wave) - width, std::abs(p.x - kCentre.x) - 54.0f);
        };
    };
    c.Fill(band(-20.0f, 10.0f), Color(0.14f, 0.4f, 0.78f, 1.0f));
    c.Fill(band(16.0f, 8.0f), Color(0.4f, 0.72f, 0.95f, 1.0f));
    return c.ToTexture(id);
}

std::shared_ptr<Texture> Stripes(const std::string& id) {
    Canvas c(kSide, kSide);
    c.Fill(
        [](Vector2 p) {
            // Dividing by the root of 2 makes u a true distance in pixels along the diagonal, so
            // the stripe widths below are in pixels too.
            const float u = (p.x + p.y) / std::sqrt(2.0f);
            // Negative while the remainder lies between 6.5 and 19.5, so 13 pixels of stripe are
            // followed by 13 of gap.
            const float band = std::abs(std::fmod(u, 26.0f) - 13.0f) - 6.5f;
            return std::max(band, Canvas::Circle(p, kCentre, 56.0f));
        },
        Color(0.85f, 0.25f, 0.2f, 1.0f));
    return c.ToTexture(id);
}

std::shared_ptr<Texture> Checker(const std::string& id) {
    Canvas c(kSide, kSide);
    auto board = [](Vector2 p) { return Canvas::RoundedBox(p, kCentre, Vector2(52.0f), 10.0f); };
    c.Fill(board, Color(0.96f, 0.92f, 0.82f, 1.0f));
    c.Fill(
        [&](Vector2 p) {
            // Counts in cells from the board's corner at (12, 12). The point (40, 20) gives q =
            // (1.08, 0.31), so cell 1 + 0 = 1, which is odd and stays light.
            const Vector2 q = (p - kCentre + Vector2(52.0f)) / 26.0f;  // 4 × 4 cells
            const int cell = static_cast<int>(std::floor(q.x)) + static_cast<int>(std::floor(q.y));
            // Dark cells return the board's own distance, which keeps its rounded corners; the
            // huge value puts a point far outside. Comparing with 0 also suits the negative sums
            // left of or below the board.
            return ((cell % 2) == 0) ? board(p) : 1e9f;
        },
        Color(0.16f, 0.13f, 0.12f, 1.0f), 0.1f);
    return c.ToTexture(id);
}

std::shared_ptr<Texture> Gallery(const std::string& id) {
    // A framed landscape: a wooden frame, sky, a sun and a hill.
    Canvas c(kSide, kSide);
    // Half sizes: set against the frame's 58 × 50 they leave 14 pixels of wood on every side.
    const Vector2 inner(44.0f, 36.0f);
    c.Fill([](Vector2 p) { return Canvas::RoundedBox(p, kCentre, Vector2(58.0f, 50.0f), 6.0f); },
           Color(0.55f, 0.33f, 0.15f, 1.0f));
    auto window = [&](Vector2 p) { return Canvas::RoundedBox(p, kCentre, inner, 2.0f); };
    c.Fill(window, Color(0.55f, 0.78f, 0.95f, 1.0f));
    c.Fill(
        [&](Vector2 p) {
            return std::max(window(p), Canvas::Circle(p, kCentre + Vector2(20, 16), 10.0f));
        },
        Color(0.99f, 0.85f, 0.3f, 1.0f));
    c.Fill(
        [&](Vector2 p) {
            // The hill is the top of a large disc centred below the picture. It rises to 4 below
            // the middle, and the maximum with the window cuts off what would cover the frame.
            return std::max(window(p), Canvas::Circle(p, kCentre + Vector2(-14, -64), 60.0f));
        },
        Color(0.3f, 0.6f, 0.25f, 1.0f));
    return c.ToTexture(id);
}

std::shared_ptr<Texture> Diamond(const std::string& id) {
    // A cut gem: a teal diamond with a paler crown facet and a glint.
    const std::vector<Vector2> gem = {{64, 10}, {112, 70}, {64, 118}, {16, 70}};
    const std::vector<Vector2> crown = {{64, 10}, {96, 50}, {32, 50}};
    Canvas c(kSide, kSide);
    c.Fill([&](Vector2 p) { return Canvas::Polygon(p, gem); }, Color(0.12f, 0.62f, 0.7f, 1.0f));
    // The facet's outer corners lie exactly on the gem's edges, for example (96, 50) on the line
    // from (64, 10) to (112, 70). Shrinking it by 2 keeps a rim of the darker colour around it.
    c.Fill([&](Vector2 p) { return Canvas::Polygon(p, crown) + 2.0f; },
           Color(0.6f, 0.9f, 0.92f, 1.0f));
    c.Fill([](Vector2 p) { return Canvas::Circle(p, kCentre + Vector2(-16, 20), 5.0f); },
           Color(1.0f, 1.0f, 1.0f, 0.9f), 3.0f);
    return c.ToTexture(id);
}

std::shared_ptr<Texture> Moon(const std::string& id) {
    // A crescent: a disc with a smaller disc taken out near its edge, and a small star.
    Canvas c(kSide, kSide);
    c.Fill(
        [](Vector2 p) {
            const float disc = Canvas::Circle(p, kCentre + Vector2(-6, 0), 50.0f);
            const float bite = Canvas::Circle(p, kCentre + Vector2(18, 12), 40.0f);
            // Negating a distance swaps inside and outside, so this maximum keeps the part of the
            // disc that the bite does not cover.
            return std::max(disc, -bite);
        },
        Color(0.98f, 0.9f, 0.55f, 1.0f));
    c.Fill([](Vector2 p) { return Canvas::Circle(p, kCentre + Vector2(38, -30), 7.0f); },
           Color(1.0f, 0.97f, 0.8f, 1.0f), 2.0f);
    return c.ToTexture(id);
}

std::shared_ptr<Texture> Swatch(const std::string& id) {
    Canvas c(kSide, kSide);
    c.Fill([](Vector2 p) { return Canvas::Circle(p, kCentre, 54.0f); }, kWhite, 6.0f);
    return c.ToTexture(id);
}

std::shared_ptr<Texture> ButtonBackground(const std::string& id) {
    // Edge to edge: the button the player sees is its whole touch rectangle.
    Canvas c(180, 140);
    // Centre and half size are both (90, 70), so the box fills the 180 × 140 canvas; a new canvas
    // size needs both changed.
    c.Fill([](Vector2 p) { return Canvas::RoundedBox(p, {90, 70}, {90, 70}, 34.0f); }, kWhite);
    return c.ToTexture(id);
}

std::shared_ptr<Texture> NextArrow(const std::string& id) {
    const std::vector<Vector2> arrow = {{18, 52}, {70, 52}, {70, 30}, {110, 64},
                                        {70, 98}, {70, 76}, {18, 76}};
    Canvas c(kSide, kSide);
    // Subtracting grows the arrow by 2 pixels all round, the opposite of the added inset in Star.
    c.Fill([&](Vector2 p) { return Canvas::Polygon(p, arrow) - 2.0f; }, kWhite);
    return c.ToTexture(id);
}

std::shared_ptr<Texture> ResetArrow(const std::string& id) {
    // Three quarters of a ring, open at the upper right, with an arrowhead on its end.
    Canvas c(kSide, kSide);
    const float radius = 38.0f;
    c.Fill(
        [&](Vector2 p) {
            const Vector2 d = p - kCentre;
            const float ring = std::abs(glm::length(d) - radius) - 7.0f;
            const bool inGap = d.x > 0.0f && d.y > 0.0f;
            // In the open quarter both d.x and d.y are positive, so the result is above 1 and
            // nothing is painted. Elsewhere the ring runs from radius 31 to 45.
            return inGap ? std::max(ring, std::min(d.x, d.y) + 1.0f) : ring;
        },
        kWhite);
    // The ring's top point, where the gap begins. The head is 40 high across a band of 14 and
    // points along +x into the gap.
    const Vector2 end = kCentre + Vector2(0.0f, radius);
    const std::vector<Vector2> head = {end + Vector2(-6, 20), end + Vector2(-6, -20),
                                       end + Vector2(20, 0)};
    c.Fill([&](Vector2 p) { return Canvas::Polygon(p, head) - 1.5f; }, kWhite);
    return c.ToTexture(id);
}

std::shared_ptr<Texture> BarFrame(const std::string& id) {
    Canvas c(512, 64);
    c.Fill(
        [](Vector2 p) {
            const float outer = Canvas::RoundedBox(p, {256, 32}, {252, 28}, 20.0f);
            const float inner = Canvas::RoundedBox(p, {256, 32}, {244, 20}, 14.0f);
            // Cuts the inner box out of the outer one, which leaves a border 8 pixels wide. The
            // inner box has the same numbers as BarFill, so the fill fits the opening; change them
            // together.
            return std::max(outer, -inner);
        },
        kWhite);
    return c.ToTexture(id);
}

std::shared_ptr<Texture> BarFill(const std::string& id) {
    Canvas c(512, 64);
    c.Fill([](Vector2 p) { return Canvas::RoundedBox(p, {256, 32}, {244, 20}, 14.0f); }, kWhite);
    return c.ToTexture(id);
}

using Painter = std::function<std::shared_ptr<Texture>(const std::string&)>;

// Built on first use and kept until the program ends, so references into it stay good. Its order
// is the order of DecalIds and of the decals in Recipes.
const std::vector<std::pair<std::string, Painter>>& Decals() {
    static const std::vector<std::pair<std::string, Painter>> decals = {
        {"decal:gallery", Gallery}, {"decal:star", Star},       {"decal:heart", Heart},
        {"decal:ring", Ring},       {"decal:leaf", Leaf},       {"decal:wave", Wave},
        {"decal:flower", Flower},   {"decal:stripes", Stripes}, {"decal:checker", Checker},
        {"decal:diamond", Diamond}, {"decal:moon", Moon}};
    return decals;
}

}  // namespace

const std::vector<std::string>& ToolPictures::DecalIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        for (const auto& [id, painter] : Decals()) out.push_back(id);
        return out;
    }();
    return ids;
}

// Takes the full id, such as "decal:star", and paints a new texture on each call. An id without a
// painter gives null, which the caller must check for.
std::shared_ptr<Texture> ToolPictures::MakeDecal(const std::string& id) {
    for (const auto& [decalId, painter] : Decals()) {
        if (decalId == id) return painter(id);
    }
    return nullptr;
}

std::vector<ToolPictures::Recipe> ToolPictures::Recipes() {
    std::vector<Recipe> recipes;
    // When Load returns nothing, no icons are added and the work goes on; an entry naming an
    // outline that does not load stops everything with an exception.
    if (const std::optional<ChiselTable> chisels = ChiselTable::Load("Tables/Chisels")) {
        for (const ChiselInfo& info : chisels->Entries()) {
            std::optional<ChiselOutline> outline = ChiselOutline::Load(info.chiselOutlineAsset);
            if (!outline) {
                throw std::runtime_error("Tables/Chisels: \"" + info.buttonTextureId +
                                         "\" names the outline \"" + info.chiselOutlineAsset +
                                         "\", which does not exist");
            }
            // The outline is moved into the recipe, which then owns it and can paint after this
            // loop's variables are gone.
            recipes.push_back({info.buttonTextureId, [outline = std::move(*outline)](
                                                         const std::string& id) {
                                   return ChiselIcon::Make(outline, id);
                               }});
        }
    }
    // The chisels sold in the shop get their icons too: a bought one joins the row.
    try {
        // The shop's chisels are treated more mildly than the table's: an exception from the
        // catalogue is logged below, recipes already added stay, and the remaining pictures are
        // still listed.
        const ShopCatalogue catalogue = ShopCatalogue::Load();
        for (const ShopChisel& chisel : catalogue.Chisels()) {
            const ChiselInfo& info = chisel.info;
            if (std::optional<ChiselOutline> outline =
                    ChiselOutline::Load(info.chiselOutlineAsset)) {
                recipes.push_back({info.buttonTextureId, [outline = std::move(*outline)](
                                                             const std::string& id) {
                                       return ChiselIcon::Make(outline, id);
                                   }});
            } else {
                // Only this chisel goes without an icon; the loop carries on with the next.
                Log::Error("shop catalogue: the chisel \"" + info.name + "\" names the outline \"" +
                           info.chiselOutlineAsset + "\", which does not exist");
            }
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("shop catalogue: ") + e.what());
    }
    // This pass only checks that each table entry has a painter and adds no recipe. The loop after
    // it adds every decal, listed in the table or not.
    if (const std::optional<DecalTable> decals = DecalTable::Load("Tables/Decals")) {
        for (const DecalInfo& info : decals->Entries()) {
            const auto& ids = DecalIds();
            if (std::find(ids.begin(), ids.end(), info.textureId) == ids.end()) {
                throw std::runtime_error("Tables/Decals: no picture is drawn for the texture \"" +
                                         info.textureId + "\" of \"" + info.name + "\"");
            }
        }
    }
    for (const auto& [id, painter] : Decals()) recipes.push_back({id, painter});
    recipes.push_back({"ui:swatch", Swatch});
    recipes.push_back({"ui:button", ButtonBackground});
    recipes.push_back({"ui:next", NextArrow});
    recipes.push_back({"ui:reset", ResetArrow});
    recipes.push_back({"ui:home", MenuPictures::HomeIcon});
    recipes.push_back({"ui:bar-frame", BarFrame});
    recipes.push_back({"ui:bar-fill", BarFill});
    return recipes;
}

std::vector<ToolPictures::Entry> ToolPictures::Make() {
    std::vector<Entry> pictures;
    // The id goes to the painter as well, so the picture is made under the same id it is listed
    // by. Recipes() finishes before the first picture is painted, so a fault in the tables throws
    // before any painting starts.
    for (const Recipe& recipe : Recipes()) pictures.emplace_back(recipe.id, recipe.paint(recipe.id));
    return pictures;
}

}  // namespace turnery
