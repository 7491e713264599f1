// Fuzz target of the player record reader (player_data.txt). Bad text is a PlayerData::Error
// naming the file that leaves the record as it was; text that reads writes out again and
// reads back to the same record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "progress/PlayerData.h"

using turnery::PlayerData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlayerData record;
    record.levelIndex = 7;
    record.moneyScore = 11;
    try {
        record.FromJsonText(text, "fuzz_player_data.txt");
    } catch (const PlayerData::Error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("fuzz_player_data.txt: "));
        FUZZ_CHECK(record.levelIndex == 7 && record.moneyScore == 11);
        return 0;
    }
    PlayerData again;
    again.FromJsonText(record.ToJsonText(), "rewritten.txt");
    FUZZ_CHECK(again.levelIndex == record.levelIndex && again.moneyScore == record.moneyScore);
    return 0;
}
