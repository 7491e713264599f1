#include "game/LatheScene.h"

#include <memory>
#include <stdexcept>

#include "carving/TurningController.h"
#include "game/DetachedPieceTemplate.h"
#include "geometry/TurningMeshBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace turnery {

void LatheScene::Spinner::OnFrame() {
    transform().Rotate({degreesPerSecond * engine().Time().deltaTime, 0.0f, 0.0f});
}

void LatheScene::CutCounter::OnCreate() {
    auto* controller = gameObject().GetComponent<TurningController>();
    if (!controller) throw std::runtime_error("CutCounter needs a TurningController");
    controller->AddPostShapeChangeAction([this] {
        if (started_) ++cuts_;
    });
}

LatheScene::Parts LatheScene::Build(Engine& engine, const Settings& settings) {
    Parts parts;
    // The pieces the workpiece cuts off are clones of this template.
    DetachedPieceTemplate::Register(engine);

    // Camera: straight along +z, lowered so the piece sits in the upper half of a portrait
    // screen with its whole length in view.
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0.0f, -27.0f, -336.0f});
    parts.camera = &cameraObject.AddComponent<Camera>();
    parts.camera->fieldOfView = 36.0f;
    parts.camera->nearClip = 3.0f;
    parts.camera->farClip = 1200.0f;
    parts.camera->backgroundColor = Color(0.13f, 0.14f, 0.17f, 1.0f);

    // Light from above, to the left of and in front of the piece.
    GameObject& lightObject = engine.CreateObject("Directional Light");
    lightObject.transform().SetLocalEulerAngles({38.0f, 28.0f, 0.0f});
    parts.light = &lightObject.AddComponent<Light>();
    parts.light->color = Color(1.0f, 0.96f, 0.9f, 1.0f);
    parts.light->intensity = 0.95f;
    parts.light->ambientColor = Color(0.34f, 0.34f, 0.38f, 1.0f);

    auto wood =
        std::make_shared<Material>(Shader::LoadAsset("Workpiece.glsl"));
    wood->SetColor("_LightWood", Color(0.86f, 0.66f, 0.43f, 1.0f));
    wood->SetColor("_DarkWood", Color(0.6f, 0.4f, 0.22f, 1.0f));
    wood->SetFloat("_RingsPerUnit", 0.183f);
    // Unpainted: transparent white, so the wood shows everywhere.
    wood->SetTexture("_PaintTex", Texture::FromPixels(1, 1, {255, 255, 255, 0}, "blank paint"));

    GameObject& workpiece = engine.CreateObject(kWorkpieceName);
    workpiece.transform().SetPosition({0.0f, 0.0f, 0.0f});
    parts.workpiece = &workpiece;
    parts.controller = &workpiece.AddConfiguredComponent<TurningController>([](auto& c) {
        c.width = kWorkpieceWidth;
        c.height = kWorkpieceHeight;
        c.circumferenceSegmentCount = kCircumferenceSegments;
    });
    workpiece.AddComponent<MeshFilter>();
    workpiece.AddComponent<MeshRenderer>().sharedMaterial = wood;
    workpiece.AddComponent<TurningMeshBuilder>();
    workpiece.AddComponent<CutCounter>();
    if (settings.spin) workpiece.AddComponent<Spinner>().degreesPerSecond = kSpinDegreesPerSecond;

    // The chisel (TurningChisel, TouchDragChisel, chip particles) and the flat silhouette
    // (TurningMeshProjectionBuilder) come from ChiselTemplates through this hook.
    if (settings.addTools) settings.addTools(engine, parts);
    return parts;
}

LatheScene::Parts LatheScene::Build(Engine& engine) { return Build(engine, Settings{}); }

LatheScene::Readings LatheScene::Read(const Engine& engine) {
    Readings readings;
    const GameObject* workpiece = engine.FindObject(kWorkpieceName);
    if (!workpiece) return readings;
    if (const auto* counter = workpiece->GetComponent<CutCounter>()) {
        readings.cuts = counter->Cuts();
    }
    if (const auto* controller = workpiece->GetComponent<TurningController>()) {
        readings.vertices = controller->polygon ? static_cast<int>(controller->polygon->size()) : 0;
    }
    return readings;
}

}  // namespace turnery
