#include "play/ChiselTable.h"

#include <string>

#include "play/ChiselOutline.h"

namespace turnery {

ChiselTable ChiselTable::FromJson(const Assets::Value& value) {
    ChiselTable table;
    const Assets::Value list = value.Member("chiselInfos");
    table.chiselInfos = ToolList<ChiselInfo>::FromJson(list);
    // An entry whose outline is missing or malformed could never be used; say so now, at the
    // table, rather than when the player first picks that chisel.
    for (int i = 0; i < table.Count(); ++i) {
        const ChiselInfo& info = table.GetChiselInfoAtIndex(i);
        const Assets::Value entry = list.Element(static_cast<std::size_t>(i));
        if (!ChiselOutline::Load(info.chiselOutlineAsset)) {
            entry.Member("chiselOutline")
                .Fail("no chisel outline asset \"" + info.chiselOutlineAsset + "\"");
        }
    }
    return table;
}

std::optional<ChiselTable> ChiselTable::Load(std::string_view assetPath) {
    std::optional<Assets::Document> document = Assets::Load(assetPath);
    if (!document) return std::nullopt;
    return FromJson(document->Root());
}

}  // namespace turnery
