/*
 * Runs the gallery of kept pieces, which is either showing its shelves or has one piece open;
 * `selected_` is negative in the first state and an index into `pieces_` in the second. OnStart
 * loads the pieces once, and shelves, cards and the open view all address that list by index,
 * while thumbnails are cached by piece id. OnFrame draws missing thumbnails while the shelves
 * show, and feeds touches to the orbit while a piece is open. Exports and deletion act on the open
 * piece and report their outcome through a short notice. OnStart must have run before the other
 * instance methods, since it creates the studio and the mesh they use.
 */
#include "showroom/Showroom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "levelmenu/ScoreText.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/storage/PersistentData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "showroom/RevolvedSolid.h"
#include "showroom/StlFile.h"

namespace turnery {

namespace {

const Color kCardColor{0.2f, 0.13f, 0.08f, 0.85f};
const Color kWaitingColor{0.35f, 0.27f, 0.2f, 1.0f};
const Color kCaptionColor{1.0f, 0.95f, 0.86f, 1.0f};
const Color kPlankColor{0.55f, 0.36f, 0.19f, 1.0f};
const Color kCaptionShadow{0.08f, 0.05f, 0.03f, 0.85f};

// "piece-000007.json" gives "piece-000007", so an export carries its piece's number; a piece
// without an id gives "piece".
std::string StemOf(const Piece& piece) {
    const std::string id = piece.id.empty() ? std::string("piece.json") : piece.id;
    return std::filesystem::path(id).stem().string();
}

GameObject* ChildNamed(GameObject& parent, const std::string& name) {
    Transform* child = parent.transform().Find(name);
    return child ? &child->gameObject() : nullptr;
}

}  // namespace

// The zoom limits scale with the piece: a default distance of 200 allows 90 to 500, so small and
// large pieces zoom by the same ratio.
OrbitCamera::Settings Showroom::FramingFor(const Piece& piece, float fill) {
    OrbitCamera::Settings settings;
    settings.defaultDistance = PieceStudio::FramingDistance(piece, fill);
    settings.minDistance = 0.45f * settings.defaultDistance;
    settings.maxDistance = 2.5f * settings.defaultDistance;
    return settings;
}

// Expects the folder of `file` to exist; both callers create it first. Throws std::runtime_error
// naming the file when the rename fails.
void Showroom::WritePicture(PieceStudio& studio, const Piece& piece, const OrbitCamera& view,
                            const std::filesystem::path& file) {
    // The picture keeps the view's turn and tilt, framed to fill it.
    OrbitCamera framed(FramingFor(piece, kPictureFill));
    // Dividing the angle differences by the per-screen rates turns them into a drag: at 180
    // degrees per screen width, a 90 degree difference is a drag of 0.5. The view's zoom is not
    // carried over.
    framed.Drag({(view.Turn() - framed.Turn()) / framed.GetSettings().turnPerScreenWidth,
                 (view.Tilt() - framed.Tilt()) / framed.GetSettings().tiltPerScreenHeight});
    const Image picture = studio.Picture(piece, framed, kPictureSize);
    // Through a temporary file, so a picture cut short never stands under the final name.
    const std::filesystem::path partial = PersistentData::TemporaryFileOf(file);
    picture.SavePng(partial);
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) throw std::runtime_error(file.string() + ": cannot be written: " + error.message());
}

// Needs no running showroom, only a current graphics device, because it makes a studio of its own.
// The picture is written first, so a failure there leaves no STL file behind.
std::pair<std::filesystem::path, std::filesystem::path> Showroom::WriteExports(
    const Piece& piece, const std::shared_ptr<const Material>& wood, const PieceMesh::Settings& mesh,
    const OrbitCamera& view, const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw std::runtime_error(folder.string() + ": cannot be made: " + error.message());
    const std::string stem = StemOf(piece);
    const std::filesystem::path png = folder / (stem + ".png");
    const std::filesystem::path stl = folder / (stem + ".stl");
    PieceStudio studio(wood, mesh);
    WritePicture(studio, piece, view, png);
    StlFile::Write(RevolvedSolid::Build(piece.profile), stl);
    return {png, stl};
}

