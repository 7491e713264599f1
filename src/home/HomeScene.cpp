#include "home/HomeScene.h"

#include <memory>
#include <string>

#include "home/HomePictures.h"
#include "home/SlideIn.h"
#include "interface/MoneyText.h"
#include "levelmenu/LevelData.h"
#include "platform/EventSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextureRegistry.h"
#include "progress/LevelController.h"
#include "progress/LevelManager.h"
#include "progress/MainMenuLevels.h"

namespace turnery {

namespace {

const Color kTitleColor{1.0f, 0.91f, 0.74f, 1.0f};
const Color kSubtitleColor{0.96f, 0.84f, 0.66f, 0.85f};
const Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
/// The big buttons: a warm amber that stands out from the dark wall, for the one thing to do.
const Color kBigButtonColor{0.93f, 0.56f, 0.15f, 1.0f};
const Color kButtonShadowColor{0.05f, 0.03f, 0.02f, 0.55f};
/// The level-select button: a darker wood than the play button, second in line.
const Color kLevelsButtonColor{0.62f, 0.4f, 0.2f, 1.0f};
const Color kCardColor{0.07f, 0.04f, 0.02f, 0.42f};
/// Dark shadow under texts, so white reads on the wall and on the buttons.
const Color kTextShadowColor{0.08f, 0.05f, 0.03f, 0.85f};

GameObject& UiObject(Engine& engine, const std::string& name, GameObject& parent,
                     bool active = true) {
    GameObject& object = engine.CreateObject(name, active);
    object.transform().SetParent(&parent.transform(), false);
    object.AddComponent<ui::RectTransform>();
    return object;
}

ui::RectTransform& Rect(GameObject& object) { return *object.GetComponent<ui::RectTransform>(); }

ui::Text& AddText(GameObject& object, const std::string& text, float size, bool bold,
                  const Color& color, ui::Alignment alignment = ui::Alignment::MiddleCenter) {
    auto& label = object.AddComponent<ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = alignment;
    label.color = color;
    label.raycastTarget = false;
    label.shadowColor = kTextShadowColor;
    label.shadowOffset = Vector2(0.06f * size, -0.06f * size);
    if (bold) label.font = ui::Font::DefaultBold();
    return label;
}

ui::Image& AddPicture(Engine& engine, GameObject& object, const char* id, const Color& tint) {
    auto& image = object.AddComponent<ui::Image>();
    image.sprite = ui::Sprite::Whole(ui::TextureRegistry::Of(engine).Require(id));
    image.color = tint;
    image.raycastTarget = false;
    return image;
}

/// A big button named `name` under `parent`, centred kBigButtonCentreY above the bottom: a
/// shadow, an amber face and a label, which press in together.
ui::Button& AddBigButton(Engine& engine, GameObject& parent, const char* name,
                         const std::string& label) {
    GameObject& object = UiObject(engine, name, parent);
    Rect(object).PlaceAt(Vector2(0.5f, 0.0f), HomeScene::kBigButtonSize,
                         Vector2(0.0f, HomeScene::kBigButtonCentreY));
    Rect(object).pivot = Vector2(0.5f);
    Rect(object).anchoredPosition = Vector2(0.0f, HomeScene::kBigButtonCentreY);

    GameObject& shadow = UiObject(engine, std::string(name) + "/Shadow", object);
    Rect(shadow).Stretch();
    Rect(shadow).anchoredPosition = Vector2(0.0f, -12.0f);
    AddPicture(engine, shadow, "home:button", kButtonShadowColor);
    GameObject& face = UiObject(engine, std::string(name) + "/Face", object);
    Rect(face).Stretch();
    ui::Image& faceImage = AddPicture(engine, face, "home:button", kBigButtonColor);
    GameObject& text = UiObject(engine, std::string(name) + "/Label", object);
    Rect(text).Stretch();
    AddText(text, label, 96.0f, true, kTextColor);

    auto& button = object.AddComponent<ui::Button>();
    button.targetGraphic = &faceImage;
    return button;
}

}  // namespace

HomeScene::Parts HomeScene::Build(Engine& engine) {
    Parts parts;
    // The record first: what the screen shows comes from it.
    GameObject& managerObject = engine.CreateObject("LevelManager");
    parts.manager = &managerObject.AddComponent<LevelManager>();
    parts.manager->Load(true);
    const PlayerData& record = *parts.manager->PlayerData();
    HomePictures::RegisterAll(ui::TextureRegistry::Of(engine), parts.manager->maxLevelIndex);

    if (engine.FindObjectOfType<EventSystem>() == nullptr) {
        engine.CreateObject("EventSystem").AddComponent<EventSystem>();
    }
    GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddConfiguredComponent<ui::Canvas>(
        [](ui::Canvas& c) { c.referenceResolution = Vector2(kReferenceWidth, kReferenceHeight); });
    parts.canvas = &canvas;

    GameObject& wall = UiObject(engine, "Backdrop", canvas);
    Rect(wall).Stretch();
    AddPicture(engine, wall, "home:backdrop", Color(1.0f));

    // The name at the top.
    GameObject& title = UiObject(engine, "Title", canvas);
    Rect(title).PlaceAt(Vector2(0.5f, 1.0f), Vector2(1000.0f, 240.0f), Vector2(0.0f, -230.0f));
    AddText(title, "Turnery", 190.0f, true, kTitleColor);
    GameObject& subtitle = UiObject(engine, "Subtitle", canvas);
    Rect(subtitle).PlaceAt(Vector2(0.5f, 1.0f), Vector2(1000.0f, 80.0f), Vector2(0.0f, -470.0f));
    AddText(subtitle, "Carve it. Paint it. Sell it.", 52.0f, false, kSubtitleColor);

    // The next piece on a card in the middle; the level controller shows the record's level.
    GameObject& card = UiObject(engine, "NextPiece", canvas);
    Rect(card).PlaceAt(Vector2(0.5f, 0.5f), Vector2(900.0f, 600.0f), Vector2(0.0f, 40.0f));
    AddPicture(engine, card, "home:panel", kCardColor);
    GameObject& caption = UiObject(engine, "NextPiece/Caption", card);
    Rect(caption).PlaceAt(Vector2(0.5f, 1.0f), Vector2(860.0f, 90.0f), Vector2(0.0f, -24.0f));
    AddText(caption, "Next piece", 52.0f, false, kSubtitleColor);
    GameObject& levels = UiObject(engine, "Levels", card);
    Rect(levels).Stretch();
    for (int level = 1; level <= parts.manager->maxLevelIndex; ++level) {
        GameObject& piece = UiObject(engine, "Levels/" + std::to_string(level), levels, false);
        Rect(piece).PlaceAt(Vector2(0.5f, 0.5f), Vector2(800.0f, 400.0f), Vector2(0.0f, -40.0f));
        const std::string id = HomePictures::PieceId(level);
        if (ui::TextureRegistry::Of(engine).Contains(id)) {
            AddPicture(engine, piece, id.c_str(), Color(1.0f));
        }
        parts.pieces.push_back(&piece);
    }
    parts.levels = &levels.AddConfiguredComponent<LevelController>([&](LevelController& c) {
        for (GameObject* piece : parts.pieces) c.LvlList.emplace_back(piece);
    });
    parts.levels->SetLevel(record.levelIndex - 1);

    // The menu: hidden as authored; the start button opens it, later visits show it at once.
    GameObject& menu = UiObject(engine, kMenuName, canvas, false);
    Rect(menu).Stretch();
    menu.AddConfiguredComponent<SlideIn>([](SlideIn& s) { s.offset = Vector2(0.0f, -90.0f); });
    parts.menu = &menu;
    GameObject& levelText = UiObject(engine, "Menu/Level", menu);
    Rect(levelText).PlaceAt(Vector2(0.0f, 1.0f), Vector2(460.0f, 100.0f),
                            Vector2(kEdgeMargin, -kEdgeMargin));
    parts.level = &AddText(levelText, "Level " + std::to_string(record.levelIndex), 64.0f, true,
                           kTextColor, ui::Alignment::MiddleLeft);
    GameObject& moneyText = UiObject(engine, "Menu/Money", menu);
    Rect(moneyText).PlaceAt(Vector2(1.0f, 1.0f), Vector2(460.0f, 100.0f),
                            Vector2(-kEdgeMargin, -kEdgeMargin));
    parts.money = &AddText(moneyText, MoneyText::Format(record.moneyScore), 64.0f, true, kTextColor,
                           ui::Alignment::MiddleRight);
    parts.play = &AddBigButton(engine, menu, kPlayButtonName, "Play");
    parts.play->AddListener([&engine] { engine.LoadScene(kPlayScene); });
    GameObject& slot = UiObject(engine, kLevelsSlotName, menu);
    Rect(slot).PlaceAt(Vector2(0.5f, 0.0f), kLevelsSlotSize,
                       Vector2(0.0f, kLevelsSlotCentreY - 0.5f * kLevelsSlotSize.y));
    parts.levelsSlot = &slot;
    GameObject& levelsFace = UiObject(engine, "LevelsButton/Face", slot);
    Rect(levelsFace).Stretch();
    ui::Image& levelsImage = AddPicture(engine, levelsFace, "home:button", kLevelsButtonColor);
    GameObject& levelsLabel = UiObject(engine, "LevelsButton/Label", slot);
    Rect(levelsLabel).Stretch();
    AddText(levelsLabel, "Levels", 64.0f, true, kTextColor);
    parts.levelsButton = &slot.AddComponent<ui::Button>();
    parts.levelsButton->targetGraphic = &levelsImage;
    parts.levelsButton->AddListener([] { LevelData::goToLevelMenu(); });

    parts.start = &AddBigButton(engine, canvas, kStartButtonName, "Start");
    parts.startButton = &parts.start->gameObject();
    const ObjectRef menuRef = &menu;
    const ObjectRef startRef = parts.startButton;
    parts.start->AddListener([menuRef, startRef] {
        if (GameObject* m = menuRef.Get()) m->SetActive(true);
        if (GameObject* s = startRef.Get()) s->SetActive(false);
    });

    parts.mainMenu = &canvas.AddConfiguredComponent<MainMenuLevels>([&](MainMenuLevels& m) {
        m.Menu = &menu;
        m.StartButton = parts.startButton;
    });
    return parts;
}

}  // namespace turnery
