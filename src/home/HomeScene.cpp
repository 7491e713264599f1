#include "home/HomeScene.h"

#include <memory>
#include <string>

#include "game/GameScenes.h"
#include "home/HomePictures.h"
#include "home/SettingsPanel.h"
#include "home/SlideIn.h"
#include "interface/MoneyText.h"
#include "interface/SaveNotice.h"
#include "levels/PieceOfTheDay.h"
#include "levelmenu/ScoreText.h"
#include "look/Look.h"
#include "platform/core/EventSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextureRegistry.h"
#include "platform/ui/UiBuild.h"
#include "progress/DailyPiece.h"
#include "progress/LevelData.h"
#include "progress/LevelManager.h"
#include "progress/LevelPatterns.h"
#include "progress/MainMenuLevels.h"

namespace turnery {

namespace {

const Color kTitleColor{1.0f, 0.91f, 0.74f, 1.0f};
const Color kSubtitleColor{0.96f, 0.84f, 0.66f, 0.85f};
const Color kTextColor = look::kText;
/// The big buttons: a warm amber that stands out from the dark wall, for the one thing to do.
const Color kBigButtonColor{0.93f, 0.56f, 0.15f, 1.0f};
const Color kButtonShadowColor{0.05f, 0.03f, 0.02f, 0.55f};
/// The level-select button: a darker wood than the play button, second in line.
const Color kLevelsButtonColor{0.62f, 0.4f, 0.2f, 1.0f};
const Color kCardColor{0.07f, 0.04f, 0.02f, 0.42f};
/// Dark shadow under texts, so white reads on the wall and on the buttons.
const Color kTextShadowColor = look::kTextShadow;

/// Every button that changes the screen ignores presses while the menu slides in (a finger
/// that lands on a moving button lifts off somewhere else) and for a moment after: the guard
/// starts when the button shows, with the slide, and outlasts it. Both count unscaled time.
static_assert(SlideIn::kDefaultSeconds < ui::Button::kScreenGuardSeconds,
              "the menu's buttons must stay guarded until the menu stands still");
void GuardWhileTheMenuSlides(ui::Button& button) {
    button.pressGuardSeconds = ui::Button::kScreenGuardSeconds;
}

ui::Text& AddText(GameObject& object, const std::string& text, float size, bool bold,
                  const Color& color, ui::Alignment alignment = ui::Alignment::MiddleCenter) {
    ui::Text& label = ui::AddLabel(object, text, size, bold, color, alignment);
    label.shadowColor = kTextShadowColor;
    // The shadow grows with the text: size 190 gives 11.4 units on each axis, size 52 about 3.1.
    label.shadowOffset = Vector2(0.06f * size, -0.06f * size);
    return label;
}

/// A big button named `name` under `parent`, centred kBigButtonCentreY above the bottom: a
/// shadow, an amber face and a label, which press in together.
ui::Button& AddBigButton(Engine& engine, GameObject& parent, const char* name,
                         const std::string& label) {
    GameObject& object = ui::CreateUiObject(engine, name, parent);
    ui::RectOf(object).PlaceAt(Vector2(0.5f, 0.0f), HomeScene::kBigButtonSize,
                               Vector2(0.0f, HomeScene::kBigButtonCentreY));
    ui::RectOf(object).pivot = Vector2(0.5f);
    ui::RectOf(object).anchoredPosition = Vector2(0.0f, HomeScene::kBigButtonCentreY);

    GameObject& shadow = ui::CreateUiObject(engine, std::string(name) + "/Shadow", object);
    ui::RectOf(shadow).Stretch();
    ui::RectOf(shadow).anchoredPosition = Vector2(0.0f, -12.0f);
    ui::AddPicture(engine, shadow, "home:button", kButtonShadowColor);
    GameObject& face = ui::CreateUiObject(engine, std::string(name) + "/Face", object);
    ui::RectOf(face).Stretch();
    ui::Image& faceImage = ui::AddPicture(engine, face, "home:button", kBigButtonColor);
    GameObject& text = ui::CreateUiObject(engine, std::string(name) + "/Label", object);
    ui::RectOf(text).Stretch();
    AddText(text, label, 96.0f, true, kTextColor);

    auto& button = object.AddComponent<ui::Button>();
    button.targetGraphic = &faceImage;
    // Start and Play lie on one spot: a double tap on Start must not land on Play.
    GuardWhileTheMenuSlides(button);
    return button;
}

/// The piece of the day, between the card and the play button: its family, and the day's
/// best once passed. A tap plays it.
ui::Button& AddDailyButton(Engine& engine, GameObject& menu, int level) {
    const DailyPiece::Date today = DailyPiece::Today();
    const GeneratedPattern piece = PieceOfTheDay::Pattern(today, level);
    std::string label = "Today: " + std::string(PatternGenerator::FamilyName(piece.family));
    if (const float best = DailyPiece::BestScore(today); best > 0.0f) {
        label += "  " + ScoreText::ForAccuracy(best);
    }
    GameObject& slot = ui::CreateUiObject(engine, HomeScene::kDailyButtonName, menu);
    ui::RectOf(slot).PlaceAt(
        Vector2(0.5f, 0.0f), HomeScene::kDailySize,
        Vector2(0.0f, HomeScene::kDailyCentreY - 0.5f * HomeScene::kDailySize.y));
    ui::Image& face = ui::AddPicture(engine, slot, "home:button", kLevelsButtonColor);
    GameObject& text = ui::CreateUiObject(engine, "DailyButton/Label", slot);
    ui::RectOf(text).Stretch();
    AddText(text, label, 44.0f, true, kTextColor);
    auto& button = slot.AddComponent<ui::Button>();
    button.targetGraphic = &face;
    GuardWhileTheMenuSlides(button);
    button.AddListener([&engine, today] {
        DailyPiece::Choose(today);
        engine.LoadScene(HomeScene::kPlayScene);
    });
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
    HomePictures::RegisterAll(ui::TextureRegistry::Of(engine), record.levelIndex);

    if (engine.FindObjectOfType<EventSystem>() == nullptr) {
        engine.CreateObject("EventSystem").AddComponent<EventSystem>();
    }
    GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddConfiguredComponent<ui::Canvas>(
        [](ui::Canvas& c) { c.referenceResolution = Vector2(kReferenceWidth, kReferenceHeight); });
    parts.canvas = &canvas;

    GameObject& wall = ui::CreateUiObject(engine, "Backdrop", canvas);
    ui::RectOf(wall).Stretch();
    ui::AddPicture(engine, wall, "home:backdrop", Color(1.0f));

    // The name at the top.
    GameObject& title = ui::CreateUiObject(engine, "Title", canvas);
    ui::RectOf(title).PlaceAt(Vector2(0.5f, 1.0f), Vector2(1000.0f, 240.0f),
                              Vector2(0.0f, -230.0f));
    AddText(title, "Turnery", 190.0f, true, kTitleColor);
    GameObject& subtitle = ui::CreateUiObject(engine, "Subtitle", canvas);
    ui::RectOf(subtitle).PlaceAt(Vector2(0.5f, 1.0f), Vector2(1000.0f, 80.0f),
                                 Vector2(0.0f, -470.0f));
    AddText(subtitle, "Carve it. Paint it. Sell it.", 52.0f, false, kSubtitleColor);

    // The next piece on a card in the middle, with its name under it.
    GameObject& card = ui::CreateUiObject(engine, "NextPiece", canvas);
    ui::RectOf(card).PlaceAt(Vector2(0.5f, 0.5f), Vector2(900.0f, 600.0f), Vector2(0.0f, 40.0f));
    ui::AddPicture(engine, card, "home:panel", kCardColor);
    GameObject& caption = ui::CreateUiObject(engine, "NextPiece/Caption", card);
    ui::RectOf(caption).PlaceAt(Vector2(0.5f, 1.0f), Vector2(860.0f, 90.0f), Vector2(0.0f, -24.0f));
    AddText(caption, "Next piece", 52.0f, false, kSubtitleColor);
    // Only the record's piece is drawn: the levels go on without end.
    parts.pieceLevel = record.levelIndex;
    GameObject& piece =
        ui::CreateUiObject(engine, "Levels/" + std::to_string(parts.pieceLevel), card);
    ui::RectOf(piece).PlaceAt(Vector2(0.5f, 0.5f), Vector2(800.0f, 400.0f), Vector2(0.0f, -20.0f));
    const std::string id = HomePictures::PieceId(parts.pieceLevel);
    if (ui::TextureRegistry::Of(engine).Contains(id))
        ui::AddPicture(engine, piece, id, Color(1.0f));
    parts.piece = &piece;
    GameObject& name = ui::CreateUiObject(engine, "NextPiece/Name", card);
    ui::RectOf(name).PlaceAt(Vector2(0.5f, 0.0f), Vector2(860.0f, 80.0f), Vector2(0.0f, 60.0f));
    parts.pieceName =
        &AddText(name, LevelPatterns::Name(parts.pieceLevel), 52.0f, true, kTextColor);

    // The menu: hidden as authored; the start button opens it, later visits show it at once.
    GameObject& menu = ui::CreateUiObject(engine, kMenuName, canvas, false);
    ui::RectOf(menu).Stretch();
    menu.AddConfiguredComponent<SlideIn>([](SlideIn& s) { s.offset = Vector2(0.0f, -90.0f); });
    parts.menu = &menu;
    GameObject& levelText = ui::CreateUiObject(engine, "Menu/Level", menu);
    ui::RectOf(levelText).PlaceAt(Vector2(0.0f, 1.0f), Vector2(460.0f, 100.0f),
                                  Vector2(kEdgeMargin, -kEdgeMargin));
    parts.level = &AddText(levelText, "Level " + std::to_string(record.levelIndex), 64.0f, true,
                           kTextColor, ui::Alignment::MiddleLeft);
    GameObject& moneyText = ui::CreateUiObject(engine, "Menu/Money", menu);
    // Left of the settings gear in the corner.
    ui::RectOf(moneyText).PlaceAt(
        Vector2(1.0f, 1.0f), Vector2(460.0f, 100.0f),
        Vector2(-kEdgeMargin - SettingsPanel::kGearSize - 20.0f, -kEdgeMargin - 20.0f));
    parts.money = &AddText(moneyText, MoneyText::Format(record.moneyScore), 64.0f, true, kTextColor,
                           ui::Alignment::MiddleRight);
    parts.play = &AddBigButton(engine, menu, kPlayButtonName, "Play");
    parts.play->AddListener([&engine] { engine.LoadScene(kPlayScene); });
    GameObject& slot = ui::CreateUiObject(engine, kLevelsSlotName, menu);
    ui::RectOf(slot).PlaceAt(Vector2(0.5f, 0.0f), kLevelsSlotSize,
                             Vector2(0.0f, kLevelsSlotCentreY - 0.5f * kLevelsSlotSize.y));
    parts.levelsSlot = &slot;
    GameObject& levelsFace = ui::CreateUiObject(engine, "LevelsButton/Face", slot);
    ui::RectOf(levelsFace).Stretch();
    ui::Image& levelsImage = ui::AddPicture(engine, levelsFace, "home:button", kLevelsButtonColor);
    GameObject& levelsLabel = ui::CreateUiObject(engine, "LevelsButton/Label", slot);
    ui::RectOf(levelsLabel).Stretch();
    AddText(levelsLabel, "Levels", 48.0f, true, kTextColor);
    parts.levelsButton = &slot.AddComponent<ui::Button>();
    parts.levelsButton->targetGraphic = &levelsImage;
    GuardWhileTheMenuSlides(*parts.levelsButton);
    parts.levelsButton->AddListener([] { LevelData::goToLevelMenu(); });
    // The showroom beside it, in the same wood.
    GameObject& showroom = ui::CreateUiObject(engine, kShowroomButtonName, menu);
    ui::RectOf(showroom).PlaceAt(Vector2(0.5f, 0.0f), kLevelsSlotSize,
                                 Vector2(kSecondRowOffsetX, kLevelsSlotCentreY - 0.5f * kLevelsSlotSize.y));
    GameObject& showroomFace = ui::CreateUiObject(engine, "ShowroomButton/Face", showroom);
    ui::RectOf(showroomFace).Stretch();
    ui::Image& showroomImage = ui::AddPicture(engine, showroomFace, "home:button", kLevelsButtonColor);
    GameObject& showroomLabel = ui::CreateUiObject(engine, "ShowroomButton/Label", showroom);
    ui::RectOf(showroomLabel).Stretch();
    AddText(showroomLabel, "Showroom", 48.0f, true, kTextColor);
    parts.showroomButton = &showroom.AddComponent<ui::Button>();
    parts.showroomButton->targetGraphic = &showroomImage;
    GuardWhileTheMenuSlides(*parts.showroomButton);
    parts.showroomButton->AddListener([&engine] { engine.LoadScene(GameScenes::kShowroom); });

    parts.daily = &AddDailyButton(engine, menu, record.levelIndex);

    // The shop, in the menu's bottom row left of "Levels".
    GameObject& shop = ui::CreateUiObject(engine, kShopButtonName, menu);
    ui::RectOf(shop).PlaceAt(Vector2(0.5f, 0.0f), kLevelsSlotSize,
                             Vector2(-kSecondRowOffsetX, kLevelsSlotCentreY - 0.5f * kLevelsSlotSize.y));
    ui::Image& shopImage = ui::AddPicture(engine, shop, "home:button", kLevelsButtonColor);
    GameObject& shopLabel = ui::CreateUiObject(engine, "ShopButton/Label", shop);
    ui::RectOf(shopLabel).Stretch();
    AddText(shopLabel, "Shop", 48.0f, true, kTextColor);
    parts.shopButton = &shop.AddComponent<ui::Button>();
    parts.shopButton->targetGraphic = &shopImage;
    GuardWhileTheMenuSlides(*parts.shopButton);
    parts.shopButton->AddListener([&engine] { engine.LoadScene(GameScenes::kShop); });

    parts.start = &AddBigButton(engine, canvas, kStartButtonName, "Start");
    parts.startButton = &parts.start->gameObject();
    const ObjectRef menuRef = &menu;
    const ObjectRef startRef = parts.startButton;
    parts.start->AddListener([menuRef, startRef] {
        if (GameObject* m = menuRef.Get()) m->SetActive(true);
        if (GameObject* s = startRef.Get()) s->SetActive(false);
    });

    SaveNotice::Build(engine, canvas);  // over everything else

    parts.mainMenu = &canvas.AddConfiguredComponent<MainMenuLevels>([&](MainMenuLevels& m) {
        m.Menu = &menu;
        m.StartButton = parts.startButton;
    });
    parts.settings = SettingsPanel::Build(engine, canvas);
    return parts;
}

}  // namespace turnery
