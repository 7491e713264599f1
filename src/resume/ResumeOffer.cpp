/*
 * Looks for a kept level and, if there is one, builds a canvas with a veil, a card, a question and
 * two buttons. Loading happens before anything is created, so without a usable snapshot the scene
 * stays unchanged. The choice is made later, in the button listeners, which therefore carry what
 * they need with them: the engine pointer and either the loaded snapshot or the canvas id.
 */
#include "resume/ResumeOffer.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PersistentData.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextureRegistry.h"
#include "platform/ui/UiBuild.h"
#include "resume/LevelKeeper.h"

namespace turnery {

namespace {

// Registry key of a single white pixel; veil, card and buttons share it and differ only in the
// colour passed with it.
constexpr const char* kWhite = "resume:white";
// Above the screens' own interfaces, below the frame-rate display.
constexpr int kSortingOrder = 900;
const Color kVeil{0.0f, 0.0f, 0.0f, 0.6f};
const Color kCard{0.27f, 0.19f, 0.13f, 1.0f};
const Color kGoOnColour{0.85f, 0.64f, 0.25f, 1.0f};
const Color kStartOverColour{0.45f, 0.36f, 0.29f, 1.0f};
const Color kText{0.98f, 0.95f, 0.9f, 1.0f};
// Buttons of 420 × 170 reference pixels: more than the 140 a touch target needs.
const Vector2 kButtonSize{420.0f, 170.0f};

// The last return stands for carving alone, because Load lets no state through but the three
// resumable ones.
std::string Where(const LevelSnapshot& snapshot) {
    if (snapshot.state == LevelSnapshot::kColourPainting) return "painting";
    if (snapshot.state == LevelSnapshot::kDecalPainting) return "decals";
    return "carving";
}

// `x` is the sideways offset from the middle of the card's bottom edge. The callers pass 230 and
// -230, 460 apart, so buttons 420 wide keep a gap of 40 between them.
ui::Button& AddButton(Engine& engine, GameObject& parent, const char* name,
                      const std::string& label, const Color& colour, float x) {
    GameObject& object = ui::CreateUiObject(engine, name, parent);
    ui::RectOf(object).PlaceAt(Vector2(0.5f, 0.0f), kButtonSize, Vector2(x, 70.0f));
    return ui::MakeLabelledButton(engine, object, kWhite, colour, label,
                                  {.size = 64.0f, .color = kText});
}

}  // namespace

bool ResumeOffer::ShowIfKept(Engine& engine) {
    std::optional<LevelSnapshot> kept = LevelSnapshot::Load(PersistentData::Folder());
    if (!kept) return false;
    auto& registry = ui::TextureRegistry::Of(engine);
    // The texture may still be registered from an earlier offer, in which case it is used again.
    if (!registry.Contains(kWhite)) {
        registry.Register(kWhite, Texture::FromPixels(1, 1, {255, 255, 255, 255}, kWhite));
    }

    GameObject& canvas = engine.CreateObject(kCanvasName);
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddConfiguredComponent<ui::Canvas>([](ui::Canvas& c) { c.sortingOrder = kSortingOrder; });
    GameObject& veil = ui::CreateUiObject(engine, "ResumeOffer/Veil", canvas);
    ui::RectOf(veil).Stretch();
    ui::AddPicture(engine, veil, kWhite, kVeil).raycastTarget = true;  // takes every touch

    GameObject& card = ui::CreateUiObject(engine, "ResumeOffer/Card", canvas);
    ui::RectOf(card).PlaceAt(Vector2(0.5f, 0.5f), Vector2(980.0f, 560.0f));
    ui::AddPicture(engine, card, kWhite, kCard);
    GameObject& question = ui::CreateUiObject(engine, kQuestionName, card);
    ui::RectOf(question).PlaceAt(Vector2(0.5f, 1.0f), Vector2(900.0f, 260.0f),
                                 Vector2(0.0f, -30.0f));
    ui::AddLabel(question,
                 "Go on with level " + std::to_string(kept->level) + "?\n(" + Where(*kept) +
                     ")",
                 72.0f, true, kText);

    // The listener runs after this function has returned, so it shares ownership of the snapshot.
    // The move must stay below the question's label, which still reads `kept`.
    auto snapshot = std::make_shared<LevelSnapshot>(std::move(*kept));
    // The listener keeps the id and not a reference, since the canvas may be gone by the time of
    // the press; Resolve then gives null and nothing is destroyed. The engine is held by plain
    // pointer and must outlive the buttons.
    const ObjectId canvasId = canvas.Id();
    Engine* owner = &engine;
    // This listener neither removes the card nor discards the stored files; it only hands the
    // snapshot to LevelKeeper.
    AddButton(engine, card, kGoOnButton, "Go on", kGoOnColour, 230.0f)
        .AddListener([owner, snapshot] { LevelKeeper::GoOnWith(*owner, *snapshot); });
    AddButton(engine, card, kStartOverButton, "Start over", kStartOverColour, -230.0f)
        .AddListener([owner, canvasId] {
            LevelSnapshot::Discard(PersistentData::Folder());
            if (GameObject* shown = owner->Resolve(canvasId)) owner->Destroy(*shown);
        });
    return true;
}

}  // namespace turnery
