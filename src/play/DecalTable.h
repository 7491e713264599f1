#pragma once
// DecalTable: the decal pictures offered while decal painting, in button order.
//
//   std::optional<DecalTable> table = DecalTable::Load("Tables/Decals");
//   const DecalInfo& first = table->GetDecalInfo(0);   // std::out_of_range past the end
//   const DecalInfo* found = table->FindDecalWithName("…");  // none when no entry has that name
//
// The asset is {"decalInfoList": [entry, ...]}; see DecalInfo::FromJson for an entry.

#include <string_view>

#include "play/DecalInfo.h"
#include "play/ToolTable.h"

namespace turnery {

class DecalTable : public ToolTable<DecalInfo, DecalTable> {
  public:
    static constexpr std::string_view kName = "DecalTable";
    static constexpr std::string_view kListMember = "decalInfoList";
    using ToolTable::ToolTable;

    /// The entry at `idx`, counted from 0; throws std::out_of_range outside 0 … Count() − 1.
    const DecalInfo& GetDecalInfo(int idx) const { return At(idx); }
    /// The first entry whose name equals `name` exactly (case-sensitive), or none.
    const DecalInfo* FindDecalWithName(std::string_view name) const { return FindByName(name); }
};

}  // namespace turnery
