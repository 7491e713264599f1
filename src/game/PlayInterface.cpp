#include "game/PlayInterface.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "gallery/FileBrowserView.h"
#include "gallery/GalleryPictureTake.h"
#include "game/ToolPictures.h"
#include "interface/BackgroundColor.h"
#include "interface/BackgroundFitCamera.h"
#include "interface/CanvasController.h"
#include "interface/ChiselButtonGroup.h"
#include "interface/ColorPaintButtonGroup.h"
#include "interface/ConfirmDialog.h"
#include "interface/DecalPaintButtonGroup.h"
#include "interface/EvaluatingPanel.h"
#include "carving/TurningController.h"
#include "interface/LiveScore.h"
#include "interface/MoneyText.h"
#include "interface/NextStateLabel.h"
#include "interface/PlayFlowButton.h"
#include "interface/ToolIcon.h"
#include "interface/WorldLabel.h"
#include "look/Look.h"
#include "platform/core/EventSystem.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/core/Ref.h"
#include "platform/render/Shader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextureRegistry.h"
#include "platform/ui/UiBuild.h"
#include "play/ChiselTable.h"
#include "play/ColorTable.h"
#include "play/DecalTable.h"

namespace turnery {

namespace {

/// Button backgrounds: a warm dark wood tone, so white icons and labels read on them.
constexpr Color kStateButtonColor{look::kButtonWood.x, look::kButtonWood.y, look::kButtonWood.z,
                                   0.92f};
constexpr Color kTextColor = look::kText;
constexpr Color kBarFrameColor{0.12f, 0.09f, 0.07f, 0.95f};
/// Shadow under the texts that lie over the scene, so white reads over wood and backdrop.
constexpr Color kTextShadowColor = look::kTextShadow;
constexpr Vector2 kTextShadowOffset{4.0f, -4.0f};
/// Workshop backdrops, taken in turn by level: warm and muted, value 20–40 %.
const std::vector<Color> kBackgrounds{{0.33f, 0.24f, 0.17f, 1.0f},   // walnut
                                      {0.30f, 0.25f, 0.22f, 1.0f},   // warm taupe
                                      {0.34f, 0.22f, 0.20f, 1.0f},   // mahogany
                                      {0.27f, 0.26f, 0.17f, 1.0f},   // olive oak
                                      {0.32f, 0.27f, 0.17f, 1.0f}};  // amber

template <typename Table>
Table Required(const char* path) {
    std::optional<Table> table = Table::Load(path);
    if (!table) throw std::runtime_error(std::string("the play interface needs ") + path);
    return *table;
}

/// `table` with `extras` after its own entries.
template <typename Table, typename Entry>
Table WithExtras(const Table& table, const std::vector<Entry>& extras) {
    std::vector<Entry> entries = table.Entries();
    entries.insert(entries.end(), extras.begin(), extras.end());
    return Table(std::move(entries));
}

/// Moves the pivot of a rectangle placed at one anchor point to its centre without moving the
/// rectangle, so that a button presses in about its middle.
void CentrePivot(ui::RectTransform& rect) {
    rect.anchoredPosition += (Vector2(0.5f) - rect.pivot) * rect.sizeDelta;
    rect.pivot = Vector2(0.5f);
}

/// Gives a text over the scene its dark shadow.
void Shadowed(ui::Text& text) {
    text.shadowColor = kTextShadowColor;
    text.shadowOffset = kTextShadowOffset;
}

ui::Text& AddText(GameObject& object, const std::string& text, float size, bool bold,
                  ui::Alignment alignment = ui::Alignment::MiddleCenter) {
    return ui::AddLabel(object, text, size, bold, kTextColor, alignment);
}

/// A button with a tinted background picture; returns its Button.
ui::Button& AddButton(Engine& engine, GameObject& object, const Color& tint) {
    auto& background = object.AddComponent<ui::Image>();
    background.sprite = WholePicture(engine, "ui:button");
    background.color = tint;
    return object.AddComponent<ui::Button>();
}

/// A button that moves the level on, leaves it or answers a question: a tap in its first
/// moments on screen (or after it became usable again) was meant for what was there before.
ui::Button& AddGuardedButton(Engine& engine, GameObject& object, const Color& tint) {
    ui::Button& button = AddButton(engine, object, tint);
    button.pressGuardSeconds = ui::Button::kScreenGuardSeconds;
    return button;
}

void BindToPlay(GameObject& button, PlayFlowButton::Action action,
                ConfirmDialog* dialog = nullptr) {
    button.AddConfiguredComponent<PlayFlowButton>([&](PlayFlowButton& b) {
        b.action = action;
        b.dialog = dialog;
    });
}

/// An icon child of a button, `side` square at its centre.
void AddIcon(Engine& engine, GameObject& button, const char* id, float side) {
    GameObject& icon = ui::CreateUiObject(engine, button.Name() + "/Icon", button);
    ui::RectOf(icon).PlaceAt(Vector2(0.5f), Vector2(side));
    auto& image = icon.AddComponent<ui::Image>();
    image.sprite = WholePicture(engine, id);
    image.raycastTarget = false;
}

/// A labelled button of `size` at `position` from `anchor`, pressing in about its centre.
ui::Button& AddLabelledButton(Engine& engine, GameObject& parent, const std::string& name,
                              Vector2 anchor, Vector2 size, Vector2 position,
                              const std::string& label, ui::Text** labelText = nullptr) {
    GameObject& object = ui::CreateUiObject(engine, name, parent);
    ui::RectOf(object).PlaceAt(anchor, size, position);
    CentrePivot(ui::RectOf(object));
    ui::Button& button = AddGuardedButton(engine, object, kStateButtonColor);
    GameObject& text = ui::CreateUiObject(engine, name + "/Label", object);
    ui::RectOf(text).Stretch();
    ui::Text& written = AddText(text, label, 48.0f, true);
    if (labelText != nullptr) *labelText = &written;
    return button;
}

/// The confirmation dialog, hidden: a dim veil over the whole screen that takes every touch,
/// a card with the question and two buttons.
ConfirmDialog& AddConfirmDialog(Engine& engine, GameObject& canvas) {
    GameObject& root = ui::CreateUiObject(engine, "ConfirmDialog", canvas);
    ui::RectOf(root).Stretch();
    root.AddComponent<ui::Image>().color = Color(0.0f, 0.0f, 0.0f, 0.55f);
    GameObject& card = ui::CreateUiObject(engine, "ConfirmDialog/Card", root);
    ui::RectOf(card).PlaceAt(Vector2(0.5f), Vector2(920.0f, 460.0f));
    auto& cardImage = card.AddComponent<ui::Image>();
    cardImage.sprite = WholePicture(engine, "ui:button");
    cardImage.color = Color(0.22f, 0.14f, 0.08f, 0.97f);
    GameObject& question = ui::CreateUiObject(engine, "ConfirmDialog/Question", card);
    ui::RectOf(question).PlaceAt(Vector2(0.5f, 1.0f), Vector2(860.0f, 160.0f),
                                 Vector2(0.0f, -40.0f));
    ui::Text& questionText = AddText(question, "", 64.0f, true);
    const Vector2 size = PlayInterface::kDialogButtonSize;
    ui::Text* confirmLabel = nullptr;
    ui::Button& cancel = AddLabelledButton(engine, card, "ConfirmDialog/Cancel",
                                           Vector2(0.0f, 0.0f), size, Vector2(50.0f, 50.0f),
                                           "Cancel");
    ui::Button& confirm =
        AddLabelledButton(engine, card, "ConfirmDialog/Confirm", Vector2(1.0f, 0.0f), size,
                          Vector2(-50.0f, 50.0f), "", &confirmLabel);
    auto& dialog = root.AddConfiguredComponent<ConfirmDialog>([&](ConfirmDialog& d) {
        d.question = &questionText;
        d.confirmButton = &confirm;
        d.confirmLabel = confirmLabel;
        d.cancelButton = &cancel;
    });
    root.SetActive(false);
    return dialog;
}

/// `count` tool buttons under `group` (placed by ToolButtonCentre from child `first` on),
/// each with an icon child; the icons are dressed by the group.
std::vector<ui::Button*> AddToolButtons(Engine& engine, GameObject& group, int count, int first) {
    std::vector<ui::Button*> buttons;
    for (int i = first; i < count; ++i) {
        GameObject& child =
            ui::CreateUiObject(engine, group.Name() + "/" + std::to_string(i), group);
        const Vector2 centre = PlayInterface::ToolButtonCentre(i - first, count - first);
        // Anchored at the bottom centre, so a wider canvas keeps the row centred.
        ui::RectOf(child).PlaceAt(Vector2(0.5f, 0.0f), Vector2(PlayInterface::kToolSize),
                                  centre - Vector2(0.5f * PlayInterface::kReferenceWidth, 0.0f));
        ui::RectOf(child).pivot = Vector2(0.5f);
        buttons.push_back(&AddButton(engine, child, kToolButtonSelected));
        GameObject& icon = ui::CreateUiObject(engine, child.Name() + "/Icon", child);
        ui::RectOf(icon).Stretch(18.0f);
        icon.AddComponent<ui::Image>().raycastTarget = false;
    }
    return buttons;
}

/// The gallery button as the first child of the decal group, centred above the top row of the
/// decal buttons (the table's entries from 1), showing the picture of the table's entry 0,
/// with the picture import and its file browser dialog.
Gallery::GalleryPictureTake& AddGalleryButton(Engine& engine, GameObject& group,
                                              const DecalTable& decals) {
    const int rowButtons = decals.Count() - 1;
    GameObject& button = ui::CreateUiObject(engine, group.Name() + "/Gallery", group);
    const float rowTop = PlayInterface::ToolButtonCentre(0, std::max(rowButtons, 1)).y +
                         0.5f * PlayInterface::kToolSize;
    ui::RectOf(button).PlaceAt(Vector2(0.5f, 0.0f), PlayInterface::kGallerySize,
                               Vector2(0.0f, rowTop + PlayInterface::kToolGap));
    CentrePivot(ui::RectOf(button));
    ui::Button& press = AddButton(engine, button, kStateButtonColor);
    GameObject& icon = ui::CreateUiObject(engine, button.Name() + "/Icon", button);
    ui::RectOf(icon).PlaceAt(Vector2(0.0f, 0.5f), Vector2(100.0f), Vector2(24.0f, 0.0f));
    auto& iconImage = icon.AddComponent<ui::Image>();
    // The decal table's first entry, which gets no decal button, is the gallery's.
    iconImage.sprite = WholePicture(engine, decals.GetDecalInfo(0).textureId);
    iconImage.raycastTarget = false;
    GameObject& label = ui::CreateUiObject(engine, button.Name() + "/Label", button);
    ui::RectOf(label).Stretch();
    ui::RectOf(label).anchorMin = Vector2(0.3f, 0.0f);
    AddText(label, "Gallery", 48.0f, true);
    Gallery::FileBrowserDialog& dialog = Gallery::FileBrowserView::Build(engine);
    auto& take = button.AddConfiguredComponent<Gallery::GalleryPictureTake>(
        [&](Gallery::GalleryPictureTake& g) { g.dialog = &dialog; });
    Ref<Gallery::GalleryPictureTake> handle(&take);
    press.AddListener([handle] {
        if (Gallery::GalleryPictureTake* g = handle.Get()) g->ShowDialog();
    });
    return take;
}

/// The tool group's object: the whole canvas, so its buttons' anchors are the screen's.
GameObject& ToolGroup(Engine& engine, GameObject& canvas, const char* name) {
    GameObject& group = ui::CreateUiObject(engine, name, canvas, false);
    ui::RectOf(group).Stretch();
    return group;
}

/// A unit square in local x and y facing −z (the camera), for the background.
std::shared_ptr<Mesh> UnitQuad() {
    auto mesh = std::make_shared<Mesh>();
    const std::array<Vector3, 4> corners{Vector3(-0.5f, -0.5f, 0.0f), Vector3(0.5f, -0.5f, 0.0f),
                                         Vector3(0.5f, 0.5f, 0.0f), Vector3(-0.5f, 0.5f, 0.0f)};
    const std::array<std::uint32_t, 6> indices{0, 2, 1, 0, 3, 2};
    mesh->SetPositions(corners);
    mesh->SetIndices(indices);
    return mesh;
}

GameObject& MakeBackground(Engine& engine) {
    GameObject& quad = engine.CreateObject("Background");
    quad.AddComponent<MeshFilter>().sharedMesh = UnitQuad();
    auto material = std::make_shared<Material>(Shader::LoadAsset("Workshop.glsl"));
    material->SetColor("_Color", kBackgrounds.front());
    material->cullMode = CullMode::Off;
    quad.AddComponent<MeshRenderer>().sharedMaterial = material;
    quad.AddConfiguredComponent<BackgroundFitCamera>([](BackgroundFitCamera& fit) {
        fit.distanceToCamera = PlayInterface::kBackgroundDistance;
    });
    quad.AddConfiguredComponent<BackgroundColor>(
        [](BackgroundColor& colour) { colour.colorCache = kBackgrounds; });
    return quad;
}

}  // namespace

Vector2 PlayInterface::ToolButtonCentre(int index, int count, float canvasWidth) {
    const int rows = std::max(1, (count + kToolsPerRow - 1) / kToolsPerRow);
    const int perRow = (count + rows - 1) / rows;
    const int row = index / perRow;  // 0: the top row
    const int column = index % perRow;
    const int inRow = std::min(perRow, count - row * perRow);
    const float pitch = kToolSize + kToolGap;
    const float x = 0.5f * canvasWidth + (static_cast<float>(column) - 0.5f * (inRow - 1)) * pitch;
    const float y = kToolRowBottom + 0.5f * kToolSize + static_cast<float>(rows - 1 - row) * pitch;
    return {x, y};
}

void PlayInterface::LabelEvaluation(Parts& parts, Engine& /*engine*/, GameObject& piece,
                                    GameObject& target, Camera& camera, float above) {
    auto* canvas = parts.canvas->GetComponent<ui::Canvas>();
    for (const auto& labelled : {std::pair{parts.result, &piece},
                                 std::pair{parts.targetLabel, &target}}) {
        GameObject* followed = labelled.second;
        labelled.first->gameObject().AddConfiguredComponent<WorldLabel>([&](WorldLabel& w) {
            w.target = followed;
            w.camera = &camera;
            w.canvas = canvas;
            w.worldOffset = Vector3(0.0f, above, 0.0f);
        });
    }
}

PlayInterface::Parts PlayInterface::Build(Engine& engine, GameObject& lumberjack,
                                          TurningController* workpiece, const Extras& extras) {
    const ChiselTable chisels =
        WithExtras(Required<ChiselTable>("Tables/Chisels"), extras.chisels);
    const ColorTable colours = WithExtras(Required<ColorTable>("Tables/Colors"), extras.colours);
    const DecalTable decals = WithExtras(Required<DecalTable>("Tables/Decals"), extras.decals);
    // Painted once per engine: the registry keeps them across scene loads.
    ToolPictures::RegisterMissing(ui::TextureRegistry::Of(engine));

    Parts parts;
    parts.background = &MakeBackground(engine);
    ui::EnsureEventSystem(engine);

    GameObject& canvas =
        ui::CreateScreenCanvas(engine, "Canvas", Vector2(kReferenceWidth, kReferenceHeight));
    parts.canvas = &canvas;

    // Tool rows. Groups start hidden; the controller shows the current phase's.
    GameObject& chiselGroup = ToolGroup(engine, canvas, "ChiselButtons");
    parts.chiselButtons = AddToolButtons(engine, chiselGroup, chisels.Count(), 0);
    parts.chisels = &chiselGroup.AddConfiguredComponent<ChiselButtonGroup>(
        [&](ChiselButtonGroup& g) { g.chiselTabel = chisels; });

    GameObject& colourGroup = ToolGroup(engine, canvas, "ColorButtons");
    parts.colourButtons = AddToolButtons(engine, colourGroup, colours.Count(), 0);
    for (ui::Button* button : parts.colourButtons) {
        button->gameObject().transform().Child(0).gameObject().GetComponent<ui::Image>()->sprite =
            WholePicture(engine, "ui:swatch");
    }
    parts.colours = &colourGroup.AddConfiguredComponent<ColorPaintButtonGroup>(
        [&](ColorPaintButtonGroup& g) { g.colorTable = colours; });

    GameObject& decalGroup = ToolGroup(engine, canvas, "DecalButtons");
    // The first child is the gallery button, above the row: it opens the file browser, and
    // the picture picked there becomes the brush.
    parts.gallery = &AddGalleryButton(engine, decalGroup, decals);
    parts.decalButtons = AddToolButtons(engine, decalGroup, decals.Count(), 1);
    parts.decals = &decalGroup.AddConfiguredComponent<DecalPaintButtonGroup>(
        [&](DecalPaintButtonGroup& g) { g.decalTable = decals; });

    // State buttons in the bottom corners.
    GameObject& reset = ui::CreateUiObject(engine, "ResetButton", canvas);
    ui::RectOf(reset).PlaceAt(Vector2(0.0f, 0.0f), kResetSize, Vector2(kEdgeMargin));
    CentrePivot(ui::RectOf(reset));
    parts.reset = &AddGuardedButton(engine, reset, kStateButtonColor);
    PlayFlowButton& resetFlow = reset.AddConfiguredComponent<PlayFlowButton>(
        [](PlayFlowButton& b) { b.action = PlayFlowButton::Action::Reset; });
    GameObject& resetIcon = ui::CreateUiObject(engine, "ResetButton/Icon", reset);
    ui::RectOf(resetIcon).PlaceAt(Vector2(0.5f), Vector2(100.0f));
    auto& resetImage = resetIcon.AddComponent<ui::Image>();
    resetImage.sprite = WholePicture(engine, "ui:reset");
    resetImage.raycastTarget = false;

    GameObject& next = ui::CreateUiObject(engine, "NextButton", canvas);
    ui::RectOf(next).PlaceAt(Vector2(1.0f, 0.0f), kNextSize, Vector2(-kEdgeMargin, kEdgeMargin));
    CentrePivot(ui::RectOf(next));
    parts.next = &AddGuardedButton(engine, next, kStateButtonColor);
    PlayFlowButton& nextFlow = next.AddConfiguredComponent<PlayFlowButton>(
        [](PlayFlowButton& b) { b.action = PlayFlowButton::Action::NextState; });
    GameObject& nextLabel = ui::CreateUiObject(engine, "NextButton/Label", next);
    ui::RectOf(nextLabel).Stretch();
    ui::RectOf(nextLabel).anchorMax = Vector2(0.8f, 1.0f);
    parts.nextLabel = &AddText(nextLabel, "Paint", 48.0f, true);
    nextLabel.AddComponent<NextStateLabel>();
    GameObject& nextIcon = ui::CreateUiObject(engine, "NextButton/Icon", next);
    ui::RectOf(nextIcon).PlaceAt(Vector2(1.0f, 0.5f), Vector2(64.0f), Vector2(-18.0f, 0.0f));
    auto& nextImage = nextIcon.AddComponent<ui::Image>();
    nextImage.sprite = WholePicture(engine, "ui:next");
    nextImage.raycastTarget = false;

    // Top bar: home at the left, the money at the right, the live score between them.
    GameObject& home = ui::CreateUiObject(engine, "HomeButton", canvas);
    ui::RectOf(home).PlaceAt(Vector2(0.0f, 1.0f), kHomeSize, Vector2(kEdgeMargin, -kEdgeMargin));
    CentrePivot(ui::RectOf(home));
    parts.home = &AddGuardedButton(engine, home, kStateButtonColor);
    PlayFlowButton& homeFlow = home.AddConfiguredComponent<PlayFlowButton>(
        [](PlayFlowButton& b) { b.action = PlayFlowButton::Action::Home; });
    AddIcon(engine, home, "ui:home", 96.0f);
    if (workpiece != nullptr) {
        GameObject& score = ui::CreateUiObject(engine, "LiveScore", canvas);
        ui::RectOf(score).PlaceAt(Vector2(0.5f, 1.0f), Vector2(360.0f, 100.0f),
                                  Vector2(0.0f, -kEdgeMargin));
        parts.liveScore = &AddText(score, LiveScore::Format(0.0f), 56.0f, true);
        Shadowed(*parts.liveScore);
        score.AddConfiguredComponent<LiveScore>([&](LiveScore& l) {
            l.scoreText = parts.liveScore;
            l.workpiece = workpiece;
        });
    }

    GameObject& money = ui::CreateUiObject(engine, "MoneyText", canvas);
    ui::RectOf(money).PlaceAt(Vector2(1.0f, 1.0f), Vector2(460.0f, 100.0f),
                              Vector2(-kEdgeMargin, -kEdgeMargin));
    parts.money = &AddText(money, "$0", 64.0f, true, ui::Alignment::MiddleRight);
    Shadowed(*parts.money);
    money.AddComponent<MoneyText>();

    // The labels of the finished piece and of the target, shown at evaluation; they follow
    // the two on the screen once LabelEvaluation gives them their objects.
    GameObject& result = ui::CreateUiObject(engine, "ResultText", canvas, false);
    ui::RectOf(result).Stretch();
    GameObject& pieceLabel = ui::CreateUiObject(engine, "ResultText/Piece", result);
    ui::RectOf(pieceLabel).PlaceAt(Vector2(0.5f, 1.0f), Vector2(420.0f, 90.0f),
                                   Vector2(240.0f, -760.0f));
    CentrePivot(ui::RectOf(pieceLabel));
    parts.result = &AddText(pieceLabel, "Your piece", 56.0f, true);
    Shadowed(*parts.result);
    GameObject& targetLabel = ui::CreateUiObject(engine, "ResultText/Target", result);
    ui::RectOf(targetLabel).PlaceAt(Vector2(0.5f, 1.0f), Vector2(420.0f, 90.0f),
                                    Vector2(-240.0f, -760.0f));
    CentrePivot(ui::RectOf(targetLabel));
    parts.targetLabel = &AddText(targetLabel, "Target", 56.0f, true);
    Shadowed(*parts.targetLabel);

    GameObject& panelObject = ui::CreateUiObject(engine, "EvaluatingPanel", canvas, false);
    ui::RectOf(panelObject)
        .PlaceAt(Vector2(0.5f, 1.0f), Vector2(900.0f, 300.0f), Vector2(0.0f, -260.0f));
    GameObject& accuracy = ui::CreateUiObject(engine, "EvaluatingPanel/Accuracy", panelObject);
    ui::RectOf(accuracy).PlaceAt(Vector2(0.5f, 1.0f), Vector2(900.0f, 120.0f));
    parts.accuracy = &AddText(accuracy, "Accuracy: 0%", 96.0f, true);
    Shadowed(*parts.accuracy);
    GameObject& frame = ui::CreateUiObject(engine, "EvaluatingPanel/BarFrame", panelObject);
    ui::RectOf(frame).PlaceAt(Vector2(0.5f, 0.5f), Vector2(820.0f, 72.0f), Vector2(0.0f, -10.0f));
    auto& frameImage = frame.AddComponent<ui::Image>();
    frameImage.sprite = WholePicture(engine, "ui:bar-frame");
    frameImage.color = kBarFrameColor;
    frameImage.raycastTarget = false;
    GameObject& fill = ui::CreateUiObject(engine, "EvaluatingPanel/BarFrame/Fill", frame);
    ui::RectOf(fill).Stretch(8.0f);
    auto& fillImage = fill.AddComponent<ui::Image>();
    fillImage.sprite = WholePicture(engine, "ui:bar-fill");
    fillImage.fillMethod = ui::FillMethod::Horizontal;
    fillImage.fillAmount = 0.0f;
    fillImage.raycastTarget = false;
    GameObject& verdict = ui::CreateUiObject(engine, "EvaluatingPanel/Verdict", panelObject);
    ui::RectOf(verdict).PlaceAt(Vector2(0.5f, 0.0f), Vector2(900.0f, 90.0f));
    parts.verdict = &AddText(verdict, "", 72.0f, true);
    Shadowed(*parts.verdict);
    GameObject& stars = ui::CreateUiObject(engine, "EvaluatingPanel/Stars", panelObject);
    ui::RectOf(stars).PlaceAt(Vector2(0.5f, 0.0f), Vector2(400.0f, 90.0f),
                              Vector2(0.0f, -90.0f));
    parts.stars = &AddText(stars, "", 80.0f, true);
    Shadowed(*parts.stars);
    parts.panel = &panelObject.AddConfiguredComponent<EvaluatingPanel>([&](EvaluatingPanel& p) {
        p.accuracyBarImage = &fillImage;
        p.accuracyText = parts.accuracy;
        p.rewardMoneyText = parts.verdict;
        p.Lumberjack = &lumberjack;
        p.starsText = parts.stars;
    });

    // After a failed level: a wide "Try again" button above the state buttons, and a home
    // button beside it.
    GameObject& tryAgain = ui::CreateUiObject(engine, "TryAgain", canvas, false);
    ui::RectOf(tryAgain).PlaceAt(Vector2(0.5f, 0.0f), Vector2(480.0f, 150.0f),
                                 Vector2(-90.0f, kToolRowBottom));
    CentrePivot(ui::RectOf(tryAgain));
    parts.tryAgain = &AddGuardedButton(engine, tryAgain, kStateButtonColor);
    BindToPlay(tryAgain, PlayFlowButton::Action::Reset);
    GameObject& failedHome = ui::CreateUiObject(engine, "FailedHome", canvas, false);
    ui::RectOf(failedHome).PlaceAt(Vector2(0.5f, 0.0f), Vector2(150.0f), 
                                   Vector2(240.0f, kToolRowBottom));
    CentrePivot(ui::RectOf(failedHome));
    parts.failedHome = &AddGuardedButton(engine, failedHome, kStateButtonColor);
    BindToPlay(failedHome, PlayFlowButton::Action::Home);
    AddIcon(engine, failedHome, "ui:home", 100.0f);
    GameObject& tryLabel = ui::CreateUiObject(engine, "TryAgain/Label", tryAgain);
    ui::RectOf(tryLabel).Stretch();
    AddText(tryLabel, "Try again", 56.0f, true);

    parts.controller = &canvas.AddConfiguredComponent<CanvasController>([&](CanvasController& c) {
        c.turningToolsGroup = &chiselGroup;
        c.colorPaintingToolsGroup = &colourGroup;
        c.decalPaintingToolsGroup = &decalGroup;
        c.nextStateButton = &next;
        c.resetStateButton = &reset;
        c.resultText = &result;
        c.evaluatingPanel = parts.panel;
        c.tryAgain = &tryAgain;
        c.homeAfterFailure = &failedHome;
        c.moneyText = parts.money;
    });

    // Over everything else: the dialog the buttons ask through.
    parts.dialog = &AddConfirmDialog(engine, canvas);
    for (PlayFlowButton* flow : {&resetFlow, &nextFlow, &homeFlow}) flow->dialog = parts.dialog;
    return parts;
}

}  // namespace turnery
