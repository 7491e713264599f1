/*
 * Turns the decal asset into an entry list: a missing asset gives none, while an existing one goes
 * from its root through FromJson.
 */
#include "play/DecalTable.h"

namespace turnery {

DecalTable DecalTable::FromJson(const Assets::Value& value) {
    DecalTable table;
    table.decalInfoList = ToolList<DecalInfo>::FromJson(value.Member("decalInfoList"));
    return table;
}

std::optional<DecalTable> DecalTable::Load(std::string_view assetPath) {
    std::optional<Assets::Document> document = Assets::Load(assetPath);
    if (!document) return std::nullopt;
    return FromJson(document->Root());
}

}  // namespace turnery
