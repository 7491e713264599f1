#pragma once
// ShowroomScene: the player's finished pieces, scene "Showroom", reached from the home screen.
//
//   engine.RegisterScene(GameScenes::kShowroom, "Showroom", [](Engine& e) { ShowroomScene::Build(e); });
//
// Laid out on the 1080 × 1920 portrait reference screen:
//   - the workshop wall, the heading "Showroom" and a home button (top left) back home;
//   - the shelves (a Showroom's ListView): two pieces a shelf, newest first, each drawn lit
//     and painted on its card with its level and accuracy beneath; a tap opens it alone;
//   - the orbit view, hidden as built: the piece in the middle (one finger turns and tilts
//     it, two pinch, the wheel zooms, a double tap resets, and left alone it turns slowly),
//     its level, accuracy, verdict and date at the top, and four buttons at the bottom:
//     "Export picture" and "Export STL" above, "Delete" (which asks first) and "Back" below;
//   - the question "Delete this piece?" with "Delete" and "Keep", hidden as built.

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "showroom/PieceMesh.h"

namespace turnery {

class Material;
class Showroom;
namespace ui {
class Button;
}

class ShowroomScene {
  public:
    static constexpr const char* kName = "Showroom";
    /// Object names a player (or a test) looks for.
    static constexpr const char* kHomeButtonName = "ShowroomHome";
    static constexpr const char* kExportPictureName = "ExportPicture";
    static constexpr const char* kExportStlName = "ExportStl";
    static constexpr const char* kDeleteName = "DeletePiece";
    static constexpr const char* kBackName = "OrbitBack";
    static constexpr const char* kConfirmDeleteName = "ConfirmDelete";
    static constexpr const char* kKeepName = "KeepPiece";
    static constexpr const char* kShelvesName = "Shelves";

    /// The objects the builder made. Pointers into the engine, valid until destroyed.
    struct Parts {
        Showroom* showroom = nullptr;
        ui::Button* home = nullptr;
        ui::Button* exportPicture = nullptr;
        ui::Button* exportStl = nullptr;
        ui::Button* remove = nullptr;
        ui::Button* back = nullptr;
        ui::Button* confirmDelete = nullptr;
        ui::Button* keep = nullptr;
    };

    /// The lathe's wood, as the showroom draws pieces with it. Throws std::runtime_error naming
    /// the file when its shader is missing or malformed.
    static std::shared_ptr<Material> WoodMaterial();
    /// The paint layout and segments of the lathe's blank.
    static PieceMesh::Settings MeshSettings();

    /// Builds the scene into the engine's active scene. Throws std::runtime_error naming the
    /// file when the wood's shader is missing or malformed.
    static Parts Build(Engine& engine);
};

}  // namespace turnery