// Null means "not available now": the index is out of range, the picture was never drawn or was
// evicted, or its device is gone. DrawThumbnails takes null as the signal to draw, and BindShelf
// as the signal to show the waiting colour.
std::shared_ptr<RenderTexture> Showroom::ThumbnailOf(int index) const {
    if (index < 0 || index >= static_cast<int>(pieces_.size())) return nullptr;
    const auto it = thumbnails_.find(pieces_[static_cast<std::size_t>(index)].id);
    // A picture drawn on an earlier device (a lost browser context) is gone with it.
    if (it == thumbnails_.end() || !it->second->IsCreated()) return nullptr;
    return it->second;
}

std::string Showroom::Notice() const { return noticeLeft_ > 0.0f ? noticeText_ : std::string(); }

// A folder set in `exportsFolder` wins, then the default one, then the exports folder inside the
// data folder.
std::filesystem::path Showroom::ExportsFolder() const {
    if (!exportsFolder.empty()) return exportsFolder;
    if (!defaultExportsFolder.empty()) return defaultExportsFolder;
    return PersistentData::Folder() / kExportsFolderName;
}

void Showroom::OnStart() {
    if (!wood) throw std::runtime_error("Showroom '" + gameObject().Name() + "' has no wood material");
    store_ = PieceStore(piecesFolder.empty() ? PersistentData::Folder() / PieceStore::kFolderName
                                             : piecesFolder);
    pieces_ = store_.LoadAll();
    studio_ = std::make_unique<PieceStudio>(wood, meshSettings);
    mesh_ = std::make_shared<Mesh>();
    if (pieceObject) {
        // The filter shares `mesh_`, so Open only has to refill that mesh to change what the scene
        // shows.
        if (auto* filter = pieceObject->GetComponent<MeshFilter>()) filter->sharedMesh = mesh_;
        pieceObject->SetActive(false);
    }
    gesture_.overInterface = [this](int finger) {
        return engine().GetInput().IsFingerOverInterface(finger);
    };
    if (shelves) {
        // Both callbacks are set before the item count, so the list has them by the time it learns
        // there are rows to fill.
        shelves->makeRow = [this](ui::RectTransform& row) { MakeShelf(row); };
        shelves->bindRow = [this](ui::RectTransform& row, int shelf) { BindShelf(row, shelf); };
        // Rounds up, so a partly filled last shelf still gets a row: at 2 pieces a shelf, 5 pieces
        // need (5 + 1) / 2 = 3 shelves.
        shelves->SetItemCount((static_cast<int>(pieces_.size()) + kPerShelf - 1) / kPerShelf);
    }
    if (emptyNote) emptyNote->SetActive(pieces_.empty());
    if (orbitPanel) orbitPanel->SetActive(false);
    if (confirmPanel) confirmPanel->SetActive(false);
}

// Builds the fixed parts of a row without any piece data; BindShelf later finds the cards,
// pictures and captions by the names given here, so the names must match in both.
void Showroom::MakeShelf(ui::RectTransform& row) {
    GameObject& shelf = row.gameObject();
    ui::RectTransform& plank = ui::RectTransform::CreateChild(shelf, "Plank");
    plank.PlaceAt({0.5f, 0.0f}, {1000.0f, 36.0f}, {0.0f, 40.0f});
    plank.gameObject().AddComponent<ui::Image>().color = kPlankColor;
    plank.gameObject().GetComponent<ui::Image>()->raycastTarget = false;
    for (int k = 0; k < kPerShelf; ++k) {
        const std::string name = kCardName + std::to_string(k);
        ui::RectTransform& card = ui::RectTransform::CreateChild(shelf, name);
        // Centres the cards on the shelf: with two of them, x is -245 and 245.
        const float x = (static_cast<float>(k) - 0.5f * (kPerShelf - 1)) * 490.0f;
        card.PlaceAt({0.5f, 0.0f}, {460.0f, 620.0f}, {x, 76.0f});
        card.gameObject().AddComponent<ui::Image>().color = kCardColor;
        auto& button = card.gameObject().AddComponent<ui::Button>();
        button.pressedScale = 0.96f;
        ui::RectTransform& picture = ui::RectTransform::CreateChild(card.gameObject(), name + "/Picture");
        picture.PlaceAt({0.5f, 1.0f}, {kThumbnailSide, kThumbnailSide}, {0.0f, -20.0f});
        auto& image = picture.gameObject().AddComponent<ui::Image>();
        // The picture lies over the card, so it must not catch the presses meant for the card's
        // button.
        image.raycastTarget = false;
        image.color = kWaitingColor;
        ui::RectTransform& caption = ui::RectTransform::CreateChild(card.gameObject(), name + "/Caption");
        caption.PlaceAt({0.5f, 0.0f}, {440.0f, 150.0f}, {0.0f, 14.0f});
        ui::Text& text = ui::AddLabel(caption.gameObject(), "", 44.0f, true, kCaptionColor);
        text.shadowColor = kCaptionShadow;
        text.shadowOffset = {2.5f, -2.5f};
        ui::RectTransform* rowRef = &row;
        // The shelf is looked up when the card is pressed, not when the row is made, because the
        // list can bind the same row to another shelf in between. A row without an item gives a
        // negative number and the press is ignored.
        button.AddListener([this, rowRef, k] {
            const int shelfIndex = shelves ? shelves->ItemOf(*rowRef) : -1;
            if (shelfIndex >= 0) Open(shelfIndex * kPerShelf + k);
        });
    }
}

