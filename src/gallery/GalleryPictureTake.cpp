#include "gallery/GalleryPictureTake.h"

#include <stdexcept>

#include "gallery/FileBrowser.h"
#include "gallery/PictureLoader.h"
#include "interface/DecalPaintButtonGroup.h"
#include "interface/ToolButtonGroup.h"
#include "painting/Painter.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "play/DecalPaintingState.h"
#include "play/PlaySystem.h"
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
    settings.SetFilters(true, {FileFilter{"Resimler", {".jpg", ".jpeg", ".png"}, "Pictures"}});
    settings.SetExcludedExtensions({".lnk", ".tmp", ".zip", ".rar", ".exe"});
    settings.SetDefaultFilter(".jpg");
    settings.AddQuickLink({"Android", galleryFolder});
    Ref<GalleryPictureTake> self(this);
    settings.acceptFile = [self](const std::filesystem::path& file) {
        GalleryPictureTake* take = self.Get();
        return take != nullptr ? take->TryLoad(file) : std::string();
    };
    loaded_.reset();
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
    Log::Info("Seçilen resmin konumu: " + (picked ? FileBrowser::ImagePath.value_or("") : ""));
    // The picture was read when it was submitted.
    if (picked && loaded_) UsePicture(std::move(loaded_));
    loaded_.reset();
}
#endif

std::string GalleryPictureTake::TryLoad(const std::filesystem::path& file) {
    loaded_.reset();
    std::string plain;
    try {
        loaded_ = PictureLoader::Load(file, kMaxSize);
    } catch (const PictureLoader::MissingFile& e) {
        Log::Error(e.what());
        plain = e.plain;
    } catch (const PictureLoader::NotAPicture& e) {
        Log::Warning(e.what());
        plain = e.plain;
    }
    if (loaded_) return {};
    Log::Warning(file.string() + " konumundaki resimden bir texture oluşturulamadı.");
    return "'" + file.filename().string() + "' " +
           (plain.empty() ? std::string("gives no picture.") : plain);
}

void GalleryPictureTake::UsePicture(std::shared_ptr<Texture> texture) {
    picked_ = texture;
    DecalPaintButtonGroup::SetDecal(std::move(texture));
    OnFrame();
}

void GalleryPictureTake::OnFrame() {
    bool chosen = false;
    if (picked_) {
        if (auto* painting = dynamic_cast<DecalPaintingState*>(PlaySystem::Instance().GetState())) {
            const Painter* brush = painting->painter.Get();
            chosen = brush != nullptr && brush->brushTexture == picked_;
        }
    }
    if (chosen != shownChosen_) ShowChosen(chosen);
}

void GalleryPictureTake::ShowChosen(bool chosen) {
    shownChosen_ = chosen;
    auto* background = gameObject().GetComponent<ui::Image>();
    Transform* iconObject = transform().Find(gameObject().Name() + "/Icon");
    if (iconObject == nullptr && transform().ChildCount() > 0) iconObject = &transform().Child(0);
    ui::Image* icon = iconObject != nullptr ? iconObject->gameObject().GetComponent<ui::Image>()
                                            : nullptr;
    if (chosen) {
        if (background != nullptr) {
            if (!ownColor_) ownColor_ = background->color;
            background->color = kToolButtonSelected;
        }
        if (icon != nullptr) {
            if (!ownIcon_) ownIcon_ = icon->sprite;
            icon->sprite = ui::Sprite::Whole(picked_);
        }
        if (Transform* parent = transform().Parent()) {
            if (auto* row = parent->gameObject().GetComponent<DecalPaintButtonGroup>()) {
                row->ShowNoneSelected();
            }
        }
        return;
    }
    if (background != nullptr && ownColor_) background->color = *ownColor_;
    if (icon != nullptr && ownIcon_) icon->sprite = *ownIcon_;
}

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
    UsePicture(std::move(texture));
}

}  // namespace turnery::Gallery
