#pragma once
// ToolTable<Entry, Table>: an ordered table of tool entries read from a JSON asset, the
// common body of the chisel, colour and decal tables.
//
//   class ColorTable : public ToolTable<ColorInfo, ColorTable> {
//     public:
//       static constexpr std::string_view kName = "ColorTable";        // named in errors
//       static constexpr std::string_view kListMember = "colorInfoList"; // the asset's array
//       using ToolTable::ToolTable;
//   };
//   std::optional<ColorTable> table = ColorTable::Load("Tables/Colors");
//
// The asset is {"<kListMember>": [entry, ...]}, each entry read with Entry::FromJson. A table
// with a static CheckEntries(const Table&, const Assets::Value& list) has it called after
// reading, to refuse entries that parse but could never be used. Index lookups outside
// 0 … Count − 1 throw std::out_of_range naming the table; name lookups compare exactly
// (case-sensitive, no trimming) and return the first match, or none.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Assets.h"

namespace turnery {

template <typename Entry, typename Table>
class ToolTable {
  public:
    /// An empty table.
    ToolTable() = default;
    /// A table of these entries, in button order.
    explicit ToolTable(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    /// Number of entries.
    int Count() const { return static_cast<int>(entries_.size()); }

    /// The entry at `idx`, counted from 0; throws std::out_of_range outside 0 … Count() − 1.
    const Entry& At(int idx) const {
        if (idx < 0 || idx >= Count()) {
            throw std::out_of_range(std::string(Table::kName) + ": index " +
                                    std::to_string(idx) + " outside 0 to " +
                                    std::to_string(Count() - 1) + " (" +
                                    std::to_string(Count()) + " entries)");
        }
        return entries_[static_cast<std::size_t>(idx)];
    }

    /// The first entry whose name equals `name` exactly, or none.
    const Entry* FindByName(std::string_view name) const {
        for (const Entry& entry : entries_) {
            if (entry.name == name) return &entry;
        }
        return nullptr;
    }

    /// Every entry, in order.
    const std::vector<Entry>& Entries() const { return entries_; }

    /// Reads a table from its JSON form; throws Assets::Error naming the file when malformed.
    static Table FromJson(const Assets::Value& value) {
        const Assets::Value list = value.Member(Table::kListMember);
        std::vector<Entry> entries;
        const std::size_t size = list.Size();
        entries.reserve(size);
        for (std::size_t i = 0; i < size; ++i) entries.push_back(Entry::FromJson(list.Element(i)));
        Table table(std::move(entries));
        if constexpr (requires { Table::CheckEntries(table, list); }) {
            Table::CheckEntries(table, list);
        }
        return table;
    }

    /// The table asset at `assetPath`, or none when it does not exist; throws Assets::Error
    /// when it is malformed.
    static std::optional<Table> Load(std::string_view assetPath) {
        std::optional<Assets::Document> document = Assets::Load(assetPath);
        if (!document) return std::nullopt;
        return FromJson(document->Root());
    }

  private:
    std::vector<Entry> entries_;
};

}  // namespace turnery
