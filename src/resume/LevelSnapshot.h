#pragma once
// LevelSnapshot: a level in progress, kept in the data folder while the game is away (a
// hidden or closed page, a closed window), so the next start can go on with it.
//
//   snapshot.Save(folder);                       // level-in-progress.json (+ .png)
//   std::optional<LevelSnapshot> s = LevelSnapshot::Load(folder);
//   LevelSnapshot::Discard(folder);
//
// It holds the level, the play state it was in (carving, colour painting or decal painting),
// the carved profile and, once painting began, the paint texture's pixels. The JSON file
// names the state and holds the profile; the paint goes beside it as a PNG. Both are written
// to a temporary name and renamed, the paint first, so a save cut short leaves the last whole
// snapshot (or none). A file that cannot be read (malformed, out of range, paint missing or
// of another size) is logged and moved aside to NAME.corrupt, and Load returns none: a bad
// snapshot costs the offer to go on, never the game or the player record.

#include <filesystem>
#include <optional>
#include <string>

#include "carving/MathExtension.h"
#include "platform/render/Image.h"

namespace turnery {

struct LevelSnapshot {
    /// The file names in the data folder.
    static constexpr const char* kFileName = "level-in-progress.json";
    static constexpr const char* kPaintFileName = "level-in-progress.png";
    /// The states a level can be gone on with.
    static constexpr const char* kCarving = "TurningState";
    static constexpr const char* kColourPainting = "ColorPaintingState";
    static constexpr const char* kDecalPainting = "DecalPaintingState";

    int level = 1;
    std::string state = kCarving;
    IntPolygon profile;
    /// The paint, rows from the bottom; none while carving.
    std::optional<Image> paint;

    /// Whether `state` is one of the three above.
    static bool IsResumableState(const std::string& state);

    /// Writes the snapshot into `folder`. Throws std::runtime_error naming the file when it
    /// cannot be written (the last whole snapshot then stays).
    void Save(const std::filesystem::path& folder) const;
    /// The snapshot in `folder`; none when there is none or it cannot be read (logged, moved
    /// aside).
    static std::optional<LevelSnapshot> Load(const std::filesystem::path& folder);
    /// Removes the snapshot from `folder`, if any.
    static void Discard(const std::filesystem::path& folder);
};

}  // namespace turnery
