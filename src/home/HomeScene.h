#pragma once
// HomeScene: scene 0, the home screen, laid out on the 1080 × 1920 portrait reference screen.
//
//   engine.RegisterScene(0, "Home", [](Engine& e) { HomeScene::Build(e); });
//
// What it builds (reference pixels):
//   - the workshop wall behind everything, the game's name and a line under it at the top;
//   - the next piece on a card in the middle: the record's level's picture ("Levels/<n>"),
//     the only piece picture drawn, and the generated piece's name under it;
//   - "StartButton": a big button at the bottom, shown as authored on the first visit after
//     the program starts; a tap hides it and shows the menu;
//   - "Menu", hidden as authored: the top bar ("Level N" at the left, the money at the right)
//     and the big "PlayButton" where the start button was, which opens the play scene (the
//     play scene's level manager reads the record's level); below it "LevelsButtonSlot", the
//     "Levels" button, which opens the level menu (LevelData::goToLevelMenu), and right of
//     it "ShowroomButton", which opens the showroom. MainMenuLevels shows the menu at once on
//     every later visit (an evaluated level comes back here); it slides in. Between the card
//     and the play button, "DailyButton": the piece of the day (DailyPiece), which plays it.
//     Every button of the menu, and Start, ignores presses (and counts as not usable yet) in
//     its first Button::kScreenGuardSeconds on screen, longer than the menu's slide.
//   - the level manager, loaded when the scene is built: the record from disk.

#include <vector>

#include "home/SettingsPanel.h"
#include "look/Look.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace turnery {

class LevelManager;
class MainMenuLevels;
namespace ui {
class Button;
class Text;
}  // namespace ui

class HomeScene {
  public:
    /// The objects the builder made. Pointers into the engine, valid until destroyed.
    struct Parts {
        /// The canvas's root object; it carries the MainMenuLevels.
        GameObject* canvas = nullptr;
        /// The menu (top bar, play button, the level-select button's place); hidden as built.
        GameObject* menu = nullptr;
        /// The start button's object; shown as built.
        GameObject* startButton = nullptr;
        /// The two buttons.
        ui::Button* start = nullptr;
        ui::Button* play = nullptr;
        /// Texts of the top bar: "Level N" and the money.
        ui::Text* level = nullptr;
        ui::Text* money = nullptr;
        /// The level-select button's place, and the button on it.
        GameObject* levelsSlot = nullptr;
        ui::Button* levelsButton = nullptr;
        /// The showroom's button, beside the level-select one.
        ui::Button* showroomButton = nullptr;
        /// The piece of the day's button, in the menu between the card and the play button.
        ui::Button* daily = nullptr;
        /// The next piece's picture, the level it is of, and its name under it (empty for an
        /// authored level).
        GameObject* piece = nullptr;
        int pieceLevel = 0;
        ui::Text* pieceName = nullptr;
        /// The shop's button.
        ui::Button* shopButton = nullptr;
        /// Decides whether the menu or the start button shows when the screen starts.
        MainMenuLevels* mainMenu = nullptr;
        /// The level manager holding the record.
        LevelManager* manager = nullptr;
        /// The settings gear and its panel.
        SettingsPanel::Parts settings;
    };

    /// Object names that a player (or a bot) looks for.
    static constexpr const char* kStartButtonName = "StartButton";
    static constexpr const char* kPlayButtonName = "PlayButton";
    static constexpr const char* kMenuName = "Menu";
    static constexpr const char* kLevelsSlotName = "LevelsButtonSlot";
    static constexpr const char* kShowroomButtonName = "ShowroomButton";
    static constexpr const char* kDailyButtonName = "DailyButton";
    /// The shop's button, left of the level-select button.
    static constexpr const char* kShopButtonName = "ShopButton";
    /// The scene the play button opens.
    static constexpr int kPlayScene = 1;

    /// Reference screen, pixels.
    static constexpr float kReferenceWidth = look::kReferenceWidth;
    static constexpr float kReferenceHeight = look::kReferenceHeight;
    /// Free margin along every screen edge, reference pixels.
    static constexpr float kEdgeMargin = 40.0f;
    /// The start and play buttons: size and centre's height above the bottom edge.
    static constexpr Vector2 kBigButtonSize{640.0f, 200.0f};
    static constexpr float kBigButtonCentreY = 460.0f;
    /// The bottom row of the menu, three buttons of one size: the shop at the left, the
    /// level-select button in the middle, the showroom at the right. Size, the row's centre
    /// height above the bottom edge, and the outer buttons' offset from the middle.
    static constexpr Vector2 kLevelsSlotSize{320.0f, 140.0f};
    static constexpr float kLevelsSlotCentreY = 220.0f;
    static constexpr float kSecondRowOffsetX = 340.0f;
    /// The piece of the day's button: size and centre height above the bottom.
    static constexpr Vector2 kDailySize{640.0f, 140.0f};
    static constexpr float kDailyCentreY = 630.0f;

    /// Builds the scene into the engine's active scene. Throws Assets::Error naming the file
    /// when a level's pattern is malformed.
    static Parts Build(Engine& engine);
};

}  // namespace turnery
