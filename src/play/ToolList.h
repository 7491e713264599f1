#pragma once
// ToolList<Entry>: the ordered entry list behind each tool table.
//
// Entries are read from a JSON array of entry objects, each through Entry::FromJson. Index
// lookups outside 0 … Count − 1 throw std::out_of_range naming the table; name lookups compare
// exactly (case-sensitive, no trimming) and return the first match, or none.

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Assets.h"

namespace turnery {

template <typename Entry>
class ToolList {
  public:
    /// An empty list.
    ToolList() = default;
    /// A list of these entries, in order.
    explicit ToolList(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    /// Reads every element of a JSON array with Entry::FromJson.
    static ToolList FromJson(const Assets::Value& array) {
        std::vector<Entry> entries;
        const std::size_t size = array.Size();
        entries.reserve(size);
        for (std::size_t i = 0; i < size; ++i) entries.push_back(Entry::FromJson(array.Element(i)));
        return ToolList(std::move(entries));
    }

    /// Number of entries.
    int Count() const { return static_cast<int>(entries_.size()); }

    /// The entry at `idx`; throws std::out_of_range for an index below 0 or not below Count.
    const Entry& At(int idx, std::string_view tableName) const {
        if (idx < 0 || idx >= Count()) {
            throw std::out_of_range(std::string(tableName) + ": index " + std::to_string(idx) +
                                    " outside 0 to " + std::to_string(Count() - 1) + " (" +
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

  private:
    std::vector<Entry> entries_;
};

}  // namespace turnery