// Fills a row for `shelf`, which may have shown another one before, so every card found is either
// hidden or has its picture and caption set again.
void Showroom::BindShelf(ui::RectTransform& row, int shelf) {
    for (int k = 0; k < kPerShelf; ++k) {
        const int index = shelf * kPerShelf + k;
        GameObject* card = ChildNamed(row.gameObject(), kCardName + std::to_string(k));
        if (card == nullptr) continue;
        const bool shown = index < static_cast<int>(pieces_.size());
        card->SetActive(shown);
        if (!shown) continue;
        const Piece& piece = pieces_[static_cast<std::size_t>(index)];
        GameObject* pictureObject = ChildNamed(*card, card->Name() + "/Picture");
        GameObject* captionObject = ChildNamed(*card, card->Name() + "/Caption");
        if (pictureObject) {
            auto* image = pictureObject->GetComponent<ui::Image>();
            if (const std::shared_ptr<RenderTexture> thumbnail = ThumbnailOf(index)) {
                image->sprite = ui::Sprite::Whole(thumbnail);
                image->color = Color(1.0f);
            } else {
                // Clears the sprite a reused row may still hold, so a card never shows another
                // piece's picture while its own is waiting.
                image->sprite = ui::Sprite{};
                image->color = kWaitingColor;
            }
        }
        if (captionObject) {
            captionObject->GetComponent<ui::Text>()->text =
                "Level " + std::to_string(piece.level) + "\n" +
                ScoreText::ForAccuracy(piece.accuracy);
        }
    }
}

// Draws pictures for visible cards that lack one, at most kThumbnailsPerFrame a frame, so opening
// or scrolling the shelves spreads the cost over several frames.
void Showroom::DrawThumbnails() {
    if (!shelves || GraphicsDevice::Current() == nullptr || pieces_.empty()) return;
    // `last` is one past the final visible shelf.
    const auto [first, last] = shelves->VisibleRange();
    int drawn = 0;
    for (int shelf = first; shelf < last && drawn < kThumbnailsPerFrame; ++shelf) {
        for (int k = 0; k < kPerShelf && drawn < kThumbnailsPerFrame; ++k) {
            const int index = shelf * kPerShelf + k;
            if (index >= static_cast<int>(pieces_.size()) || ThumbnailOf(index)) continue;
            const Piece& piece = pieces_[static_cast<std::size_t>(index)];
            auto texture = std::make_shared<RenderTexture>(kThumbnailTexels, kThumbnailTexels, true);
            const OrbitCamera view(FramingFor(piece, kCardFill));
            studio_->Draw(piece, view, *texture, kWaitingColor);
            thumbnails_[piece.id] = texture;
            // Keeps each id in the order list once. With a stale earlier entry left in, eviction
            // would reach it first and drop the picture just drawn.
            std::erase(thumbnailOrder_, piece.id);  // drawn again for a new device
            thumbnailOrder_.push_back(piece.id);
            ++drawn;
        }
    }
    // The least recently drawn pictures go first; the cache holds several screens of cards.
    while (thumbnailOrder_.size() > kThumbnailCache) {
        // The order list and the map lose the id together, so they keep describing the same set of
        // pictures.
        const std::string id = thumbnailOrder_.front();
        thumbnailOrder_.pop_front();
        thumbnails_.erase(id);
    }
    // Binds the visible rows again so that BindShelf picks up the new pictures; skipped when
    // nothing was drawn.
    if (drawn > 0) shelves->Refresh();
}

