#pragma once
// ChiselTemplates: the chisel object templates and the lathe's flat silhouette.
//
//   ChiselTemplates::RegisterAll(engine);                 // "Chisel/<Name>" per outline asset
//   TurningChisel& chisel = ChiselTemplates::CreateChisel(engine, "Chisel/RoundNose",
//                                                         *workpiece,
//                                                         ChiselTemplates::SpawnPosition());
//   ChiselTemplates::CreateSilhouette(engine, *workpiece);
//   LatheScene::Build(engine, {.addTools = ChiselTemplates::AddLatheTools});   // all of it
//
// Every assets/Chisels/<Name>.json outline becomes the template "Chisel/<Name>". A chisel
// object is a root object carrying, in this order: TurningChisel, TouchDragChisel (the drag
// values of the asset), ChiselShape (points and offset of the asset), a MeshFilter and a
// MeshRenderer showing the blade as a thin steel plate; its child "Chips" carries the
// ParticleEffect the chisel plays while cutting, and below the blade its children "Shank" (the
// steel bar the blade is forged on), "Ferrule" (a brass ring) and "Handle" (a turned wooden
// handle, thick enough to read as something a finger holds) show the rest of the tool.
// TurningChisel is added before TouchDragChisel on purpose: see TurningChisel.h for why the
// cutting update must run before the drag.
//
// An outline asset is the whole tool that cuts: the blade at the top and, below it, a shank
// as wide as the blade's foot that runs straight down past the workpiece's radius. The swept
// area is the outline alone, so without the shank a blade pushed into the wood and pulled
// sideways would hollow out a channel under a standing outer layer; with it every sweep also
// clears the wood below the blade. Only the top kBladeLength of the outline shows as the
// blade, then kShankLength of steel bar as wide as its foot, the ferrule and the handle; the
// rest of the cutting shank is hidden inside them or cuts unseen below. The handle is drawn
// only: it never cuts, so it may be as thick as a finger needs.
//
// A drag picks the chisel up with a touch on it or anywhere below the game's workpiece
// (TouchDragChisel::grabBelowY = kGrabBelowY).
//
// The outline's top (the cutting end) is the chisel's position; the chips leave from there,
// towards the camera and down, as the spinning wood throws them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/LatheScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace turnery {

class Material;
class ParticleEffect;
class TurningChisel;
class TurningController;
class TurningMeshProjectionBuilder;
struct ChiselOutline;

class ChiselTemplates {
  public:
    /// Template names are this prefix followed by the outline asset's file name.
    static constexpr const char* kTemplatePrefix = "Chisel/";
    /// Asset folder of the chisel outlines.
    static constexpr const char* kOutlineFolder = "Chisels";
    /// Name of the child that carries the chips effect.
    static constexpr const char* kChipsName = "Chips";
    /// Names of the children that show the steel bar, the ferrule and the handle.
    static constexpr const char* kShankName = "Shank";
    static constexpr const char* kFerruleName = "Ferrule";
    static constexpr const char* kHandleName = "Handle";
    /// Name of the silhouette object.
    static constexpr const char* kSilhouetteName = "TurningProjection";
    /// Thickness of the chisel's plate along z, scene units.
    static constexpr float kPlateThickness = 0.9f;
    /// Length of the blade shown from the cutting end down, scene units.
    static constexpr float kBladeLength = 7.5f;
    /// Length of the steel bar shown between the blade and the ferrule, scene units.
    static constexpr float kShankLength = 4.5f;
    /// Thickness of the steel bar along z, scene units.
    static constexpr float kShankThickness = 1.4f;
    /// Length and radius of the ferrule, scene units.
    static constexpr float kFerruleLength = 3.2f;
    static constexpr float kFerruleRadius = 3.1f;
    /// Length and largest radius of the handle below the ferrule, scene units.
    static constexpr float kHandleLength = 24.0f;
    static constexpr float kHandleRadius = 4.6f;
    /// From the cutting end down to the handle's end, scene units.
    static constexpr float kToolLength =
        kBladeLength + kShankLength + kFerruleLength + kHandleLength;
    /// A touch whose lathe-plane point lies below this y picks the chisel up: the bottom of the
    /// game's workpiece (radius 30 at the origin), scene units.
    static constexpr float kGrabBelowY = -LatheScene::kWorkpieceHeight;

