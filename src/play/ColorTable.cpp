/*
 * Reads the brush colours from a JSON asset: Load opens it and passes the root to FromJson, where
 * ToolList reads the entries.
 */
#include "play/ColorTable.h"

namespace turnery {

ColorTable ColorTable::FromJson(const Assets::Value& value) {
    ColorTable table;
    table.colorInfoList = ToolList<ColorInfo>::FromJson(value.Member("colorInfoList"));
    return table;
}

std::optional<ColorTable> ColorTable::Load(std::string_view assetPath) {
    std::optional<Assets::Document> document = Assets::Load(assetPath);
    if (!document) return std::nullopt;
    return FromJson(document->Root());
}

}  // namespace turnery