void Showroom::OnFrame() {
    const float dt = engine().Time().deltaTime;
    if (noticeLeft_ > 0.0f) {
        noticeLeft_ -= dt;
        // Runs once, in the frame where the time crosses zero, since the outer test fails from
        // then on.
        if (noticeLeft_ <= 0.0f && notice) notice->text.clear();
    }
    if (selected_ < 0) {
        DrawThumbnails();
        return;
    }
    const Input& input = engine().GetInput();
    // Gestures are held while the delete question is up, so the piece stays still behind it.
    if (!asking_) {
        gesture_.Update(input.Touches(), input.Scrolls(),
                        Vector2(input.ScreenWidth(), input.ScreenHeight()), dt, orbit_);
    }
    ApplyOrbit();
}

// Uses the same field of view and clip distances as PieceStudio::Draw, so the piece on screen
// matches the exported picture. The planes follow the distance: at 200 they are 10 and 800.
void Showroom::ApplyOrbit() {
    if (camera) {
        camera->transform().SetPosition(orbit_.CameraPosition());
        camera->transform().SetRotation(orbit_.CameraRotation());
        camera->nearClip = 0.05f * orbit_.Distance();
        camera->farClip = 4.0f * orbit_.Distance();
        camera->fieldOfView = PieceStudio::kFieldOfView;
    }
    if (pieceObject) pieceObject->transform().SetRotation(orbit_.PieceRotation());
}

// Ignores an index outside the list. Otherwise it starts from a fresh orbit and gesture, so no
// turn, zoom or motion carries over from the piece opened before.
void Showroom::Open(int index) {
    if (index < 0 || index >= static_cast<int>(pieces_.size())) return;
    selected_ = index;
    asking_ = false;
    const Piece& piece = pieces_[static_cast<std::size_t>(index)];
    orbit_ = OrbitCamera(FramingFor(piece));
    gesture_ = OrbitGesture{};
    // The new gesture object has lost the callback set in OnStart, so it is set again.
    gesture_.overInterface = [this](int finger) {
        return engine().GetInput().IsFingerOverInterface(finger);
    };
    PieceMesh::Fill(*mesh_, piece.profile, meshSettings);
    if (pieceObject) {
        if (auto* renderer = pieceObject->GetComponent<MeshRenderer>()) {
            // A copy, so one piece's paint does not end up on the shared wood material.
            auto material = std::make_shared<Material>(*wood);
            material->SetTexture("_PaintTex", PieceStudio::PaintTexture(piece));
            renderer->sharedMaterial = material;
        }
        pieceObject->SetActive(true);
    }
    if (caption) {
        // Only the first ten characters of the date are shown, the length of a year-month-day
        // date; a shorter one leaves the second line out.
        caption->text = "Level " + std::to_string(piece.level) + "   " + ScoreText::ForAccuracy(piece.accuracy) +
                        (piece.passed ? "   COMPLETE" : "   TRY AGAIN") +
                        (piece.date.size() >= 10 ? "\n" + piece.date.substr(0, 10) : std::string());
    }
    if (shelvesPanel) shelvesPanel->SetActive(false);
    if (confirmPanel) confirmPanel->SetActive(false);
    if (orbitPanel) orbitPanel->SetActive(true);
    // Places the camera at once rather than waiting for the next frame's update.
    ApplyOrbit();
}

