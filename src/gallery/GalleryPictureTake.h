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
// The pictures filter lists .jpg, .jpeg and .png files; its key is "Resimler", and the
// browser shows it as "Pictures". A submitted file is read while the dialog is still open:
// one that gives no picture is refused there, its name and the reason in plain words on the
// dialog ("'notes.png' is not a PNG or JPEG picture."), and the player may pick another.
// Messages, in the debug log: "Seçilen resmin konumu: <path>" for every closed dialog; for a
// refused file the loader's reason naming it, then "<path> konumundaki resimden bir texture
// oluşturulamadı.". A cancelled dialog or a refused file leave the brush as it was.
//
// While the picked picture is the brush, the gallery button shows it on its icon in the
// selected look and the decal buttons are all dimmed; choosing a decal button puts the
// gallery button back as it was.

#include <filesystem>
#include <optional>
#include <string>

#include "gallery/FileBrowserDialog.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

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

  protected:
    /// Marks the gallery button while its picture is the brush.
    void OnFrame() override;

  private:
    /// Shows the dialog, waits until it closes and imports what was picked.
    Routine DosyaSecmeDiyaloguGoster();
    /// Loads the picture at `location` (none: nothing was picked) and hands it on.
    void GaleridenResimCek(int maksimumBuyukluk, const std::optional<std::string>& location);
    /// Reads the submitted file into `loaded_`: empty when it gave a picture, else the
    /// refusal shown on the dialog.
    std::string TryLoad(const std::filesystem::path& file);
    /// Hands `texture` to decal painting as the brush and marks it as the chosen picture.
    void UsePicture(std::shared_ptr<Texture> texture);
    /// Shows the gallery button (and the decal row) for `chosen`.
    void ShowChosen(bool chosen);

    std::shared_ptr<Texture> loaded_;  // the last file TryLoad accepted
    std::shared_ptr<Texture> picked_;  // the picture handed over as the brush
    bool shownChosen_ = false;
    std::optional<Color> ownColor_;    // the button's tint before it was marked
    std::optional<ui::Sprite> ownIcon_;
};

}  // namespace turnery::Gallery
