/*
 * Turns chisel outline assets into game objects and puts one on the lathe together with a
 * silhouette of the workpiece. AddLatheTools starts the flow: RegisterAll gives the engine a
 * template for each outline that loads, and CreateChisel instantiates the chosen one, whose
 * callback runs BuildChisel. There the outline is clipped to a blade, the blade's foot sets the
 * shank, and the shank sets the ferrule and handle, so each step needs the one before. The chisel
 * and the silhouette keep plain pointers to the controller, which must outlive them.
 */
#include "game/ChiselTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "carving/ChiselShape.h"
#include "carving/TouchDragChisel.h"
#include "carving/TurningChisel.h"
#include "carving/TurningController.h"
#include "game/PrimitiveMeshes.h"
#include "geometry/TurningMeshProjectionBuilder.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Shader.h"
#include "play/ChiselOutline.h"
#include "play/ChiselTable.h"

namespace turnery {

namespace {

// Makes a new Material on each call, so the steel, wood and brass of one chisel can carry
// different shininess although they name the same shader file.
std::shared_ptr<Material> LoadMaterial(const char* shaderFile, const Color& color) {
    auto material = std::make_shared<Material>(Shader::LoadAsset(shaderFile));
    material->SetColor("_Color", color);
    return material;
}

/// The rotation that turns the +y axis onto `direction` (unit length, not −y).
Quaternion UpTo(const Vector3& direction) {
    const Vector3 up(0.0f, 1.0f, 0.0f);
    const Vector3 axis = glm::cross(up, direction);
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN;
    // the clamp prevents that.
    const float angle = std::acos(std::clamp(glm::dot(up, direction), -1.0f, 1.0f));
    // Along +y the cross product vanishes and has no direction to normalize, so no rotation is
    // returned. −y would end up here as well, which is why the precondition excludes it.
    if (glm::length(axis) < 1e-6f) return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(angle, glm::normalize(axis));
}

}  // namespace

void ChiselTemplates::TuneChips(ParticleEffect& chips) {
    // A thick spray of pale shavings, big enough to read on a phone (a finger's width is about
    // ten units), that clears the wood (radius 30) within half a second and falls back under
    // its own weight.
    chips.emissionRate = 150.0f;
    chips.lifetime = 0.5f;
    chips.startSpeed = 55.0f;
    chips.spreadDegrees = 50.0f;
    chips.gravity = Vector3(0.0f, -160.0f, 0.0f);
    chips.size = 1.3f;
    chips.color = Color(0.93f, 0.78f, 0.55f, 1.0f);
    // At 150 chips a second living half a second, about 75 are alive at once, so the cap leaves
    // room for roughly three times the rate before it cuts the spray.
    chips.maxParticles = 240;
}

std::vector<Vector2> ChiselTemplates::BladeOutline(const std::vector<Vector2>& outline,
                                                   float length) {
    if (outline.empty()) return {};
    float top = outline.front().y;
    for (const Vector2& p : outline) top = std::max(top, p.y);
    // An outline shorter than `length` lies wholly above this line and comes back unchanged.
    const float cut = top - length;
    // One step of polygon clipping against the half-plane y >= cut: keep the corners above the
    // line and put a corner where a side crosses it. A convex outline stays convex.
    std::vector<Vector2> blade;
    // Example: corners (0,0), (4,0), (4,10), (0,10) with length 6 give cut = 4. The first side
    // adds nothing, the second adds (4,4), the third keeps (4,10), and the last keeps (0,10) and
    // adds (0,4). The corners stay in their original running order, which BuildPlateMesh depends
    // on.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i];
        // The modulo closes the polygon: the last corner is paired with the first.
        const Vector2 b = outline[(i + 1) % outline.size()];
        if (a.y >= cut) blade.push_back(a);
        // Both comparisons are strict because a corner exactly on the line was already kept above
        // and would otherwise appear twice. They also guarantee that b.y - a.y is not zero in the
        // division.
        if ((a.y > cut && b.y < cut) || (a.y < cut && b.y > cut)) {
            // The new corner takes `cut` itself as its y, not an interpolated value, so all
            // crossing corners share exactly the same height. HandleOutline finds the foot by
            // exact comparison and relies on this.
            blade.emplace_back(a.x + (b.x - a.x) * (cut - a.y) / (b.y - a.y), cut);
        }
    }
    return blade;
}

