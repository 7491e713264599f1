#include "game/LatheStocks.h"

#include <memory>
#include <vector>

#include "game/LatheScene.h"
#include "game/PrimitiveMeshes.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "play/EvaluatingState.h"
#include "play/PlaySystem.h"

namespace turnery {

namespace {

std::shared_ptr<Material> Lit(const Color& color, float shininess, float highlight) {
    auto material = std::make_shared<Material>(Shader::LoadAsset("Lit.glsl"));
    material->SetColor("_Color", color);
    material->SetFloat("_Shininess", shininess);
    material->SetFloat("_Highlight", highlight);
    return material;
}

/// A turn about z that lays a mesh made along y on its side, its +y towards −x: a turned
/// part's profile, listed from its top down, then runs from left to right.
Quaternion OnItsSide() { return glm::angleAxis(glm::radians(90.0f), Vector3(0.0f, 0.0f, 1.0f)); }

void AddPart(Engine& engine, GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh,
             std::shared_ptr<Material> material, const Vector3& place,
             const Quaternion& rotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f)) {
    GameObject& part = engine.CreateObject(name);
    part.transform().SetParent(&parent.transform(), /*keepWorld=*/false);
    part.transform().SetLocalPosition(place);
    part.transform().SetLocalRotation(rotation);
    part.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
    part.AddComponent<MeshRenderer>().sharedMaterial = std::move(material);
}

}  // namespace

LatheStocks& LatheStocks::Build(Engine& engine, GameObject& piece) {
    const std::shared_ptr<Material> iron = Lit(Color(0.2f, 0.3f, 0.29f, 1.0f), 20.0f, 0.25f);
    const std::shared_ptr<Material> steel = Lit(Color(0.62f, 0.64f, 0.68f, 1.0f), 48.0f, 0.6f);
    const float end = 0.5f * LatheScene::kWorkpieceWidth;  // the piece's ends, ±45

    GameObject& root = engine.CreateObject(kName);
    GameObject& head = engine.CreateObject(kHeadstockName);
    head.transform().SetParent(&root.transform(), false);
    AddPart(engine, head, "Headstock/Housing", PrimitiveMeshes::Box({34.0f, 58.0f, 40.0f}), iron,
            {-end - 21.0f, -3.0f, 8.0f});
    // The spindle's nose and its drive plate, turned along x towards the piece.
    AddPart(
        engine, head, "Headstock/Spindle",
        PrimitiveMeshes::Turned(
            {{0.0f, 6.0f}, {11.0f, 6.0f}, {11.0f, 2.5f}, {8.0f, 1.5f}, {8.0f, 0.0f}, {0.0f, 0.0f}},
            24),
        steel, {-end, 0.0f, 0.0f}, OnItsSide());

    GameObject& tail = engine.CreateObject(kTailstockName);
    tail.transform().SetParent(&root.transform(), false);
    AddPart(engine, tail, "Tailstock/Body", PrimitiveMeshes::Box({30.0f, 44.0f, 34.0f}), iron,
            {end + 22.0f, -9.0f, 8.0f});
    // The quill, and the centre whose point bears on the end of the wood.
    AddPart(engine, tail, "Tailstock/Quill",
            PrimitiveMeshes::Turned(
                {{0.0f, 0.0f}, {5.0f, 0.0f}, {5.5f, -0.6f}, {5.5f, -9.0f}, {0.0f, -9.0f}}, 20),
            iron, {end + 4.0f, 0.0f, 0.0f}, OnItsSide());
    AddPart(
        engine, tail, "Tailstock/Centre",
        PrimitiveMeshes::Turned({{0.0f, 0.0f}, {3.6f, -3.2f}, {3.6f, -4.5f}, {0.0f, -4.5f}}, 16),
        steel, {end - 0.5f, 0.0f, 0.0f}, OnItsSide());

    return root.AddConfiguredComponent<LatheStocks>(
        [&](LatheStocks& stocks) { stocks.workpiece = &piece; });
}

void LatheStocks::OnLateFrame() {
    const GameObject* piece = workpiece.Get();
    if (piece == nullptr) return;
    transform().SetPosition(piece->transform().Position());
    transform().SetLocalScale(piece->transform().LocalScale());
    const PlaySystem* play = engine().FindObjectOfType<PlaySystem>();
    const bool evaluating =
        play != nullptr && dynamic_cast<const EvaluatingState*>(play->GetState()) != nullptr;
    // At evaluation the two stocks slide apart, out of the picture, and then hide.
    spread_ = evaluating ? spread_ + kSpreadSpeed * engine().Time().deltaTime : 0.0f;
    const bool gone = spread_ > kSpreadGone;
    for (std::size_t i = 0; i < transform().ChildCount(); ++i) {
        GameObject& part = transform().Child(i).gameObject();
        const float side = part.Name() == kHeadstockName ? -1.0f : 1.0f;
        part.transform().SetLocalPosition({side * spread_, 0.0f, 0.0f});
        if (part.ActiveSelf() == gone) part.SetActive(!gone);
    }
}

}  // namespace turnery
