#include "play/ChiselTable.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "play/ChiselOutline.h"

namespace turnery {

void ChiselTable::CheckEntries(const ChiselTable& table, const Assets::Value& list) {
    // An entry whose outline is missing or malformed could never be used; say so now, at the
    // table, rather than when the player first picks that chisel.
    for (int i = 0; i < table.Count(); ++i) {
        const ChiselInfo& info = table.GetChiselInfoAtIndex(i);
        const Assets::Value reference =
            list.Element(static_cast<std::size_t>(i)).Member("chiselOutline");
        std::optional<ChiselOutline> outline;
        try {
            outline = ChiselOutline::Load(info.chiselOutlineAsset);
        } catch (const std::invalid_argument& e) {
            // An absolute path or one that climbs out of the asset folder.
            reference.Fail(e.what());
        }
        if (!outline) {
            reference.Fail("no chisel outline asset \"" + info.chiselOutlineAsset + "\"");
        }
    }
}

}  // namespace turnery
