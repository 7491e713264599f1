#pragma once
// WebPicturePicker: the browser's own picture picker (an <input type="file"> for PNG and JPEG
// pictures) in place of a folder browser, for the gallery in the browser.
//
//   WebPicturePicker::Open();                       // from a frame that follows a touch
//   if (auto file = WebPicturePicker::TakePicked()) // a later frame: the picked copy
//       ... load *file through the gallery's picture loader ...
//
// Browsers open the picker only shortly after the player touched the page, which a frame
// that handles a tap is. The picked file is read by the page and written into the in-memory
// file system under kFolder as "picked" with the player's extension (.png or .jpg; a new pick
// replaces the last), then handed over at the next TakePicked(). Cancelling the picker hands
// over nothing. A file that cannot be read is logged on the page's console and reported by
// TakeError().

#include <filesystem>
#include <optional>
#include <string>

namespace turnery {

class WebPicturePicker {
  public:
    /// Folder of the picked copies (in memory, not kept across reloads).
    static constexpr const char* kFolder = "/picked";

    /// Opens the picker; returns at once.
    static void Open();
    /// The copy of the picture picked since the last call, or none.
    static std::optional<std::filesystem::path> TakePicked();
    /// Why the last picked file could not be read, since the last call, or none.
    static std::optional<std::string> TakeError();
    /// True once after the player closed the picker without a pick (where the browser tells).
    static bool TakeCancelled();

  private:
    /// Takes over what the page copied since the last look.
    static void Collect();
};

}  // namespace turnery
