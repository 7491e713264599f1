#pragma once
// PlayerKit: what the player takes to the lathe: the equipped wood and the tools bought in
// the shop, on top of the free tools of the play tables.
//
//   PlayerKit kit = PlayerKit::Current();          // from the catalogue and the store
//   WoodLook::Apply(*material, kit.wood);
//   for (const ChiselInfo& c : kit.chisels) ...   // bought chisels, catalogue order
//
// Current never fails: a catalogue or store that cannot be read is logged, and the kit is
// then the free wood with no bought tools.

#include <vector>

#include "play/ChiselInfo.h"
#include "play/ColorInfo.h"
#include "play/DecalInfo.h"
#include "shop/ShopCatalogue.h"
#include "shop/WoodSpecies.h"

namespace turnery {

struct PlayerKit {
    WoodSpecies wood;
    std::vector<ChiselInfo> chisels;
    std::vector<ColorInfo> colours;
    std::vector<DecalInfo> decals;

    /// The kit of `owned` item ids with `equippedWood` equipped (unknown, unowned or empty:
    /// the catalogue's free wood).
    static PlayerKit Of(const ShopCatalogue& catalogue, const std::vector<std::string>& owned,
                        const std::string& equippedWood);
    /// The kit stored in the preferences store.
    static PlayerKit Current();
};

}  // namespace turnery
