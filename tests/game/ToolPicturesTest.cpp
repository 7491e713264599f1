// The generated pictures: every id the tool tables use resolves to a picture, each picture is
// transparent around its motif and solid in it, chisel icons follow their outlines, and the
// registration hands every picture to a registry under its id.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "game/ChiselIcon.h"
#include "game/ToolPictures.h"
#include "platform/core/Assets.h"
#include "play/ChiselOutline.h"
#include "play/ChiselTable.h"
#include "play/DecalTable.h"

namespace turnery {
namespace {

std::uint8_t Alpha(const Texture& t, int x, int y) {
    return t.Pixels()[(static_cast<std::size_t>(y) * t.Width() + x) * 4 + 3];
}

/// Largest alpha in the middle half of the picture (a quarter of each side trimmed).
int MiddleAlpha(const Texture& t) {
    int best = 0;
    for (int y = t.Height() / 4; y < t.Height() * 3 / 4; ++y) {
        for (int x = t.Width() / 4; x < t.Width() * 3 / 4; ++x)
            best = std::max<int>(best, Alpha(t, x, y));
    }
    return best;
}

/// Columns holding a pixel of at least half opacity.
int OpaqueColumns(const Texture& t) {
    int columns = 0;
    for (int x = 0; x < t.Width(); ++x) {
        for (int y = 0; y < t.Height(); ++y) {
            if (Alpha(t, x, y) >= 128) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

std::map<std::string, std::shared_ptr<Texture>> PicturesById() {
    std::map<std::string, std::shared_ptr<Texture>> byId;
    for (auto& [id, texture] : ToolPictures::Make()) {
        EXPECT_TRUE(byId.emplace(id, texture).second) << "two pictures under " << id;
    }
    return byId;
}

TEST(ToolPicturesTest, EveryTableIdResolvesToAGeneratedPicture) {
    const auto byId = PicturesById();
    std::vector<std::string> tableIds;
    const auto chisels = ChiselTable::Load("Tables/Chisels");
    const auto decals = DecalTable::Load("Tables/Decals");
    ASSERT_TRUE(chisels && decals);
    for (const auto& info : chisels->Entries()) tableIds.push_back(info.buttonTextureId);
    for (const auto& info : decals->Entries()) tableIds.push_back(info.textureId);
    ASSERT_GE(tableIds.size(), 10u);
    for (const std::string& id : tableIds) {
        const auto found = byId.find(id);
        ASSERT_NE(found, byId.end()) << id;
        ASSERT_TRUE(found->second) << id;
        EXPECT_GE(found->second->Width(), 64) << id;
        EXPECT_GE(found->second->Height(), 64) << id;
    }
    // Beyond the table's decals, the five a decal row is expected to offer.
    for (const char* id :
         {"decal:star", "decal:heart", "decal:flower", "decal:stripes", "decal:checker"}) {
        EXPECT_TRUE(byId.count(id)) << id;
    }
}

TEST(ToolPicturesTest, PicturesAreTransparentAtTheCornersAndSolidInTheMiddle) {
    struct Case {
        std::string id;
        bool solidMiddle;  // the bar's frame is a rim, hollow in the middle
    };
    std::vector<Case> cases = {{"ui:swatch", true}, {"ui:button", true},     {"ui:next", true},
                               {"ui:reset", true},  {"ui:bar-frame", false}, {"ui:bar-fill", true}};
    for (const std::string& id : ToolPictures::DecalIds()) cases.push_back({id, true});
    const auto chisels = ChiselTable::Load("Tables/Chisels");
    ASSERT_TRUE(chisels);
    for (const auto& info : chisels->Entries()) {
        cases.push_back({info.buttonTextureId, true});
    }
    const auto byId = PicturesById();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(byId.count(c.id));
        const Texture& t = *byId.at(c.id);
        ASSERT_EQ(t.Pixels().size(), static_cast<std::size_t>(t.Width()) * t.Height() * 4);
        for (auto [x, y] :
             {std::pair{0, 0}, std::pair{t.Width() - 1, 0}, std::pair{0, t.Height() - 1},
              std::pair{t.Width() - 1, t.Height() - 1}}) {
            EXPECT_EQ(Alpha(t, x, y), 0) << "corner " << x << "," << y;
        }
        if (c.solidMiddle) {
            EXPECT_EQ(MiddleAlpha(t), 255);
        } else {
            EXPECT_EQ(Alpha(t, t.Width() / 2, t.Height() / 2), 0);
            EXPECT_EQ(Alpha(t, t.Width() / 2, t.Height() / 8), 255);  // the rim
        }
    }
}

TEST(ToolPicturesTest, ChiselIconFollowsItsOutline) {
    const ChiselOutline wide = *ChiselOutline::Load("Chisels/RoundNose");
    const ChiselOutline thin = *ChiselOutline::Load("Chisels/PartingTool");
    for (const ChiselOutline* outline : {&wide, &thin}) {
        const auto icon = ChiselIcon::Make(*outline);
        ASSERT_EQ(icon->Width(), ChiselIcon::kSize);
        const ChiselIcon::Placement place = ChiselIcon::Place(*outline);
        Vector2 low(1e9f), high(-1e9f);
        for (const auto& part : ChiselIcon::Parts(*outline)) {
            for (const Vector2& p : part) {
                low = glm::min(low, place.ToPixel(p));
                high = glm::max(high, place.ToPixel(p));
            }
        }
        // Outside the box around blade and handle, grown by the rim and the edge's blend,
        // nothing is drawn.
        const float slack = 2.5f;
        for (int y = 0; y < icon->Height(); ++y) {
            for (int x = 0; x < icon->Width(); ++x) {
                const float cx = x + 0.5f, cy = y + 0.5f;
                const bool outside = cx < low.x - slack || cx > high.x + slack ||
                                     cy < low.y - slack || cy > high.y + slack;
                if (outside) {
                    ASSERT_EQ(Alpha(*icon, x, y), 0) << x << "," << y;
                }
            }
        }
        // The blade just below the cutting end and the handle's middle are solid.
        const auto parts = ChiselIcon::Parts(*outline);
        float bladeTop = -1e9f;
        for (const Vector2& p : parts[0]) bladeTop = std::max(bladeTop, p.y);
        const Vector2 inBlade = place.ToPixel({0.0f, bladeTop - 3.0f});
        EXPECT_EQ(Alpha(*icon, int(inBlade.x), int(inBlade.y)), 255);
        Vector2 handleMiddle(0.0f);
        for (const Vector2& p : parts[1]) handleMiddle += p / float(parts[1].size());
        const Vector2 inHandle = place.ToPixel(handleMiddle);
        EXPECT_EQ(Alpha(*icon, int(inHandle.x), int(inHandle.y)), 255);
        // The blade's top is within a pixel or two of the icon's top margin: the shown tool
        // fills the icon's height.
        EXPECT_NEAR(place.ToPixel({0.0f, bladeTop}).y, ChiselIcon::kSize - ChiselIcon::kMargin,
                    1.0f);
    }
    // The round nose's blade (3.6 wide) makes a wider icon than the parting tool's (0.96).
    const int wideColumns = OpaqueColumns(*ChiselIcon::Make(wide));
    const int thinColumns = OpaqueColumns(*ChiselIcon::Make(thin));
    EXPECT_GT(wideColumns, thinColumns * 2);
    const float ppu = ChiselIcon::Place(wide).pixelsPerUnit;
    EXPECT_NEAR(wideColumns, 3.6f * ppu, 4.0f);
    EXPECT_NEAR(thinColumns, 0.96f * ppu, 4.0f);
}

TEST(ToolPicturesTest, RegisterAllHandsEveryPictureToTheRegistry) {
    struct FakeRegistry {
        std::map<std::string, std::shared_ptr<Texture>> textures;
        void Register(const std::string& id, std::shared_ptr<Texture> texture) {
            textures[id] = std::move(texture);
        }
    } registry;
    ToolPictures::RegisterAll(registry);
    const auto pictures = ToolPictures::Make();
    EXPECT_EQ(registry.textures.size(), pictures.size());
    for (const auto& [id, texture] : pictures) {
        ASSERT_TRUE(registry.textures.count(id)) << id;
        EXPECT_EQ(registry.textures[id]->Pixels(), texture->Pixels()) << id;
    }
}

TEST(ToolPicturesTest, DecalPicturesDiffer) {
    std::vector<std::vector<std::uint8_t>> seen;
    for (const std::string& id : ToolPictures::DecalIds()) {
        const auto picture = ToolPictures::MakeDecal(id);
        ASSERT_TRUE(picture) << id;
        const std::vector<std::uint8_t>& pixels = picture->Pixels();
        EXPECT_EQ(std::find(seen.begin(), seen.end(), pixels), seen.end())
            << id << " repeats another decal";
        seen.push_back(pixels);
    }
    EXPECT_EQ(ToolPictures::MakeDecal("decal:none"), nullptr);
}

TEST(ToolPicturesTest, TableIdsWithoutAPictureAreErrorsNamingTableAndId) {
    struct Case {
        const char* table;     // file under Tables/
        const char* contents;  // the table's text
        const char* message;   // what the error names
    };
    const Case cases[] = {
        {"Decals", R"({"decalInfoList": [{"name": "Moon", "texture": "decal:moon"}]})",
         "Tables/Decals: no picture is drawn for the texture \"decal:moon\""},
        {"Chisels",
         R"({"chiselInfos": [{"name": "Gouge", "buttonTexture": "chisel:gouge",
             "chiselTemplate": "Chisel/Gouge", "chiselOutline": "Chisels/Gouge"}]})",
         // The table's own check meets the missing outline first; either way the file and the
         // outline are named.
         "\"Chisels/Gouge\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const auto root = std::filesystem::temp_directory_path() /
                          ("turnery-pictures-" + std::string(c.table) + "-" +
                           std::to_string(reinterpret_cast<std::uintptr_t>(&c)));
        std::filesystem::create_directories(root / "Tables");
        std::ofstream(root / "Tables" / (std::string(c.table) + ".json")) << c.contents;
        Assets::SetRoot(root);
        std::string message;
        try {
            ToolPictures::Make();
        } catch (const std::runtime_error& error) {
            message = error.what();
        }
        Assets::SetRoot({});
        std::filesystem::remove_all(root);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace turnery