    /// Where a new chisel waits: below the middle of the game's workpiece (radius 30), its
    /// cutting end 12 units under the wood.
    static Vector3 SpawnPosition() { return {0.0f, -42.0f, 0.0f}; }

    /// Registers a template for every outline asset under assets/Chisels, in file-name order,
    /// and returns their names. An outline that is malformed is logged as an error naming its
    /// file and left out; the others still register.
    static std::vector<std::string> RegisterAll(Engine& engine);

    /// Builds one chisel object (see above) from an outline, at the origin, named `name`.
    /// Throws std::runtime_error naming the file when the chisel shader cannot be read.
    static GameObject& BuildChisel(Engine& engine, const ChiselOutline& outline,
                                   const std::string& name);

    /// Clones a chisel template at `position` and makes `subject` the workpiece it cuts,
    /// before the chisel's first frame. Throws std::out_of_range for an unknown template and
    /// std::logic_error for a template without a TurningChisel.
    static TurningChisel& CreateChisel(Engine& engine, std::string_view templateName,
                                       TurningController& subject, const Vector3& position);

    /// Where and how the silhouette is shown.
    struct SilhouetteSettings {
        /// Offset of the silhouette from the workpiece's position, scene units. The default
        /// puts it as a small picture above the game's workpiece.
        Vector3 offset{0.0f, 46.5f, 0.0f};
        /// Uniform scale of the picture.
        float scale = 0.4f;
        /// Fill colour and opacity: the wood's, flat.
        Color color{0.8f, 0.6f, 0.37f, 1.0f};
    };
    /// A new translucent fill for flat silhouettes in `color`, drawn from both sides after the
    /// opaque scene. Throws std::runtime_error naming the file when the shader cannot be read.
    static std::shared_ptr<Material> SilhouetteMaterial(const Color& color);
    /// Creates the silhouette object of `workpiece`: a TurningMeshProjectionBuilder with its
    /// controller set, a MeshFilter and a MeshRenderer. Throws std::runtime_error naming the
    /// file when the silhouette shader cannot be read.
    static TurningMeshProjectionBuilder& CreateSilhouette(Engine& engine,
                                                          TurningController& workpiece);
    /// CreateSilhouette with its place, scale and colour given.
    static TurningMeshProjectionBuilder& CreateSilhouette(Engine& engine,
                                                          TurningController& workpiece,
                                                          const SilhouetteSettings& settings);

    /// The chisel of the lathe scene: registers the templates, then creates the
    /// first chisel of the chisel table (Tables/Chisels; else the first template) at
    /// SpawnPosition() and the silhouette. Does nothing without a workpiece controller.
    static void AddLatheTools(Engine& engine, const LatheScene::Parts& parts);

    /// A plate of the given thickness (along z, centred on z = 0) with the outline as its two
    /// faces: flat normals, front face towards −z. The outline must be convex.
    static std::shared_ptr<Mesh> BuildPlateMesh(const std::vector<Vector2>& outline,
                                                float thickness);

    /// The part of a convex counter-clockwise outline at most `length` below its highest
    /// point: the blade that shows. Convex and counter-clockwise like the outline; the whole
    /// outline when it is no taller than `length`.
    static std::vector<Vector2> BladeOutline(const std::vector<Vector2>& outline, float length);

    /// The turned handle's profile for PrimitiveMeshes::Turned: (radius, y) from its top (y = 0, at
    /// the ferrule) down to its end (y = −length), bulging to `radius` near the ferrule, waisted,
    /// and rounded at the end.
    static std::vector<Vector2> HandleProfile(float length, float radius);

    /// The steel bar below a blade (from BladeOutline): a counter-clockwise rectangle as wide as
    /// the blade's foot (its whole width when the foot is a point) from the foot down by
    /// `length`. Empty for a blade of fewer than three points.
    static std::vector<Vector2> HandleOutline(const std::vector<Vector2>& blade, float length);

    /// Sets the chips effect's tuning for the game's scale.
    static void TuneChips(ParticleEffect& chips);
};

}  // namespace turnery