// Returns the bar under the blade, as wide as the blade's lowest edge and `length` tall. A blade
// of fewer than three corners gives an empty bar, which BuildChisel handles separately.
std::vector<Vector2> ChiselTemplates::HandleOutline(const std::vector<Vector2>& blade,
                                                    float length) {
    if (blade.size() < 3) return {};
    float foot = blade.front().y;
    for (const Vector2& p : blade) foot = std::min(foot, p.y);
    // The left bounds start at the largest float and the right ones at its negative, so the first
    // corner examined replaces them.
    float footLeft = std::numeric_limits<float>::max();
    float footRight = -footLeft;
    float left = footLeft;
    float right = footRight;
    for (const Vector2& p : blade) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        // foot is the minimum, so this holds just for corners at exactly that height.
        if (p.y <= foot) {
            footLeft = std::min(footLeft, p.x);
            footRight = std::max(footRight, p.x);
        }
    }
    // A blade that ends in a single point has no width at its foot, so the bar takes the full
    // width of the blade. For (0,0), (2,5), (-2,5) the foot spans only x = 0 and the bar runs from
    // -2 to 2.
    if (footRight <= footLeft) {
        footLeft = left;
        footRight = right;
    }
    // Counter-clockwise from the bottom left, as BuildPlateMesh needs. BuildChisel reads corners 0
    // and 1 as the bottom edge to place and size the ferrule, so this order must not change.
    return {
        {footLeft, foot - length}, {footRight, foot - length}, {footRight, foot}, {footLeft, foot}};
}

std::vector<Vector2> ChiselTemplates::HandleProfile(float length, float radius) {
    // Fractions of the length and of the radius, top down: a collar at the ferrule, the
    // swell the fingers close round, a waist, a second swell for the palm, a rounded end.
    static constexpr std::array<std::array<float, 2>, 14> kShape{{{0.0f, 0.0f},
                                                                  {0.72f, 0.0f},
                                                                  {0.74f, 0.03f},
                                                                  {0.86f, 0.06f},
                                                                  {0.98f, 0.16f},
                                                                  {1.0f, 0.28f},
                                                                  {0.9f, 0.5f},
                                                                  {0.88f, 0.62f},
                                                                  {0.96f, 0.8f},
                                                                  {0.94f, 0.9f},
                                                                  {0.84f, 0.96f},
                                                                  {0.64f, 0.99f},
                                                                  {0.36f, 1.0f},
                                                                  {0.0f, 1.0f}}};
    std::vector<Vector2> profile;
    profile.reserve(kShape.size());
    // Negating y hangs the profile down from the origin, so the handle is placed by its top. With
    // length 40 and radius 4 the entry {1.0, 0.28} becomes (4, -11.2). The first and last entries
    // have radius 0, which closes the ends on the axis.
    for (const auto& [r, y] : kShape) profile.emplace_back(r * radius, -y * length);
    return profile;
}

