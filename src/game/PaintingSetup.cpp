#include "game/PaintingSetup.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "carving/TurningChisel.h"
#include "painting/BrushTexture.h"
#include "painting/PaintMaterials.h"
#include "painting/Painter.h"
#include "painting/PaintingController.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/TouchUtility.h"
#include "platform/render/Shader.h"
#include "play/ColorTable.h"

namespace turnery {

namespace {

const Color kFrameCarving(0.28f, 0.29f, 0.33f, 1.0f);
const Color kFramePainting(0.95f, 0.95f, 0.92f, 1.0f);
// Distances of the squares' pictures in front of the camera, scene units; the fills nearer
// than the frame so they draw over it.
constexpr float kFrameDistance = 5.0f;
constexpr float kFillDistance = 4.9f;

std::vector<Color> BrushColors() {
    std::vector<Color> colors;
    if (const std::optional<ColorTable> table = ColorTable::Load("Tables/Colors")) {
        for (const ColorInfo& entry : table->Entries()) colors.push_back(entry.color);
    }
    if (colors.empty()) colors.push_back(Color(0.72f, 0.11f, 0.14f, 1.0f));
    return colors;
}

/// A flat square drawn over the scene in one colour; its material is its own, so the colour is
/// set on it directly.
MeshRenderer& MakeQuad(Engine& engine, const std::string& name,
                       const std::shared_ptr<Shader>& shader) {
    GameObject& object = engine.CreateObject(name);
    auto mesh = std::make_shared<Mesh>();
    object.AddComponent<MeshFilter>().sharedMesh = mesh;
    auto material = std::make_shared<Material>(shader);
    material->blendMode = BlendMode::Alpha;  // drawn after the opaque scene
    material->depthTest = false;
    material->depthWrite = false;
    material->cullMode = CullMode::Off;
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.sharedMaterial = material;
    return renderer;
}

void SetQuadColor(MeshRenderer* quad, const Color& color, bool visible) {
    if (!quad) return;
    quad->visible = visible;
    quad->sharedMaterial->SetColor("_Color", color);
}

ScreenRect Inset(const ScreenRect& rect, float by) {
    return {rect.min + Vector2(by), rect.size - Vector2(2.0f * by)};
}

/// The squares' gap to the screen's edges and to each other, pixels.
float Margin(const Input& input) {
    return std::round(0.05f * float(std::min(input.ScreenWidth(), input.ScreenHeight())));
}

}  // namespace

ScreenRect PaintingSetup::ModeSwitch::ToggleRect() const {
    const Input& input = engine().GetInput();
    const float side =
        std::round(0.15f * float(std::min(input.ScreenWidth(), input.ScreenHeight())));
    const float margin = Margin(input);
    return {{float(input.ScreenWidth()) - margin - side, margin}, {side, side}};
}

ScreenRect PaintingSetup::ModeSwitch::ColorRect() const {
    ScreenRect rect = ToggleRect();
    rect.min.x -= rect.size.x + Margin(engine().GetInput());
    return rect;
}

void PaintingSetup::ModeSwitch::OnCreate() {
    if (!spinner || !painter || !events) {
        throw std::logic_error("ModeSwitch on '" + gameObject().Name() +
                               "' needs the workpiece's spinner, the painter and an event system");
    }
    if (colors.empty()) colors.push_back(painter->color);
    painter->color = colors[0];

    // The squares are pressed by the finger the game reads, so they honour the touch switch
    // like the painting does; the event system itself still sees every touch.
    toggleId_ = events->Register(ToggleRect(), {.onPress = [this](const PointerEvent&) {
                                     if (TouchUtility::Enabled()) SetPainting(!painting_);
                                 }});
    colorId_ = events->Register(ScreenRect{}, {.onPress = [this](const PointerEvent&) {
                                    if (TouchUtility::Enabled() && painting_) NextColor();
                                }});

    const auto shader = Shader::LoadAsset("Silhouette.glsl");
    toggleFrame_ = &MakeQuad(engine(), gameObject().Name() + "/Toggle", shader);
    toggleFill_ = &MakeQuad(engine(), gameObject().Name() + "/ToggleColour", shader);
    colorFill_ = &MakeQuad(engine(), gameObject().Name() + "/NextColour", shader);
    ApplyMode();
}

void PaintingSetup::ModeSwitch::OnDestroy() {
    if (events) {
        events->Unregister(toggleId_);
        events->Unregister(colorId_);
    }
}

void PaintingSetup::ModeSwitch::SetPainting(bool painting) {
    if (painting == painting_) return;
    painting_ = painting;
    if (painting_) {
        chisels_.clear();
        for (TurningChisel* chisel : engine().FindObjectsOfType<TurningChisel>()) {
            chisels_.push_back(&chisel->gameObject());
        }
    }
    fingerBlocked_ = true;  // the finger that pressed the toggle does not paint
    ApplyMode();
}

void PaintingSetup::ModeSwitch::ApplyMode() {
    if (spinner) {
        spinner->degreesPerSecond = painting_ ? paintingDegreesPerSecond : carvingDegreesPerSecond;
    }
    for (const ObjectRef& chisel : chisels_) {
        if (chisel) chisel->SetActive(!painting_);
    }
    if (!painting_) chisels_.clear();
    if (events) events->SetRect(colorId_, painting_ ? ColorRect() : ScreenRect{});
}

void PaintingSetup::ModeSwitch::NextColor() {
    colorIndex_ = (colorIndex_ + 1) % int(colors.size());
    if (painter) painter->color = colors[colorIndex_];
}

void PaintingSetup::ModeSwitch::OnFrame() {
    if (!TouchUtility::Enabled()) return;
    if (TouchUtility::TouchCount(engine()) == 0) {
        fingerBlocked_ = false;
        return;
    }
    const Touch touch = TouchUtility::GetTouch(engine(), 0);
    if (touch.phase == TouchPhase::Began) {
        fingerBlocked_ = TouchUtility::TouchedUI(engine(), touch.fingerId);
    }
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        fingerBlocked_ = false;
        return;
    }
    if (!painting_ || fingerBlocked_ || TouchUtility::TouchedUI(engine(), touch.fingerId)) return;
    if (painter) painter->Paint();
}

