#include "gallery/GalleryPictureTake.h"

#include <stdexcept>

#include "gallery/FileBrowser.h"
#include "gallery/PictureLoader.h"
#include "interface/DecalPaintButtonGroup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "platform/backend/WebPicturePicker.h"
#endif

namespace turnery::Gallery {

void GalleryPictureTake::ShowDialog() {
    if (dialog.Get() == nullptr) {
        throw std::logic_error("GalleryPictureTake on '" + gameObject().Name() +
                               "' needs its dialog");
    }
    FileBrowser::Settings& settings = FileBrowser::SharedSettings();
    settings.SetFilters(true, {FileFilter{"Resimler", {".jpg", ".png"}}});
    settings.SetExcludedExtensions({".lnk", ".tmp", ".zip", ".rar", ".exe"});
    settings.SetDefaultFilter(".jpg");
    settings.AddQuickLink({"Android", galleryFolder});
    StartRoutine(DosyaSecmeDiyaloguGoster());
}

#ifdef __EMSCRIPTEN__
// In the browser the browser's own picture picker stands in for the file browser; its copy
// of the picked file goes through the same loader.
Routine GalleryPictureTake::DosyaSecmeDiyaloguGoster() {
    WebPicturePicker::Open();
    for (;;) {
        if (std::optional<std::filesystem::path> picked = WebPicturePicker::TakePicked()) {
            GaleridenResimCek(kMaxSize, picked->string());
            co_return;
        }
        if (std::optional<std::string> error = WebPicturePicker::TakeError()) {
            Log::Warning(*error);
            co_return;
        }
        if (WebPicturePicker::TakeCancelled()) {
            Log::Info("The picture picker closed without a pick");
            co_return;
        }
        co_await NextFrame{};
    }
}
#else
Routine GalleryPictureTake::DosyaSecmeDiyaloguGoster() {
    Ref<FileBrowserDialog> shown = dialog;
    shown->ShowLoadDialog(FileBrowser::SharedSettings(), "Select Your Picture", "Load");
    while (shown.Get() != nullptr && shown->IsOpen()) co_await NextFrame{};
    const FileBrowserDialog* closed = shown.Get();
    // Only a pick is loaded: after a cancel ImagePath may still name a file (one the browser
    // refused), and a cancel must leave the brush alone.
    const bool picked = closed != nullptr && closed->Browser() != nullptr &&
                        closed->Browser()->GetOutcome() == FileBrowser::Outcome::Picked;
    if (!picked) {
        Log::Info("The picture dialog closed without a pick (last path: " +
                  FileBrowser::ImagePath.value_or("none") + ")");
    }
    GaleridenResimCek(kMaxSize, picked ? FileBrowser::ImagePath : std::nullopt);
}
#endif

void GalleryPictureTake::GaleridenResimCek(int maksimumBuyukluk,
                                           const std::optional<std::string>& location) {
    Log::Info("Seçilen resmin konumu: " + location.value_or(""));
    if (!location) return;
    std::shared_ptr<Texture> texture;
    try {
        texture = PictureLoader::Load(*location, maksimumBuyukluk);
    } catch (const PictureLoader::MissingFile& e) {
        Log::Error(e.what());
        return;
    } catch (const PictureLoader::NotAPicture& e) {
        Log::Warning(e.what());
    }
    if (!texture) {
        // The brush keeps its picture: a bad file changes nothing.
        Log::Warning(*location + " konumundaki resimden bir texture oluşturulamadı.");
        return;
    }
    DecalPaintButtonGroup::SetDecal(std::move(texture));
}

}  // namespace turnery::Gallery