// Extrudes a convex, counter-clockwise outline into a plate centred on z = 0. The fans cover the
// right area only if the outline is convex, and a clockwise one would turn the side normals
// inwards.
std::shared_ptr<Mesh> ChiselTemplates::BuildPlateMesh(const std::vector<Vector2>& outline,
                                                      float thickness) {
    auto mesh = std::make_shared<Mesh>();
    const std::size_t n = outline.size();
    // Too few corners give an empty mesh, not a null pointer, so BuildChisel can attach the result
    // without checking it.
    if (n < 3) return mesh;
    const float front = -0.5f * thickness;
    const float back = 0.5f * thickness;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<std::uint32_t> indices;
    // Faces and sides do not share vertices, because each needs its own normal for the edges to
    // look sharp. Four corners thus give 4 + 4 + 16 = 24 vertices and 12 triangles.
    auto vertex = [&](Vector2 p, float z, Vector3 normal) {
        positions.emplace_back(p.x, p.y, z);
        normals.push_back(normal);
        return static_cast<std::uint32_t>(positions.size() - 1);
    };

    // The two faces as fans. Seen from −z a counter-clockwise outline runs counter-clockwise,
    // so the front fan is wound backwards to show its corners clockwise.
    const auto frontStart = static_cast<std::uint32_t>(positions.size());
    for (const Vector2& p : outline) vertex(p, front, {0.0f, 0.0f, -1.0f});
    const auto backStart = static_cast<std::uint32_t>(positions.size());
    for (const Vector2& p : outline) vertex(p, back, {0.0f, 0.0f, 1.0f});
    // Each face takes n - 2 triangles. For n = 4 the front gets (0,2,1) and (0,3,2), and the back
    // gets (4,5,6) and (4,6,7).
    for (std::uint32_t i = 1; i + 1 < n; ++i) {
        indices.insert(indices.end(), {frontStart, frontStart + i + 1, frontStart + i});
        indices.insert(indices.end(), {backStart, backStart + i, backStart + i + 1});
    }

    // One quad per side, facing outwards (to the right of a counter-clockwise side).
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[(i + 1) % n];
        const Vector2 d = b - a;
        const float length = glm::length(d);
        // A repeated corner makes a side of no length; it would divide by zero in the normal, and
        // leaving it out opens no gap.
        if (length <= 0.0f) continue;
        // A bottom side running towards +x has d = (1, 0), which gives the normal (0, -1),
        // pointing down and out of the plate.
        const Vector3 normal(d.y / length, -d.x / length, 0.0f);
        const std::uint32_t af = vertex(a, front, normal);
        const std::uint32_t bf = vertex(b, front, normal);
        const std::uint32_t bb = vertex(b, back, normal);
        const std::uint32_t ab = vertex(a, back, normal);
        // Both triangles are wound so that the cross product of their edges points along the
        // outward normal, as in the two fans. Reversing one would make it face inwards.
        indices.insert(indices.end(), {af, bf, ab, bf, bb, ab});
    }
    mesh->SetPositions(positions);
    mesh->SetNormals(normals);
    mesh->SetIndices(indices);
    return mesh;
}

