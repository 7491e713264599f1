/*
 * Turns the JSON assets of the wood folder into checked WoodSpecies values. LoadAll collects the
 * file names, Load opens one asset by id, and FromJson reads its members and rejects values out of
 * range. Errors pass through Load to its caller, while LoadAll catches them one species at a time
 * so that the rest still load.
 */
#include "shop/WoodSpecies.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace turnery {

namespace {

// Both limits are allowed values; the failure is raised on the value itself so that the error can
// name the member.
float InRange(const Assets::Value& value, float low, float high) {
    const float number = value.Float();
    if (number < low || number > high) {
        value.Fail("must lie from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return number;
}

}  // namespace

WoodSpecies WoodSpecies::FromJson(const Assets::Value& value, std::string id) {
    WoodSpecies wood;
    wood.id = std::move(id);
    wood.name = value.Member("name").Name();
    // The member is kept beside its number because Fail is called on it if the range check does
    // not pass.
    const Assets::Value price = value.Member("price");
    wood.price = price.Int();
    if (wood.price < 0 || wood.price > kMaxPrice) {
        price.Fail("must lie from 0 to " + std::to_string(kMaxPrice));
    }
    wood.earlyWood = value.Member("earlyWood").Colour();
    wood.lateWood = value.Member("lateWood").Colour();
    wood.ringsPerUnit = InRange(value.Member("ringsPerUnit"), 0.05f, 1.0f);
    wood.figure = InRange(value.Member("figure"), 0.0f, 1.0f);
    wood.sheen = InRange(value.Member("sheen"), 0.0f, 1.0f);
    wood.chips = value.Member("chips").Colour();
    wood.hardness = InRange(value.Member("hardness"), 0.0f, 1.0f);
    return wood;
}

std::optional<WoodSpecies> WoodSpecies::Load(std::string_view id) {
    // The asset name carries no extension: LoadAll cuts "Walnut.json" to the id "Walnut", which is
    // loaded here as "Woods/Walnut".
    std::optional<Assets::Document> document = Assets::Load(std::string(kFolder) + "/" + std::string(id));
    if (!document) return std::nullopt;
    return FromJson(document->Root(), std::string(id));
}

std::vector<WoodSpecies> WoodSpecies::LoadAll() {
    const std::filesystem::path folder = Assets::Root() / kFolder;
    std::vector<std::string> ids;
    std::error_code error;
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception; the failure is logged below and the result is an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            ids.push_back(entry.path().stem().string());
        }
    }
    if (error) Log::Error("wood species: cannot list " + folder.string() + ": " + error.message());
    std::vector<WoodSpecies> woods;
    for (const std::string& id : ids) {
        try {
            if (std::optional<WoodSpecies> wood = Load(id)) woods.push_back(std::move(*wood));
        } catch (const std::exception& e) {
            Log::Error(std::string("wood species left out: ") + e.what());
        }
    }
    // Directory order is unspecified, so the tie on id is what gives equal prices a stable order.
    std::sort(woods.begin(), woods.end(), [](const WoodSpecies& a, const WoodSpecies& b) {
        return a.price != b.price ? a.price < b.price : a.id < b.id;
    });
    return woods;
}

}  // namespace turnery
