#pragma once
// Showroom: the scene of the player's finished pieces: shelves of them, newest first, and one
// piece alone in an orbit view, with its exports.
//
//   auto& room = canvas.AddConfiguredComponent<Showroom>([&](Showroom& s) {
//       s.wood = woodMaterial; s.shelves = &list; s.shelvesPanel = ...; s.orbitPanel = ...;
//   });
//   room.Open(0);              // a tap on a piece: the orbit view of the newest piece
//   room.ExportPicture();      // exports/piece-000007.png, 1080 × 1080
//   room.ExportStl();          // exports/piece-000007.stl
//   room.AskDelete(); room.ConfirmDelete();
//   room.Back();               // the shelves again (false when they were shown already)
//
// The shelves are a ListView (only the shelves in view exist): kPerShelf pieces a shelf, each
// a card with the piece drawn lit and painted (a picture drawn by a PieceStudio when its shelf
// comes into view, at most kThumbnailsPerFrame a frame, the last kThumbnailCache kept) and its
// level and accuracy beneath. The orbit view shows the piece as a scene object seen by the
// main camera, which an OrbitGesture turns, tilts and zooms. A short notice names each
// exported file for kNoticeSeconds. `onExported`, when set, hears of every file written (the
// browser hands it to the page as a download).

#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Mesh.h"
#include "showroom/OrbitCamera.h"
#include "showroom/OrbitGesture.h"
#include "showroom/Piece.h"
#include "showroom/PieceMesh.h"
#include "showroom/PieceStore.h"
#include "showroom/PieceStudio.h"

namespace turnery {

class Camera;
class Material;
class RenderTexture;
namespace ui {
class ListView;
class RectTransform;
class Text;
}  // namespace ui

class Showroom : public Component {
  public:
    /// Pieces a shelf holds.
    static constexpr int kPerShelf = 2;
    /// Height of a shelf, reference pixels.
    static constexpr float kShelfHeight = 720.0f;
    /// Side of a card's picture, in texels and reference pixels.
    static constexpr int kThumbnailTexels = 320;
    static constexpr float kThumbnailSide = 420.0f;
    static constexpr int kThumbnailsPerFrame = 3;
    static constexpr std::size_t kThumbnailCache = 48;
    /// Side of an exported picture, pixels.
    static constexpr int kPictureSize = 1080;
    static constexpr float kNoticeSeconds = 3.0f;
    /// Folder of the exports in the data folder.
    static constexpr const char* kExportsFolderName = "exports";
    /// Names of the card parts in a shelf row ("Card0", "Card0/Picture", "Card0/Caption").
    static constexpr const char* kCardName = "Card";

    // Authored.
    /// The lathe's wood; pieces are drawn with a copy carrying their paint.
    std::shared_ptr<const Material> wood;
    /// The paint layout of the lathe's blank and the segments around.
    PieceMesh::Settings meshSettings;
    /// Where the pieces are kept and the exports go; empty: the data folder's.
    std::filesystem::path piecesFolder;
    std::filesystem::path exportsFolder;
    /// The shelves' list, the panel it is on, the orbit view's panel and the delete question.
    ui::ListView* shelves = nullptr;
    GameObject* shelvesPanel = nullptr;
    GameObject* orbitPanel = nullptr;
    GameObject* confirmPanel = nullptr;
    /// Shown on the shelves when there are no pieces.
    GameObject* emptyNote = nullptr;
    /// The piece's object in the orbit view: a MeshFilter and a MeshRenderer, inactive.
    GameObject* pieceObject = nullptr;
    /// The camera the orbit view moves.
    Camera* camera = nullptr;
    /// The orbit view's caption (level, accuracy, verdict, date) and the export notice.
    ui::Text* caption = nullptr;
    ui::Text* notice = nullptr;

    /// Hears of every exported file; may be empty. The browser hands the file to the page as
    /// a download (and the notice then says "Downloading ..." instead of naming the folder).
    static inline std::function<void(const std::filesystem::path&)> onExported;
    /// Where exports go when `exportsFolder` is empty; empty: the data folder's "exports". The
    /// browser points it at a folder that is not copied to its storage.
    static inline std::filesystem::path defaultExportsFolder;

    /// The pieces shown, newest first.
    const std::vector<Piece>& Pieces() const { return pieces_; }
    /// The piece in the orbit view, or -1 on the shelves.
    int Selected() const { return selected_; }
    bool AskingToDelete() const { return asking_; }
    OrbitCamera& Orbit() { return orbit_; }
    const OrbitGesture& Gesture() const { return gesture_; }
    /// The card picture of piece `index` once drawn, or none.
    std::shared_ptr<RenderTexture> ThumbnailOf(int index) const;
    /// The notice's text, empty when none shows.
    std::string Notice() const;

    /// Shows piece `index` alone; out of range does nothing.
    void Open(int index);
    /// From the orbit view (or the delete question) back to the shelves; false when the
    /// shelves were shown already (the scene's back button then leaves the showroom).
    bool Back();
    /// Writes the picture or the model of the piece in the orbit view into the exports folder
    /// and names it in the notice; none when no piece is open or the file cannot be written
    /// (the notice then says so).
    std::optional<std::filesystem::path> ExportPicture();
    std::optional<std::filesystem::path> ExportStl();
    /// Asks whether to delete the piece in the orbit view; ConfirmDelete removes its file and
    /// goes back to the shelves, CancelDelete keeps it.
    void AskDelete();
    void ConfirmDelete();
    void CancelDelete();

    /// Writes the picture and the model of `piece` into `folder` as <stem>.png and <stem>.stl,
    /// <stem> its id without ".json" ("piece" when it has none); returns both paths. Needs a
    /// current graphics device for the picture. Throws std::runtime_error naming a file that
    /// cannot be written.
    static std::pair<std::filesystem::path, std::filesystem::path> WriteExports(
        const Piece& piece, const std::shared_ptr<const Material>& wood,
        const PieceMesh::Settings& mesh, const OrbitCamera& view, const std::filesystem::path& folder);
    /// The orbit settings that frame `piece` to fill `fill` of the view's height.
    static OrbitCamera::Settings FramingFor(const Piece& piece, float fill = kOrbitFill);
    /// How much of the view's height a piece fills: in the orbit view (room for the caption
    /// and the buttons), on a card, and in an exported picture.
    static constexpr float kOrbitFill = 0.5f;
    static constexpr float kCardFill = 0.85f;
    static constexpr float kPictureFill = 0.7f;

  protected:
    void OnStart() override;
    void OnFrame() override;

  private:
    void MakeShelf(ui::RectTransform& row);
    void BindShelf(ui::RectTransform& row, int shelf);
    void DrawThumbnails();
    void ShowNotice(const std::string& text);
    void Exported(const std::filesystem::path& file);
    static void WritePicture(PieceStudio& studio, const Piece& piece, const OrbitCamera& view,
                             const std::filesystem::path& file);
    void ApplyOrbit();
    std::filesystem::path ExportsFolder() const;

    PieceStore store_{std::filesystem::path()};
    std::vector<Piece> pieces_;
    int selected_ = -1;
    bool asking_ = false;
    OrbitCamera orbit_;
    OrbitGesture gesture_;
    std::unique_ptr<PieceStudio> studio_;
    std::shared_ptr<Mesh> mesh_;
    std::map<std::string, std::shared_ptr<RenderTexture>> thumbnails_;
    std::list<std::string> thumbnailOrder_;  // least recently drawn first
    std::string noticeText_;
    float noticeLeft_ = 0.0f;
};

}  // namespace turnery
