#pragma once
// WoodSpecies: one kind of wood the piece on the lathe can be, read from "Woods/<Id>".
//
//   std::vector<WoodSpecies> woods = WoodSpecies::LoadAll();   // cheapest first
//   material.SetColor("_LightWood", woods[0].earlyWood);
//
// The asset is a JSON object:
//   "name"          shown in the shop, non-empty
//   "price"         whole dollars, 0 … 1,000,000; the cheapest wood is owned from the start
//   "earlyWood", "lateWood"   the grain's pale and dark ring colours, [r, g, b(, a)] 0 … 1
//   "ringsPerUnit"  growth rings per scene unit of radius, 0.05 … 1
//   "figure"        0 … 1: how strongly rays and flecks cross the rings (0 plain, 1 oak-like)
//   "sheen"         0 … 1: the finish's highlight (0 matt, 1 polished)
//   "chips"         colour of the shavings the chisel throws
//   "hardness"      0 … 1: how much more the wood slows the chisel on contact than the
//                   softest wood does, and how high it sounds
// Anything out of range is an Assets::Error naming the file and the member.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace turnery {

struct WoodSpecies {
    /// The asset's file name, "Walnut" for "Woods/Walnut"; the species' id in the shop.
    std::string id;
    std::string name;
    int price = 0;
    Color earlyWood{0.86f, 0.66f, 0.43f, 1.0f};
    Color lateWood{0.6f, 0.4f, 0.22f, 1.0f};
    float ringsPerUnit = 0.183f;
    float figure = 0.0f;
    float sheen = 0.0f;
    Color chips{0.93f, 0.78f, 0.55f, 1.0f};
    float hardness = 0.0f;

    /// Asset folder of the species.
    static constexpr const char* kFolder = "Woods";
    /// Most a price may be, dollars.
    static constexpr int kMaxPrice = 1'000'000;
    /// How much the hardest wood (hardness 1) slows the chisel in contact: its contact speed
    /// is this much lower than the softest wood's. Small enough that every level stays
    /// within reach of every chisel.
    static constexpr float kMaxContactSlowdown = 0.3f;

    /// Factor on a chisel's contact drag speed in this wood: 1 for the softest, down to
    /// 1 − kMaxContactSlowdown for the hardest.
    float ContactSpeedScale() const { return 1.0f - kMaxContactSlowdown * hardness; }

    /// Reads the species `id` from its JSON form; throws Assets::Error naming the file.
    static WoodSpecies FromJson(const Assets::Value& value, std::string id);
    /// The species at "Woods/<id>", or none when there is no such asset; throws Assets::Error
    /// when it is malformed.
    static std::optional<WoodSpecies> Load(std::string_view id);
    /// Every species under assets/Woods, cheapest first (ties by id). A malformed one is
    /// logged as an error naming its file and left out.
    static std::vector<WoodSpecies> LoadAll();
};

}  // namespace turnery
