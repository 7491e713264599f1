/*
 * Builds the showroom from a camera, a light, one 3D piece and a canvas with three stretched
 * panels: the shelves, the orbit view and the delete question. Of the panels only the shelves
 * start active. Once all of these exist, a Showroom component on the canvas is given pointers to
 * them, and the orbit and question buttons are wired to its methods. The home button goes round it
 * and loads the home scene directly. The caller gets the Showroom and the buttons back in Parts.
 */
#include "game/ShowroomScene.h"

#include <memory>

#include "game/GameScenes.h"
#include "game/LatheScene.h"
#include "game/MenuPictures.h"
#include "look/Look.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextureRegistry.h"
#include "platform/ui/UiBuild.h"
#include "showroom/Showroom.h"

namespace turnery {

namespace {

constexpr Vector2 kReference = look::kReference;
// One inset serves the home button's left edge, the foot of the shelves, the caption's top and the
// lower row of orbit buttons, so a change here moves all four.
constexpr float kEdgeInset = look::kTouchEdgeMargin;
const Color kWall{0.42f, 0.3f, 0.21f, 1.0f};
const Color kBackdrop{0.16f, 0.12f, 0.1f, 1.0f};
const Color kText = look::kText;
const Color kTextShadow = look::kTextShadow;
const Color kButton{0.62f, 0.4f, 0.2f, 1.0f};
const Color kExportButton{0.93f, 0.56f, 0.15f, 1.0f};
const Color kDeleteButton{0.85f, 0.25f, 0.2f, 1.0f};
const Color kCover{0.04f, 0.03f, 0.02f, 0.72f};
const Color kCard{0.22f, 0.15f, 0.1f, 1.0f};

// Panels that must start hidden pass active = false, which also hides whatever is built beneath
// them.
GameObject& Child(GameObject& parent, const std::string& name, bool active = true) {
    return ui::CreateUiObject(parent.engine(), name, parent, active);
}

ui::Text& AddText(GameObject& object, const std::string& text, float size, bool bold = true) {
    return ui::AddLabel(object, text,
                        {.size = size, .bold = bold, .color = kText, .shadow = kTextShadow});
}

/// A button named `name` with a label, `size` at `offset` from the bottom middle of `parent`.
ui::Button& AddButton(GameObject& parent, const char* name, const std::string& label, Vector2 size,
                      Vector2 offset, const Color& color) {
    GameObject& object = Child(parent, name);
    ui::RectOf(object).PlaceAt(Vector2(0.5f, 0.0f), size, offset);
    return ui::MakeLabelledButton(parent.engine(), object, "menu:tile", color, label,
                                  {.size = 48.0f, .color = kText, .shadow = kTextShadow});
}

}  // namespace

// Each call makes a new material. Build calls it once and shares the result between the piece's
// renderer and the Showroom.
std::shared_ptr<Material> ShowroomScene::WoodMaterial() {
    // The lathe's wood (LatheScene), so a kept piece looks as it did on the lathe.
    auto wood = std::make_shared<Material>(Shader::LoadAsset("Workpiece.glsl"));
    // These numbers are written out here, not read from LatheScene, so a change to the wood on the
    // lathe has to be repeated by hand.
    wood->SetColor("_LightWood", Color(0.86f, 0.66f, 0.43f, 1.0f));
    wood->SetColor("_DarkWood", Color(0.6f, 0.4f, 0.22f, 1.0f));
    wood->SetFloat("_RingsPerUnit", 0.183f);
    return wood;
}

// Both values come from LatheScene's constants, so a new blank width or segment count carries over
// without an edit here.
PieceMesh::Settings ShowroomScene::MeshSettings() {
    return {.width = LatheScene::kWorkpieceWidth, .segments = LatheScene::kCircumferenceSegments};
}

ShowroomScene::Parts ShowroomScene::Build(Engine& engine) {
    ui::TextureRegistry& pictures = ui::TextureRegistry::Of(engine);
    // The one name stands for the whole set: when the tile is already registered, the menu
    // pictures are not painted again.
    if (!pictures.Contains("menu:tile")) MenuPictures::RegisterAll(pictures);
    ui::EnsureEventSystem(engine);
    // Loaded before the camera, the light and the canvas are made, so a missing shader throws
    // before any of them exists.
    const std::shared_ptr<Material> wood = WoodMaterial();

    GameObject& cameraObject = engine.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.backgroundColor = kBackdrop;
    GameObject& lightObject = engine.CreateObject("Directional Light");
    lightObject.transform().SetLocalEulerAngles({38.0f, 28.0f, 0.0f});
    Light& light = lightObject.AddComponent<Light>();
    light.color = Color(1.0f, 0.96f, 0.9f, 1.0f);
    light.intensity = 0.95f;
    // The ambient share keeps the side of the piece turned away from the light from going black.
    light.ambientColor = Color(0.34f, 0.34f, 0.38f, 1.0f);
    GameObject& piece = engine.CreateObject("ShowroomPiece");
    // The filter starts without a mesh; the object is handed to the Showroom below as pieceObject.
    piece.AddComponent<MeshFilter>();
    piece.AddComponent<MeshRenderer>().sharedMaterial = wood;

    GameObject& canvas = ui::CreateScreenCanvas(engine, "ShowroomCanvas", kReference);

    // The shelves.
    GameObject& shelvesPanel = Child(canvas, "ShelvesPanel");
    ui::RectOf(shelvesPanel).Stretch();
    GameObject& wall = Child(shelvesPanel, "Wall");
    ui::RectOf(wall).Stretch();
    ui::AddPicture(engine, wall, "menu:planks", kWall);
    GameObject& title = Child(shelvesPanel, "Title");
    ui::RectOf(title).PlaceAt(Vector2(0.5f, 1.0f), Vector2(700.0f, 140.0f), Vector2(0.0f, -90.0f));
    AddText(title, "Showroom", 96.0f);
    Parts parts;
    GameObject& home = Child(shelvesPanel, kHomeButtonName);
    ui::RectOf(home).PlaceAt(Vector2(0.0f, 1.0f), Vector2(180.0f, 140.0f), Vector2(kEdgeInset, -90.0f));
    // Put together by hand because this button carries an icon where AddButton would give a label.
    // The tile is made a raycast target so that it takes the tap.
    ui::AddPicture(engine, home, "menu:tile", kButton).raycastTarget = true;
    GameObject& homeIcon = Child(home, "Icon");
    ui::RectOf(homeIcon).PlaceAt(Vector2(0.5f), Vector2(96.0f));
    ui::AddPicture(engine, homeIcon, "menu:home", Color(1.0f));
    parts.home = &home.AddComponent<ui::Button>();
    parts.home->AddListener([&engine] { engine.LoadScene(GameScenes::kHome); });
    ui::ListView& list = ui::ListView::Build(shelvesPanel, kShelvesName, Vector2(1000.0f, 1620.0f),
                                             Showroom::kShelfHeight);
    // Repeats the 1000 × 1620 size given to ListView::Build, so the two must be changed together.
    // On the 1080 wide reference it leaves 80 pixels over at the sides.
    ui::RectOf(list.gameObject()).PlaceAt(Vector2(0.5f, 0.0f), Vector2(1000.0f, 1620.0f),
                                          Vector2(0.0f, kEdgeInset));
    GameObject& empty = Child(shelvesPanel, "EmptyNote", false);
    ui::RectOf(empty).PlaceAt(Vector2(0.5f), Vector2(900.0f, 300.0f));
    AddText(empty, "No pieces yet.\nFinish a level and\nyour piece stands here.", 56.0f, false);

    // The orbit view.
    GameObject& orbitPanel = Child(canvas, "OrbitPanel", false);
    ui::RectOf(orbitPanel).Stretch();
    GameObject& caption = Child(orbitPanel, "Caption");
    ui::RectOf(caption).PlaceAt(Vector2(0.5f, 1.0f), Vector2(1000.0f, 200.0f), Vector2(0.0f, -kEdgeInset));
    // Left blank here; the Showroom holds the pointer, as it does for the notice below.
    ui::Text& captionText = AddText(caption, "", 56.0f);
    GameObject& notice = Child(orbitPanel, "Notice");
    ui::RectOf(notice).PlaceAt(Vector2(0.5f, 0.0f), Vector2(1000.0f, 90.0f), Vector2(0.0f, 420.0f));
    ui::Text& noticeText = AddText(notice, "", 44.0f, false);
    const Vector2 wide{480.0f, 150.0f};
    // The two columns stand 500 apart (-250 and 250), which leaves a gap of 20 between buttons 480
    // wide.
    parts.exportPicture = &AddButton(orbitPanel, kExportPictureName, "Export picture", wide,
                                     Vector2(-250.0f, 230.0f), kExportButton);
    parts.exportStl = &AddButton(orbitPanel, kExportStlName, "Export STL", wide,
                                 Vector2(250.0f, 230.0f), kExportButton);
    parts.remove = &AddButton(orbitPanel, kDeleteName, "Delete", wide, Vector2(-250.0f, kEdgeInset),
                              kDeleteButton);
    parts.back = &AddButton(orbitPanel, kBackName, "Back", wide, Vector2(250.0f, kEdgeInset), kButton);

    // The question before a delete: a cover that takes every touch, and a card.
    GameObject& confirm = Child(canvas, "DeleteQuestion", false);
    ui::RectOf(confirm).Stretch();
    ui::Image& cover = confirm.AddComponent<ui::Image>();  // flat, to the screen's corners
    cover.color = kCover;
    cover.raycastTarget = true;
    GameObject& card = Child(confirm, "Card");
    ui::RectOf(card).PlaceAt(Vector2(0.5f), Vector2(960.0f, 560.0f));
    // The card is a raycast target as well, so a tap that misses both buttons still lands on the
    // card.
    ui::AddPicture(engine, card, "menu:tile", kCard).raycastTarget = true;
    GameObject& question = Child(card, "Question");
    ui::RectOf(question).PlaceAt(Vector2(0.5f, 1.0f), Vector2(900.0f, 200.0f), Vector2(0.0f, -60.0f));
    AddText(question, "Delete this piece?\nIt cannot be brought back.", 56.0f, false);
    // Offsets of -215 and 215 put the buttons 430 apart, a gap of 30 at a width of 400.
    parts.confirmDelete = &AddButton(card, kConfirmDeleteName, "Delete", Vector2(400.0f, 150.0f),
                                     Vector2(-215.0f, 60.0f), kDeleteButton);
    parts.keep = &AddButton(card, kKeepName, "Keep", Vector2(400.0f, 150.0f), Vector2(215.0f, 60.0f),
                            kButton);

    // The component sits on the canvas and not on a panel it is given, so hiding a panel does not
    // disable the component itself. The addresses taken here belong to engine objects, not to
    // locals of Build, and stay good after it returns.
    parts.showroom = &canvas.AddConfiguredComponent<Showroom>([&](Showroom& s) {
        s.wood = wood;
        s.meshSettings = MeshSettings();
        s.shelves = &list;
        s.shelvesPanel = &shelvesPanel;
        s.orbitPanel = &orbitPanel;
        s.confirmPanel = &confirm;
        s.emptyNote = &empty;
        s.pieceObject = &piece;
        s.camera = &camera;
        s.caption = &captionText;
        s.notice = &noticeText;
    });
    // The listeners capture this pointer by value. A reference to parts would dangle, as parts is
    // a local that ends with Build.
    Showroom* room = parts.showroom;
    parts.exportPicture->AddListener([room] { room->ExportPicture(); });
    parts.exportStl->AddListener([room] { room->ExportStl(); });
    // The orbit view's Delete only asks. ConfirmDelete is reached from the card's own button, so a
    // delete takes two taps.
    parts.remove->AddListener([room] { room->AskDelete(); });
    parts.back->AddListener([room] { room->Back(); });
    parts.confirmDelete->AddListener([room] { room->ConfirmDelete(); });
    parts.keep->AddListener([room] { room->CancelDelete(); });
    return parts;
}

}  // namespace turnery
