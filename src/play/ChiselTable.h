#pragma once
// ChiselTable: the chisels offered while carving, in button order.
//
//   std::optional<ChiselTable> table = ChiselTable::Load("Tables/Chisels");
//   const ChiselInfo& first = table->GetChiselInfoAtIndex(0);   // std::out_of_range past the end
//   const ChiselInfo* found = table->FindChiselInfoWithName("…");  // none: no such name
//
// The asset is {"chiselInfos": [entry, ...]}; see ChiselInfo::FromJson for an entry.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Assets.h"
#include "play/ChiselInfo.h"
#include "play/ToolList.h"

namespace turnery {

class ChiselTable {
  public:
    /// An empty table.
    ChiselTable() = default;
    /// A table of these entries, in button order.
    explicit ChiselTable(std::vector<ChiselInfo> entries) : chiselInfos(std::move(entries)) {}

    /// Number of entries.
    int Count() const { return chiselInfos.Count(); }
    /// The entry at `idx`, counted from 0; throws std::out_of_range outside 0 … Count() − 1.
    const ChiselInfo& GetChiselInfoAtIndex(int idx) const {
        return chiselInfos.At(idx, "ChiselTable");
    }
    /// The first entry whose name equals `name` exactly (case-sensitive), or none.
    const ChiselInfo* FindChiselInfoWithName(std::string_view name) const {
        return chiselInfos.FindByName(name);
    }
    /// Every entry, in order.
    const std::vector<ChiselInfo>& Entries() const { return chiselInfos.Entries(); }

    /// Reads a table from its JSON form; throws Assets::Error naming the file when malformed.
    static ChiselTable FromJson(const Assets::Value& value);
    /// The table asset at `assetPath`, or none when it does not exist; throws Assets::Error
    /// when it is malformed, including an outline reference that is missing, malformed or
    /// outside the asset folder.
    static std::optional<ChiselTable> Load(std::string_view assetPath);

  private:
    ToolList<ChiselInfo> chiselInfos;
};

}  // namespace turnery
