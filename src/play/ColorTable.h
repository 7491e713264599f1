#pragma once
// ColorTable: the brush colours offered while colour painting, in button order.
//
//   std::optional<ColorTable> table = ColorTable::Load("Tables/Colors");
//   const ColorInfo& first = table->GetColorInfo(0);   // std::out_of_range past the end
//   const ColorInfo* found = table->FindColorWithName("…");  // none when no entry has that name
//
// The asset is {"colorInfoList": [entry, ...]}; see ColorInfo::FromJson for an entry.

#include <string_view>

#include "play/ColorInfo.h"
#include "play/ToolTable.h"

namespace turnery {

class ColorTable : public ToolTable<ColorInfo, ColorTable> {
  public:
    static constexpr std::string_view kName = "ColorTable";
    static constexpr std::string_view kListMember = "colorInfoList";
    using ToolTable::ToolTable;

    /// The entry at `idx`, counted from 0; throws std::out_of_range outside 0 … Count() − 1.
    const ColorInfo& GetColorInfo(int idx) const { return At(idx); }
    /// The first entry whose name equals `name` exactly (case-sensitive), or none.
    const ColorInfo* FindColorWithName(std::string_view name) const { return FindByName(name); }
};

}  // namespace turnery