void PaintingSetup::ModeSwitch::PlaceQuad(MeshRenderer& quad, const ScreenRect& rect,
                                          float distance) {
    Camera* camera = Camera::Main(engine());
    if (!camera) return;
    const Vector3 centre =
        camera->ScreenToWorldPoint(Vector3(rect.min + rect.size * 0.5f, distance));
    quad.transform().SetPosition(centre);
    const Vector2 corners[] = {rect.min,
                               {rect.min.x, rect.min.y + rect.size.y},
                               rect.min + rect.size,
                               {rect.min.x + rect.size.x, rect.min.y}};
    Vector3 positions[4];
    for (int i = 0; i < 4; ++i) {
        positions[i] = camera->ScreenToWorldPoint(Vector3(corners[i], distance)) - centre;
    }
    const std::uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    Mesh& mesh = *quad.gameObject().GetComponent<MeshFilter>()->sharedMesh;
    mesh.Clear();
    mesh.SetPositions(positions);
    mesh.SetIndices(indices);
}

void PaintingSetup::ModeSwitch::OnLateFrame() {
    const Input& input = engine().GetInput();
    if (input.ScreenWidth() != placedWidth_ || input.ScreenHeight() != placedHeight_) {
        placedWidth_ = input.ScreenWidth();
        placedHeight_ = input.ScreenHeight();
        const ScreenRect toggle = ToggleRect();
        const float inset = std::round(toggle.size.x * 0.16f);
        if (events) {
            events->SetRect(toggleId_, toggle);
            events->SetRect(colorId_, painting_ ? ColorRect() : ScreenRect{});
        }
        if (toggleFrame_) PlaceQuad(*toggleFrame_, toggle, kFrameDistance);
        if (toggleFill_) PlaceQuad(*toggleFill_, Inset(toggle, inset), kFillDistance);
        if (colorFill_) PlaceQuad(*colorFill_, Inset(ColorRect(), inset * 0.5f), kFillDistance);
    }
    const Color brush = painter ? painter->color : Color(1.0f);
    SetQuadColor(toggleFrame_.Get(), painting_ ? kFramePainting : kFrameCarving, true);
    SetQuadColor(toggleFill_.Get(), Color(Vector3(brush), 1.0f), true);
    const Color next = colors[(colorIndex_ + 1) % int(colors.size())];
    SetQuadColor(colorFill_.Get(), Color(Vector3(next), 1.0f), painting_);
}

Painter& PaintingSetup::AddPaint(Engine& engine, const LatheScene::Parts& parts) {
    if (!parts.workpiece) throw std::logic_error("Painting needs the lathe's workpiece");
    auto& controller = parts.workpiece->AddConfiguredComponent<PaintingController>(
        [](PaintingController& c) { c.textureSize = kTextureSize; });
    GameObject& painterObject = engine.CreateObject(kPainterName);
    return painterObject.AddConfiguredComponent<Painter>([&](Painter& p) {
        p.uvSpaceMaterial = PaintMaterials::Stroke();
        p.occlusionMaterial = PaintMaterials::Depth();
        p.brushTexture = BrushTexture::SoftRound(64, 0.55f);
        p.subject = &controller;
    });
}

PaintingSetup::ModeSwitch& PaintingSetup::AddTo(Engine& engine, const LatheScene::Parts& parts,
                                                const Settings& settings) {
    if (!parts.workpiece || !parts.camera) {
        throw std::logic_error("Painting needs the lathe's workpiece and camera");
    }
    Painter& painter = AddPaint(engine, parts);

    EventSystem* events = engine.FindObjectOfType<EventSystem>();
    if (!events) events = &engine.CreateObject("EventSystem").AddComponent<EventSystem>();

    ModeSwitch& modeSwitch =
        engine.CreateObject(kSwitchName).AddConfiguredComponent<ModeSwitch>([&](ModeSwitch& m) {
            m.spinner = parts.workpiece->GetComponent<LatheScene::Spinner>();
            m.painter = &painter;
            m.events = events;
            m.colors = BrushColors();
        });
    if (settings.startPainting) modeSwitch.SetPainting(true);
    return modeSwitch;
}

}  // namespace turnery