// Returns false when the shelves are already showing, so a caller can tell that there was nothing
// to close.
bool Showroom::Back() {
    if (selected_ < 0) return false;
    selected_ = -1;
    asking_ = false;
    if (pieceObject) pieceObject->SetActive(false);
    if (orbitPanel) orbitPanel->SetActive(false);
    if (confirmPanel) confirmPanel->SetActive(false);
    if (shelvesPanel) shelvesPanel->SetActive(true);
    // Checked again here because ConfirmDelete may just have removed the last piece.
    if (emptyNote) emptyNote->SetActive(pieces_.empty());
    return true;
}

// A new notice replaces the current one and restarts its time.
void Showroom::ShowNotice(const std::string& text) {
    noticeText_ = text;
    noticeLeft_ = kNoticeSeconds;
    if (notice) notice->text = text;
}

// Returns the written file, or nothing when no piece is open or the export failed; a failure is
// logged and shown as a notice instead of being thrown.
std::optional<std::filesystem::path> Showroom::ExportPicture() {
    if (selected_ < 0) return std::nullopt;
    const Piece& piece = pieces_[static_cast<std::size_t>(selected_)];
    const std::filesystem::path file = ExportsFolder() / (StemOf(piece) + ".png");
    try {
        std::error_code error;
        // The error is not examined here: without the folder, the rename in WritePicture fails and
        // the catch below reports it.
        std::filesystem::create_directories(file.parent_path(), error);
        WritePicture(*studio_, piece, orbit_, file);
    } catch (const std::exception& e) {
        Log::Error(std::string("showroom: the picture could not be exported: ") + e.what());
        ShowNotice("The picture could not be saved");
        return std::nullopt;
    }
    Exported(file);
    return file;
}

// Works from the profile alone, so unlike the picture it draws nothing, and the current view has
// no effect on it.
std::optional<std::filesystem::path> Showroom::ExportStl() {
    if (selected_ < 0) return std::nullopt;
    const Piece& piece = pieces_[static_cast<std::size_t>(selected_)];
    const std::filesystem::path file = ExportsFolder() / (StemOf(piece) + ".stl");
    try {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        StlFile::Write(RevolvedSolid::Build(piece.profile), file);
    } catch (const std::exception& e) {
        Log::Error(std::string("showroom: the model could not be exported: ") + e.what());
        ShowNotice("The model could not be saved");
        return std::nullopt;
    }
    Exported(file);
    return file;
}

void Showroom::Exported(const std::filesystem::path& file) {
    if (onExported) {
        // Shown before the callback runs, so a notice set by the callback itself is the one that
        // stays.
        ShowNotice("Downloading " + file.filename().string());
        onExported(file);
    } else {
        ShowNotice("Saved " + std::string(kExportsFolderName) + "/" + file.filename().string());
    }
}

void Showroom::AskDelete() {
    if (selected_ < 0) return;
    asking_ = true;
    if (confirmPanel) confirmPanel->SetActive(true);
}

void Showroom::CancelDelete() {
    asking_ = false;
    if (confirmPanel) confirmPanel->SetActive(false);
}

// Deletes only after AskDelete has raised the question, so a stray call does nothing.
void Showroom::ConfirmDelete() {
    if (selected_ < 0 || !asking_) return;
    // A copy, because the id is still needed after the erase below has destroyed the list's own
    // entry.
    const Piece piece = pieces_[static_cast<std::size_t>(selected_)];
    try {
        // The file goes first: if that throws, the list and thumbnails are untouched and the piece
        // stays open. A file that was already gone only returns false, and the entry is dropped
        // all the same.
        store_.Remove(piece.id);
    } catch (const std::exception& e) {
        Log::Error(std::string("showroom: ") + e.what());
        ShowNotice("The piece could not be deleted");
        CancelDelete();
        return;
    }
    // Later pieces move down by one index; their thumbnails still fit because those are kept by
    // id.
    pieces_.erase(pieces_.begin() + selected_);
    thumbnails_.erase(piece.id);
    thumbnailOrder_.remove(piece.id);
    // Must follow the erase, since Back reads the list to decide whether to show the empty note.
    Back();
    if (shelves) shelves->SetItemCount((static_cast<int>(pieces_.size()) + kPerShelf - 1) / kPerShelf);
}

}  // namespace turnery
