#pragma once
// ChiselTable: the chisels offered while carving, in button order.
//
//   std::optional<ChiselTable> table = ChiselTable::Load("Tables/Chisels");
//   const ChiselInfo& first = table->GetChiselInfoAtIndex(0);   // std::out_of_range past the end
//   const ChiselInfo* found = table->FindChiselInfoWithName("…");  // none: no such name
//
// The asset is {"chiselInfos": [entry, ...]}; see ChiselInfo::FromJson for an entry. Reading
// also loads every entry's outline: an outline reference that is missing, malformed or outside
// the asset folder makes the table malformed (Assets::Error).

#include <string_view>

#include "platform/core/Assets.h"
#include "play/ChiselInfo.h"
#include "play/ToolTable.h"

namespace turnery {

class ChiselTable : public ToolTable<ChiselInfo, ChiselTable> {
  public:
    static constexpr std::string_view kName = "ChiselTable";
    static constexpr std::string_view kListMember = "chiselInfos";
    using ToolTable::ToolTable;

    /// The entry at `idx`, counted from 0; throws std::out_of_range outside 0 … Count() − 1.
    const ChiselInfo& GetChiselInfoAtIndex(int idx) const { return At(idx); }
    /// The first entry whose name equals `name` exactly (case-sensitive), or none.
    const ChiselInfo* FindChiselInfoWithName(std::string_view name) const {
        return FindByName(name);
    }

    /// Fails on the entry of `list` whose outline could not be loaded.
    static void CheckEntries(const ChiselTable& table, const Assets::Value& list);
};

}  // namespace turnery
