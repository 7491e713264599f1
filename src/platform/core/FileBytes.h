#pragma once
// ReadFileBytes: a whole file's bytes in one read, sized from the file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace turnery {

/// The bytes of `file`, or none when it is not a regular file or cannot be read to its end.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file);

}  // namespace turnery
