/*
 * Assembles a jointed figure from primitive meshes as a tree of objects. Build first loads the
 * shader and the animator controller, then creates the root, hangs the parts below it through
 * Part, and attaches the Animator at the end. Pivots without a mesh stand at the neck and
 * shoulders, so turning one carries along everything hung from it.
 */
#include "game/Lumberjack.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "game/PrimitiveMeshes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"

namespace turnery {
namespace {

/// Creates a child of `parent` at `position` showing `mesh` in `material` (none: an empty
/// pivot).
GameObject& Part(Engine& engine, const char* name, GameObject& parent, const Vector3& position,
                 std::shared_ptr<Mesh> mesh = nullptr,
                 std::shared_ptr<Material> material = nullptr) {
    GameObject& object = engine.CreateObject(name);
    // With keepWorld false, the position set next is an offset from the parent: the face at y 4.8
    // under the head pivot at 22 sits 26.8 above the soles.
    object.transform().SetParent(&parent.transform(), /*keepWorld=*/false);
    object.transform().SetLocalPosition(position);
    if (mesh) {
        object.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
        object.AddComponent<MeshRenderer>().sharedMaterial = std::move(material);
    }
    return object;
}

}  // namespace

GameObject& Lumberjack::Build(Engine& engine) {
    // What can fail comes first, so a failure leaves no half-built figure behind.
    std::shared_ptr<Shader> shader = Shader::LoadAsset("Lit.glsl");
    std::shared_ptr<const AnimatorController> controller = AnimatorController::Load(kAnimatorAsset);
    // Load reports a missing asset as null, which becomes an exception here while the scene is
    // still untouched.
    if (!controller) {
        throw std::runtime_error(std::string("Lumberjack: the animator asset ") + kAnimatorAsset +
                                 ".json does not exist");
    }
    // Each call makes a separate material on the one shared shader. Parts given the same material
    // change together: recolouring shirt affects the body and both sleeves.
    auto paint = [&](const Color& color) {
        auto material = std::make_shared<Material>(shader);
        material->SetColor("_Color", color);
        material->SetFloat("_Shininess", 16.0f);  // matte paint: a soft, faint highlight
        material->SetFloat("_Highlight", 0.12f);
        return material;
    };
    const auto shirt = paint({0.78f, 0.2f, 0.16f, 1.0f});
    const auto jeans = paint({0.2f, 0.3f, 0.55f, 1.0f});
    const auto skin = paint({0.96f, 0.76f, 0.6f, 1.0f});
    const auto beard = paint({0.45f, 0.26f, 0.12f, 1.0f});
    const auto cap = paint({0.2f, 0.45f, 0.24f, 1.0f});
    const auto dark = paint({0.1f, 0.08f, 0.07f, 1.0f});
    const auto haft = paint({0.72f, 0.52f, 0.3f, 1.0f});
    const auto steel = paint({0.7f, 0.73f, 0.78f, 1.0f});

    GameObject& root = engine.CreateObject(kName, /*active=*/false);
    root.transform().SetPosition(Position());
    // Animation moves this object and not the root, so the place a scene gives the root is kept.
    GameObject& figure = Part(engine, "Figure", root, {0.0f, 0.0f, 0.0f});

    // Legs and boots, torso with a belt.
    for (float side : {-1.0f, 1.0f}) {
        // Side −1 is the character's own right, at −x. Boxes are centred on their positions: a leg
        // spans y 1 to 10, from inside the boot (0 to 2) up to the bottom of the body at 16 − 6 =
        // 10.
        Part(engine, side < 0 ? "RightLeg" : "LeftLeg", figure, {side * 2.3f, 5.5f, 0.0f},
             PrimitiveMeshes::Box({3.6f, 9.0f, 3.8f}), jeans);
        Part(engine, side < 0 ? "RightBoot" : "LeftBoot", figure, {side * 2.3f, 1.0f, -0.6f},
             PrimitiveMeshes::Box({4.0f, 2.0f, 5.0f}), dark);
    }
    Part(engine, "Body", figure, {0.0f, 16.0f, 0.0f}, PrimitiveMeshes::Box({10.0f, 12.0f, 6.0f}),
         shirt);
    Part(engine, "Belt", figure, {0.0f, 10.8f, 0.0f}, PrimitiveMeshes::Box({10.4f, 1.4f, 6.4f}),
         dark);

    // Head on a neck pivot: face, nose, eyes, beard and a cap with its peak to the front.
    GameObject& head = Part(engine, "Head", figure, {0.0f, 22.0f, 0.0f});
    Part(engine, "Face", head, {0.0f, 4.8f, 0.0f}, PrimitiveMeshes::Sphere(4.6f), skin);
    Part(engine, "Nose", head, {0.0f, 4.6f, -4.5f}, PrimitiveMeshes::Sphere(1.0f, 8, 10), skin);
    for (float side : {-1.0f, 1.0f}) {
        // The eye's centre lies about 4.55 from the face's centre, just inside its radius of 4.6,
        // so roughly half of the ball shows.
        Part(engine, side < 0 ? "RightEye" : "LeftEye", head, {side * 1.7f, 5.8f, -4.1f},
             PrimitiveMeshes::Sphere(0.65f, 6, 8), dark);
    }
    Part(engine, "Beard", head, {0.0f, 2.4f, -2.6f}, PrimitiveMeshes::Box({7.0f, 3.6f, 3.4f}),
         beard);
    Part(engine, "Cap", head, {0.0f, 8.4f, 0.0f}, PrimitiveMeshes::Cylinder(4.8f, 2.8f), cap);
    Part(engine, "Peak", head, {0.0f, 7.3f, -4.6f}, PrimitiveMeshes::Box({7.0f, 0.7f, 3.6f}), cap);

    // Arms on shoulder pivots, hanging along −y: sleeve and hand. The right hand holds an axe.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& arm =
            Part(engine, side < 0 ? "RightArm" : "LeftArm", figure, {side * 6.4f, 21.0f, 0.0f});
        Part(engine, "Sleeve", arm, {0.0f, -4.8f, 0.0f}, PrimitiveMeshes::Cylinder(1.7f, 10.0f),
             shirt);
        GameObject& hand = Part(engine, "Hand", arm, {0.0f, -10.4f, 0.0f},
                                PrimitiveMeshes::Sphere(1.9f, 8, 10), skin);
        if (side < 0) {
            // Hung from the hand, the axe follows the arm's swing. The blade reaches from the
            // haft's axis at x 0 out to −4, away from the legs.
            GameObject& axe = Part(engine, "Axe", hand, {0.0f, 0.0f, -1.0f});
            Part(engine, "Haft", axe, {0.0f, -4.0f, 0.0f},
                 PrimitiveMeshes::Cylinder(0.6f, 14.0f, 10), haft);
            Part(engine, "Blade", axe, {-2.0f, -9.5f, 0.0f},
                 PrimitiveMeshes::Box({4.0f, 3.2f, 0.8f}), steel);
        }
    }

    root.AddComponent<Animator>().SetController(std::move(controller));
    return root;
}

}  // namespace turnery