GameObject& ChiselTemplates::BuildChisel(Engine& engine, const ChiselOutline& outline,
                                         const std::string& name) {
    // Everything that can fail comes first, so a failure leaves no half-built object behind.
    std::shared_ptr<Material> steel = LoadMaterial("Lit.glsl", Color(0.6f, 0.63f, 0.68f, 1.0f));
    steel->SetFloat("_Shininess", 48.0f);  // polished: a small, bright highlight
    steel->SetFloat("_Highlight", 0.6f);
    std::shared_ptr<Material> handleWood =
        LoadMaterial("Lit.glsl", Color(0.62f, 0.36f, 0.17f, 1.0f));
    handleWood->SetFloat("_Shininess", 14.0f);  // oiled wood: a soft highlight
    handleWood->SetFloat("_Highlight", 0.22f);
    std::shared_ptr<Material> brass = LoadMaterial("Lit.glsl", Color(0.82f, 0.62f, 0.26f, 1.0f));
    brass->SetFloat("_Shininess", 40.0f);
    brass->SetFloat("_Highlight", 0.7f);
    const std::vector<Vector2> blade = BladeOutline(outline.BasePolygon(), kBladeLength);
    std::shared_ptr<Mesh> plate = BuildPlateMesh(blade, kPlateThickness);
    const std::vector<Vector2> bar = HandleOutline(blade, kShankLength);
    std::shared_ptr<Mesh> shank = BuildPlateMesh(bar, kShankThickness);
    // The ferrule and the handle hang centred under the bar (the blade's foot).
    const Vector2 ferrulePlace = bar.empty() ? Vector2(0.0f, -kBladeLength - kShankLength)
                                             : Vector2(0.5f * (bar[0].x + bar[1].x), bar[0].y);
    // The ferrule reaches at least 0.6 past the bar on both sides, so a wide blade does not poke
    // through it. A bar 6 wide needs a radius of 3.6, and the handle below is then at least 4.8.
    const float ferruleRadius = bar.empty()
                                    ? kFerruleRadius
                                    : std::max(kFerruleRadius, 0.5f * (bar[1].x - bar[0].x) + 0.6f);
    // Listed from the top down, like HandleProfile: the points on the axis close both ends, and
    // the 0.3 by 0.4 steps bevel the rims.
    std::shared_ptr<Mesh> ferrule =
        PrimitiveMeshes::Turned({{0.0f, 0.0f},
                                 {ferruleRadius - 0.3f, 0.0f},
                                 {ferruleRadius, -0.4f},
                                 {ferruleRadius, -kFerruleLength + 0.4f},
                                 {ferruleRadius - 0.3f, -kFerruleLength},
                                 {0.0f, -kFerruleLength}},
                                20);
    std::shared_ptr<Mesh> handle = PrimitiveMeshes::Turned(
        HandleProfile(kHandleLength, std::max(kHandleRadius, ferruleRadius + 1.2f)), 20);

    // This reference is used after several more CreateObject calls, so the engine has to keep
    // existing objects where they are.
    GameObject& root = engine.CreateObject(name);
    GameObject& chipsObject = engine.CreateObject(kChipsName);
    chipsObject.transform().SetParent(&root.transform(), /*keepWorld=*/false);
    // Just in front of the cutting end, spraying towards the camera and down.
    chipsObject.transform().SetLocalPosition({0.0f, 0.0f, -0.6f});
    // UpTo needs a unit vector, and these components are only close to one. The spray axis ends up
    // about 27 degrees below the direction towards the camera.
    chipsObject.transform().SetLocalRotation(UpTo(glm::normalize(Vector3(0.0f, -0.45f, -0.89f))));
    auto& chips = chipsObject.AddComponent<ParticleEffect>();
    TuneChips(chips);
    // Hangs one piece under the root so that it moves with the chisel. The blade is not made this
    // way: its mesh sits on the root itself.
    auto part = [&](const char* partName, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> material, Vector2 place) {
        GameObject& object = engine.CreateObject(partName);
        object.transform().SetParent(&root.transform(), /*keepWorld=*/false);
        object.transform().SetLocalPosition({place.x, place.y, 0.0f});
        object.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
        object.AddComponent<MeshRenderer>().sharedMaterial = std::move(material);
    };
    part(kShankName, shank, steel, Vector2(0.0f));
    part(kFerruleName, ferrule, brass, ferrulePlace);
    // Ferrule and handle both run downwards from their own origin, so the handle starts one
    // ferrule length below the ferrule's place.
    part(kHandleName, handle, handleWood, ferrulePlace - Vector2(0.0f, kFerruleLength));

    // The cutting update runs before the drag (creation order): see TurningChisel.h.
    root.AddConfiguredComponent<TurningChisel>(
        [&](TurningChisel& chisel) { chisel.particleSystem = &chips; });
    root.AddConfiguredComponent<TouchDragChisel>([&](TouchDragChisel& drag) {
        drag.dragRadius = outline.dragRadius;
        drag.grabBelowY = kGrabBelowY;
        drag.maxDragSpeedNormal = outline.maxDragSpeedNormal;
        drag.maxDragSpeedContact = outline.maxDragSpeedContact;
    });
    // The shape receives the outline's full points and offset, not the blade clipped for drawing,
    // so a change to kBladeLength leaves them alone.
    root.AddConfiguredComponent<ChiselShape>([&](ChiselShape& shape) {
        shape.points = outline.points;
        shape.offset = outline.offset;
    });
    root.AddComponent<MeshFilter>().sharedMesh = plate;
    root.AddComponent<MeshRenderer>().sharedMaterial = steel;
    return root;
}

std::vector<std::string> ChiselTemplates::RegisterAll(Engine& engine) {
    const std::filesystem::path folder = Assets::Root() / kOutlineFolder;
    std::vector<std::string> stems;
    std::error_code error;
    // If the folder cannot be opened, this constructor sets `error` and the loop body does not
    // run; the result is then an empty list and a logged error.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            // The extension is dropped because the stem serves both as the end of the asset path
            // given to ChiselOutline::Load and as the end of the template name.
            stems.push_back(entry.path().stem().string());
        }
    }
    if (error) {
        Log::Error("chisel outlines: cannot list " + folder.string() + ": " + error.message());
    }
    // Directory order is unspecified. Sorting makes the returned list repeatable, which matters
    // because AddLatheTools may fall back to its first name.
    std::sort(stems.begin(), stems.end());

    std::vector<std::string> names;
    for (const std::string& stem : stems) {
        const std::string assetPath = std::string(kOutlineFolder) + "/" + stem;
        std::optional<ChiselOutline> outline;
        try {
            outline = ChiselOutline::Load(assetPath);
        } catch (const std::exception& e) {
            // One outline that fails to load is logged and skipped, so the other chisels still get
            // their templates.
            Log::Error(std::string("chisel template left out: ") + e.what());
            continue;
        }
        if (!outline) continue;
        std::string name = kTemplatePrefix + stem;
        // The callback can run long after this loop, so it holds its own copies of the outline and
        // the name; references to these locals would dangle.
        engine.RegisterTemplate(name, [outline = *outline, name](Engine& e) -> GameObject& {
            return BuildChisel(e, outline, name);
        });
        // The move has to come last, since the registration above still reads `name`.
        names.push_back(std::move(name));
    }
    return names;
}

