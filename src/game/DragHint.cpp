/*
 * Draws a pointing hand and a press ring in code, puts them on the canvas as images, and moves
 * them to act out a chisel drag. Build registers the pictures and links the images to the
 * component. On each late frame OnLateFrame either hides the hint or advances a looping clock,
 * asks PoseAt for the fingertip on the lathe plane and projects that point to canvas units. Hide
 * resets the clock, so a new showing starts from the beginning.
 */
#include "game/DragHint.h"

#include <algorithm>
#include <cmath>

#include "carving/TouchDragChisel.h"
#include "carving/TurningChisel.h"
#include "game/ChiselTemplates.h"
#include "game/LatheScene.h"
#include "game/PictureCanvas.h"
#include "interface/ToolIcon.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextureRegistry.h"
#include "play/PlaySystem.h"
#include "play/TurningState.h"
#include "progress/LevelManager.h"

namespace turnery {

namespace {

/// Hand and ring sizes on the reference canvas, pixels.
constexpr Vector2 kHandSize{150.0f, 187.5f};
constexpr Vector2 kRingSize{120.0f, 120.0f};

// Eases from 0 at edge0 to 1 at edge1, level at both ends, and holds those values outside; the
// edges must differ. With edges 0.14 and 0.4, x = 0.27 gives 0.5.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

ui::Image& HintImage(Engine& engine, GameObject& parent, const char* name, const char* picture,
                     Vector2 size, Vector2 pivot) {
    GameObject& object = engine.CreateObject(name);
    object.transform().SetParent(&parent.transform(), false);
    auto& rect = object.AddComponent<ui::RectTransform>();
    // Both anchors sit at the parent's lower-left corner, so the anchoredPosition that OnLateFrame
    // writes is a plain offset from there.
    rect.anchorMin = rect.anchorMax = Vector2(0.0f);
    rect.pivot = pivot;
    rect.sizeDelta = size;
    auto& image = object.AddComponent<ui::Image>();
    image.sprite = WholePicture(engine, picture);
    image.raycastTarget = false;  // a hint never takes a touch
    image.color = Color(1.0f, 1.0f, 1.0f, 0.0f);
    return image;
}

}  // namespace

std::shared_ptr<Texture> DragHint::MakeHandPicture() {
    // Distance to the hand's edge, negative inside; the minimum over the parts joins them into one
    // shape. The index finger ends at y = 140 plus its radius 13, so 153, next to HandTip's 154:
    // move one and the other must follow.
    auto hand = [](Vector2 p) {
        float d = PictureCanvas::Segment(p, {52.0f, 140.0f}, {52.0f, 92.0f}, 13.0f);  // index
        d = std::min(d, PictureCanvas::RoundedBox(p, {70.0f, 62.0f}, {32.0f, 32.0f}, 18.0f));
        d = std::min(d, PictureCanvas::Circle(p, {73.0f, 90.0f}, 11.5f));  // folded fingers
        d = std::min(d, PictureCanvas::Circle(p, {90.0f, 86.0f}, 11.0f));
        d = std::min(d, PictureCanvas::Circle(p, {103.0f, 78.0f}, 9.5f));
        d = std::min(d, PictureCanvas::Segment(p, {44.0f, 64.0f}, {25.0f, 86.0f}, 10.5f));  // thumb
        d = std::min(d, PictureCanvas::RoundedBox(p, {72.0f, 20.0f}, {27.0f, 18.0f}, 6.0f));
        return d;
    };
    PictureCanvas canvas(128, 160);
    // Subtracting 5 grows the shape by 5 texels, and the pale hand painted over it next leaves
    // just that margin as a dark rim.
    canvas.Fill([&](Vector2 p) { return hand(p) - 5.0f; }, Color(0.12f, 0.08f, 0.05f, 0.9f), 1.5f);
    canvas.Fill(hand, Color(0.99f, 0.97f, 0.93f, 1.0f));
    // The cuff, and the crease of the folded fingers, in a soft grey.
    canvas.Fill(
        [](Vector2 p) {
            return PictureCanvas::RoundedBox(p, {72.0f, 14.0f}, {27.0f, 12.0f}, 5.0f);
        },
        Color(0.55f, 0.72f, 0.9f, 1.0f));
    canvas.Fill(
        [](Vector2 p) {
            return PictureCanvas::Segment(p, {66.0f, 80.0f}, {100.0f, 70.0f}, 1.2f);
        },
        Color(0.6f, 0.55f, 0.5f, 0.8f));
    return canvas.ToTexture(kHandId);
}

std::shared_ptr<Texture> DragHint::MakeRingPicture() {
    PictureCanvas canvas(96, 96);
    canvas.Fill(
        [](Vector2 p) {
            // The absolute value turns the circle's edge into a band 5 texels to either side,
            // radius 33 to 43, which fits the picture's half width of 48.
            return std::abs(PictureCanvas::Circle(p, {48.0f, 48.0f}, 38.0f)) - 5.0f;
        },
        Color(1.0f, 1.0f, 1.0f, 1.0f), 3.0f);
    return canvas.ToTexture(kRingId);
}

DragHint& DragHint::Build(Engine& engine, GameObject& canvas) {
    ui::TextureRegistry& pictures = ui::TextureRegistry::Of(engine);
    pictures.Register(kHandId, MakeHandPicture());
    pictures.Register(kRingId, MakeRingPicture());
    GameObject& hint = engine.CreateObject(kHintName);
    hint.transform().SetParent(&canvas.transform(), false);
    hint.AddComponent<ui::RectTransform>().Stretch();
    ui::Image& ring = HintImage(engine, hint, kRingName, kRingId, kRingSize, Vector2(0.5f));
    ui::Image& hand = HintImage(engine, hint, kHandName, kHandId, kHandSize, HandTip());
    return hint.AddConfiguredComponent<DragHint>([&](DragHint& h) {
        h.hand = &hand;
        h.ring = &ring;
    });
}

DragHint::Pose DragHint::PoseAt(float t, Vector2 chisel) const {
    const float u = std::clamp(t / std::max(loopSeconds, 0.1f), 0.0f, 1.0f);
    // The finger takes the handle a little below the ferrule.
    const Vector2 grip =
        chisel - Vector2(0.0f, ChiselTemplates::kBladeLength + ChiselTemplates::kShankLength +
                                   ChiselTemplates::kFerruleLength + 7.0f);
    const Vector2 comeFrom = grip + Vector2(16.0f, -12.0f);
    const Vector2 intoWood = grip + Vector2(0.0f, 20.0f);
    const Vector2 along = intoWood + Vector2(-24.0f, 0.0f);
    Pose pose;
    // Each leg finishes before the next starts, so the sum passes through grip, intoWood and along
    // in turn. With the chisel at (0, -42) the grip is (0, -64.2), and the tip runs from (16,
    // -76.2) through it to (0, -44.2) and then (-24, -44.2).
    pose.tip = comeFrom + (grip - comeFrom) * Smooth(0.0f, 0.14f, u);
    pose.tip += (intoWood - grip) * Smooth(0.24f, 0.52f, u);
    pose.tip += (along - intoWood) * Smooth(0.56f, 0.84f, u);
    // The press is complete at 0.22, before the push starts at 0.24, and lifts from 0.86, after
    // the sweep ends at 0.84, so the finger stays down for the whole drag.
    pose.press = Smooth(0.14f, 0.22f, u) * (1.0f - Smooth(0.86f, 0.92f, u));
    pose.alpha = Smooth(0.0f, 0.1f, u) * (1.0f - Smooth(0.9f, 1.0f, u));
    return pose;
}

void DragHint::Hide() {
    showing_ = false;
    time_ = 0.0f;
    if (ui::Image* h = hand.Get()) h->color.a = 0.0f;
    if (ui::Image* r = ring.Get()) r->color.a = 0.0f;
}

void DragHint::OnLateFrame() {
    ui::Image* handImage = hand.Get();
    if (handImage == nullptr || finished_) return;
    Engine& eng = engine();
    const GameObject* workpiece = eng.FindObject(LatheScene::kWorkpieceName);
    const auto* cuts =
        workpiece != nullptr ? workpiece->GetComponent<LatheScene::CutCounter>() : nullptr;
    // Tested before the level and the play state, so a cut counted on another level ends the hint
    // as well.
    if (cuts != nullptr && cuts->Cuts() > 0) {
        finished_ = true;  // the player has found out how: the hint never comes back
        Hide();
        return;
    }
    const LevelManager* levels = eng.FindObjectOfType<LevelManager>();
    const bool onLevel = levels != nullptr && levels->PlayerData() != nullptr &&
                         levels->PlayerData()->levelIndex == level;
    const PlaySystem* play = eng.FindObjectOfType<PlaySystem>();
    const bool carving =
        play != nullptr && dynamic_cast<const TurningState*>(play->GetState()) != nullptr;
    const TurningChisel* chisel = eng.FindObjectOfType<TurningChisel>();
    const TouchDragChisel* drag =
        chisel != nullptr ? chisel->gameObject().GetComponent<TouchDragChisel>() : nullptr;
    const Camera* camera = Camera::Main(eng);
    const auto& rect = *handImage->gameObject().GetComponent<ui::RectTransform>();
    const ui::Canvas* canvas = rect.RootCanvas();
    // A chisel without a TouchDragChisel counts as untouched, so it can still be demonstrated.
    if (!onLevel || !carving || chisel == nullptr || chisel->gameObject().IsDestroyPending() ||
        (drag != nullptr && drag->Touched()) || camera == nullptr || canvas == nullptr) {
        Hide();
        return;
    }

    showing_ = true;
    time_ += eng.Time().deltaTime;
    // Subtracting the loop length keeps the overshoot, so the pace does not depend on where a
    // frame falls.
    if (time_ >= loopSeconds) time_ -= loopSeconds;
    const Vector3 at = chisel->transform().Position();
    const Pose pose = PoseAt(time_, {at.x, at.y});
    const Vector3 screen = camera->WorldToScreenPoint({pose.tip.x, pose.tip.y, 0.0f});
    const Vector2 onCanvas = Vector2(screen.x, screen.y) / canvas->ScaleFactor();

    auto& handRect = *handImage->gameObject().GetComponent<ui::RectTransform>();
    handRect.anchoredPosition = onCanvas;
    // The hand's pivot is the fingertip, so shrinking it by up to 12 percent leaves the tip on its
    // point.
    handRect.scale = Vector2(1.0f - 0.12f * pose.press);
    handImage->color.a = pose.alpha;
    if (ui::Image* ringImage = ring.Get()) {
        // The ring pops as the finger presses and fades as it grows.
        const float u = time_ / loopSeconds;
        const float grow = Smooth(0.14f, 0.4f, u);
        auto& ringRect = *ringImage->gameObject().GetComponent<ui::RectTransform>();
        ringRect.anchoredPosition = onCanvas;
        ringRect.scale = Vector2(0.35f + 0.9f * grow);
        // Outside the window alpha has to be forced to 0: before 0.14 grow is still 0 and the
        // formula alone would give 0.85. At u = 0.27 the scale is 0.8 and alpha 0.425.
        ringImage->color.a = (u > 0.14f && u < 0.4f) ? 0.85f * (1.0f - grow) : 0.0f;
    }
}

}  // namespace turnery
