// Fuzz target of the tool table readers (Tables/*.json): each input is read as a chisel, a
// colour and a decal table. Bad text is an Assets::Error naming the file; a table that loads
// answers every index in 0 … Count − 1, rejects Count with std::out_of_range and finds each
// entry's name at that entry or an earlier one of the same name. A chisel table's outline
// references resolve against the game's asset folder.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "FuzzCheck.h"
#include "play/ChiselTable.h"
#include "play/ColorTable.h"
#include "play/DecalTable.h"

using namespace turnery;

namespace {

/// Reads the input as one kind of table and checks what loads.
template <typename Table, typename At, typename Find>
void ReadTable(std::string_view text, At at, Find find) {
    try {
        const Assets::Document document = Assets::Parse(text, "Tables/fuzz", "fuzz.json");
        const Table table = Table::FromJson(document.Root());
        for (int i = 0; i < table.Count(); ++i) {
            const auto& entry = at(table, i);
            const auto* found = find(table, entry.name);
            FUZZ_CHECK(found != nullptr && found->name == entry.name && found <= &entry);
        }
        bool rejected = false;
        try {
            (void)at(table, table.Count());
        } catch (const std::out_of_range&) {
            rejected = true;
        }
        FUZZ_CHECK(rejected);
    } catch (const Assets::Error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("fuzz.json: "));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadTable<ChiselTable>(
        text, [](const ChiselTable& t, int i) -> const auto& { return t.GetChiselInfoAtIndex(i); },
        [](const ChiselTable& t, std::string_view n) { return t.FindChiselInfoWithName(n); });
    ReadTable<ColorTable>(
        text, [](const ColorTable& t, int i) -> const auto& { return t.GetColorInfo(i); },
        [](const ColorTable& t, std::string_view n) { return t.FindColorWithName(n); });
    ReadTable<DecalTable>(
        text, [](const DecalTable& t, int i) -> const auto& { return t.GetDecalInfo(i); },
        [](const DecalTable& t, std::string_view n) { return t.FindDecalWithName(n); });
    return 0;
}
