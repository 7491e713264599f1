#pragma once
// GalleryPictureTake: lets the player stamp a picture of their own. ShowDialog (bound to the
// gallery button of decal painting) opens the file browser over the device's storage on
// pictures (.jpg, .png; every file under the all-files filter) with a quick link "Android" to
// the gallery folder, waits until the dialog closes and loads the picked picture, at most
// 512 pixels on a side, as the decal brush (DecalPaintButtonGroup::SetDecal, which ignores it
// outside decal painting).
//
//   gallery.dialog = &FileBrowserDialog::Build(engine);
//   button.AddListener([&] { gallery.ShowDialog(); });
//
// Messages, in the debug log: "Seçilen resmin konumu: <path>" for every closed dialog; the
// reason a picked file gives no picture, then "<path> konumundaki resimden bir texture
// oluşturulamadı.". A cancelled dialog, a missing file or a file that is no picture leave the
// brush as it was. The picked picture becomes no decal button and changes no highlight.

#include <filesystem>
#include <optional>
#include <string>

#include "gallery/FileBrowserDialog.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace turnery::Gallery {

class GalleryPictureTake : public Component {
  public:
    /// The dialog the browser shows. Authored; required by ShowDialog.
    Ref<FileBrowserDialog> dialog;

    /// Where the quick link "Android" leads, for every import of the program: a relative path
    /// is taken from the working folder. The command line's --gallery-dir sets it.
    static inline std::filesystem::path galleryFolder = "storage/emulated/0";
    /// Largest side of an imported picture, pixels.
    static constexpr int kMaxSize = 512;

    /// Configures the browser's shared settings and starts DosyaSecmeDiyaloguGoster; returns at
    /// once. Throws std::logic_error naming the object without a dialog.
    void ShowDialog();

  private:
    /// Shows the dialog, waits until it closes and imports what was picked.
    Routine DosyaSecmeDiyaloguGoster();
    /// Loads the picture at `location` (none: nothing was picked) and hands it on.
    void GaleridenResimCek(int maksimumBuyukluk, const std::optional<std::string>& location);
};

}  // namespace turnery::Gallery
