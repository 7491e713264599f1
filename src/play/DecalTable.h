#pragma once
// DecalTable: the decal pictures offered while decal painting, in button order.
//
//   std::optional<DecalTable> table = DecalTable::Load("Tables/Decals");
//   const DecalInfo& first = table->GetDecalInfo(0);   // std::out_of_range past the end
//   const DecalInfo* found = table->FindDecalWithName("…");  // none when no entry has that name
//
// The asset is {"decalInfoList": [entry, ...]}; see DecalInfo::FromJson for an entry.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Assets.h"
#include "play/DecalInfo.h"
#include "play/ToolList.h"

namespace turnery {

class DecalTable {
  public:
    /// An empty table.
    DecalTable() = default;
    /// A table of these entries, in button order.
    explicit DecalTable(std::vector<DecalInfo> entries) : decalInfoList(std::move(entries)) {}

    /// Number of entries.
    int Count() const { return decalInfoList.Count(); }
    /// The entry at `idx`, counted from 0; throws std::out_of_range outside 0 … Count() − 1.
    const DecalInfo& GetDecalInfo(int idx) const { return decalInfoList.At(idx, "DecalTable"); }
    /// The first entry whose name equals `name` exactly (case-sensitive), or none.
    const DecalInfo* FindDecalWithName(std::string_view name) const {
        return decalInfoList.FindByName(name);
    }
    /// Every entry, in order.
    const std::vector<DecalInfo>& Entries() const { return decalInfoList.Entries(); }

    /// Reads a table from its JSON form; throws Assets::Error naming the file when malformed.
    static DecalTable FromJson(const Assets::Value& value);
    /// The table asset at `assetPath`, or none when it does not exist; throws Assets::Error
    /// when it is malformed.
    static std::optional<DecalTable> Load(std::string_view assetPath);

  private:
    ToolList<DecalInfo> decalInfoList;
};

}  // namespace turnery
