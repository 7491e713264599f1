#pragma once
// ColorTable: the brush colours offered while colour painting, in button order.
//
//   std::optional<ColorTable> table = ColorTable::Load("Tables/Colors");
//   const ColorInfo& first = table->GetColorInfo(0);   // std::out_of_range past the end
//   const ColorInfo* found = table->FindColorWithName("…");  // none when no entry has that name
//
// The asset is {"colorInfoList": [entry, ...]}; see ColorInfo::FromJson for an entry.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Assets.h"
#include "play/ColorInfo.h"
#include "play/ToolList.h"

namespace turnery {

class ColorTable {
  public:
    /// An empty table.
    ColorTable() = default;
    /// A table of these entries, in button order.
    explicit ColorTable(std::vector<ColorInfo> entries) : colorInfoList(std::move(entries)) {}

    /// Number of entries.
    int Count() const { return colorInfoList.Count(); }
    /// The entry at `idx`, counted from 0; throws std::out_of_range outside 0 … Count() − 1.
    const ColorInfo& GetColorInfo(int idx) const { return colorInfoList.At(idx, "ColorTable"); }
    /// The first entry whose name equals `name` exactly (case-sensitive), or none.
    const ColorInfo* FindColorWithName(std::string_view name) const {
        return colorInfoList.FindByName(name);
    }
    /// Every entry, in order.
    const std::vector<ColorInfo>& Entries() const { return colorInfoList.Entries(); }

    /// Reads a table from its JSON form; throws Assets::Error naming the file when malformed.
    static ColorTable FromJson(const Assets::Value& value);
    /// The table asset at `assetPath`, or none when it does not exist; throws Assets::Error
    /// when it is malformed.
    static std::optional<ColorTable> Load(std::string_view assetPath);

  private:
    ToolList<ColorInfo> colorInfoList;
};

}  // namespace turnery
