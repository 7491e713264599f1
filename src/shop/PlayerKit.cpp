/*
 * Turns the stored purchases into the wood and tools for play by matching owned ids against the
 * catalogue. Current gathers the inputs and absorbs failures, and Of does the matching without
 * touching the store. Walking the catalogue and not the owned list gives catalogue order, adds a
 * tool once even if its id is listed twice, and passes over ids the catalogue lacks.
 */
#include "shop/PlayerKit.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/storage/PreferencesStore.h"
#include "shop/StoredPurchases.h"

namespace turnery {

PlayerKit PlayerKit::Of(const ShopCatalogue& catalogue, const std::vector<std::string>& owned,
                        const std::string& equippedWood) {
    auto has = [&](const std::string& id) {
        return std::find(owned.begin(), owned.end(), id) != owned.end();
    };
    PlayerKit kit;
    kit.wood = catalogue.FirstWood();
    // FindWood also accepts an id without its prefix, so ownership is tested with the full id
    // built from the wood found: "Walnut" counts only if "wood/Walnut" is owned.
    if (const WoodSpecies* wood = catalogue.FindWood(equippedWood);
        wood != nullptr && !equippedWood.empty() && has(ShopCatalogue::WoodItemId(*wood))) {
        kit.wood = *wood;
    }
    for (const ShopChisel& chisel : catalogue.Chisels()) {
        // The prefixes here and below must match those the ShopCatalogue constructor gives its
        // items, or bought tools would silently be left out.
        if (has("chisel/" + chisel.id)) kit.chisels.push_back(chisel.info);
    }
    for (const ColourSet& set : catalogue.ColourSets()) {
        if (has("colours/" + set.id)) {
            kit.colours.insert(kit.colours.end(), set.colours.begin(), set.colours.end());
        }
    }
    for (const DecalSet& set : catalogue.DecalSets()) {
        if (has("decals/" + set.id)) {
            kit.decals.insert(kit.decals.end(), set.decals.begin(), set.decals.end());
        }
    }
    return kit;
}

PlayerKit PlayerKit::Current() {
    try {
        const ShopCatalogue catalogue = ShopCatalogue::Load();
        std::vector<std::string> owned;
        std::string equipped;
        // A separate try, so that an unreadable store still leaves the catalogue usable: with
        // nothing owned, Of picks its first wood. Without a catalogue, the outer catch can only
        // return a default-constructed kit.
        try {
            Preferences& store = PreferencesStore::Shared();
            owned = StoredPurchases::SplitIds(
                store.GetString(StoredPurchases::kOwnedKey).value_or(""));
            equipped = store.GetString(StoredPurchases::kEquippedKey).value_or("");
        } catch (const std::exception& e) {
            Log::Error(std::string("shop: the purchases cannot be read; playing with the free "
                                   "kit: ") +
                       e.what());
        }
        return Of(catalogue, owned, equipped);
    } catch (const std::exception& e) {
        Log::Error(std::string("shop: the catalogue cannot be read; playing with the free kit: ") +
                   e.what());
        return PlayerKit{};
    }
}

}  // namespace turnery