// The chisel stores the address of `subject`, so the controller must outlive it.
TurningChisel& ChiselTemplates::CreateChisel(Engine& engine, std::string_view templateName,
                                             TurningController& subject, const Vector3& position) {
    GameObject& object = engine.Instantiate(templateName);
    auto* chisel = object.GetComponent<TurningChisel>();
    if (chisel == nullptr) {
        // The instance already exists at this point, so it is destroyed before the throw to leave
        // no stray object in the scene.
        engine.Destroy(object);
        throw std::logic_error("template \"" + std::string(templateName) +
                               "\" has no TurningChisel");
    }
    object.transform().SetPosition(position);
    // Before the chisel's first frame: its start reads the subject for the drag clamp.
    chisel->subject = &subject;
    return *chisel;
}

std::shared_ptr<Material> ChiselTemplates::SilhouetteMaterial(const Color& color) {
    std::shared_ptr<Material> fill = LoadMaterial("Silhouette.glsl", color);
    fill->blendMode = BlendMode::Alpha;
    fill->cullMode = CullMode::Off;  // the tapering quads at the axis may turn edge-on
    // Writing depth would let this see-through fill hide things drawn later behind it.
    fill->depthWrite = false;
    return fill;
}

TurningMeshProjectionBuilder& ChiselTemplates::CreateSilhouette(Engine& engine,
                                                                TurningController& workpiece) {
    return CreateSilhouette(engine, workpiece, SilhouetteSettings{});
}

TurningMeshProjectionBuilder& ChiselTemplates::CreateSilhouette(
    Engine& engine, TurningController& workpiece, const SilhouetteSettings& settings) {
    // Loaded before the object is created, so a shader that fails to load leaves no empty
    // silhouette object behind.
    std::shared_ptr<Material> fill = SilhouetteMaterial(settings.color);
    GameObject& object = engine.CreateObject(kSilhouetteName);
    // The position is taken once and the object is not parented to the workpiece, so this code
    // does not make it follow later moves.
    object.transform().SetPosition(workpiece.transform().Position() + settings.offset);
    object.transform().SetLocalScale(Vector3(settings.scale));
    object.AddComponent<MeshFilter>();
    object.AddComponent<MeshRenderer>().sharedMaterial = fill;
    return object.AddConfiguredComponent<TurningMeshProjectionBuilder>(
        [&](TurningMeshProjectionBuilder& builder) { builder.controller = &workpiece; });
}

void ChiselTemplates::AddLatheTools(Engine& engine, const LatheScene::Parts& parts) {
    // Without a controller nothing happens at all, and not even the templates are registered.
    if (parts.controller == nullptr) return;
    // Registering again after a scene reload replaces the templates with equal ones.
    const std::vector<std::string> names = RegisterAll(engine);
    std::string first;
    try {
        if (std::optional<ChiselTable> table = ChiselTable::Load("Tables/Chisels");
            table && table->Count() > 0) {
            // The table's first row chooses the starting chisel. A table that is absent, empty or
            // throws on loading leaves `first` empty for the fallback below.
            first = table->GetChiselInfoAtIndex(0).chiselTemplateName;
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("chisel table: ") + e.what());
    }
    // The table may also name a chisel whose outline RegisterAll left out; the first registered
    // name then takes its place.
    if (first.empty() || !engine.HasTemplate(first)) {
        if (names.empty()) {
            Log::Error("no chisel template to put on the lathe");
        } else {
            first = names.front();
        }
    }
    // Tested again because both sources may have come up empty. The silhouette below is created
    // even when there is no chisel.
    if (engine.HasTemplate(first)) {
        CreateChisel(engine, first, *parts.controller, SpawnPosition());
    }
    CreateSilhouette(engine, *parts.controller);
}

}  // namespace turnery
