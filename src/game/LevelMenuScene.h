#pragma once
// LevelMenuScene: the level-select screen, scene "LevelMenu".
//
//   engine.RegisterScene(GameScenes::kLevelMenu, "LevelMenu", [](Engine& e) {
//       LevelMenuScene::Build(e);
//   });
//
// Laid out on the 1080 × 1920 portrait reference screen (taller phones gain height):
//   - a workshop wall of boards that slides a little with the pages (BackgroundParalax);
//   - the heading "Levels" and a home button (top left) back to the home screen;
//   - the pager (LevelMenu) over the middle: the ten levels, nine to a page in a 3 × 3 grid
//     of 280 px tiles, each tile a LevelButton with its number, best score, stars, won mark
//     and lock; a level button opens the play scene on its level;
//   - at the bottom, within the thumb's reach, the back and next page buttons and the page
//     number between them;
//   - a cover in the wall's colour that fades out as the menu appears (Fader).
// The scene switch overlay (template "SceneSwitchAnimator", kept across loads) is registered
// with the templates and made on the first press.
//
// Progress: the player record is the one account of how far the player has come. Each time
// the menu is built, SyncProgress unlocks every level below the record's level and sets
// LevelButton::lastLvl to it, whose button then unlocks (and animates) it. So lastLvl and the
// record never drift apart, whatever set lastLvl in between, and a level reached while the
// menu was not shown still gets its unlock animation the next time it is.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace turnery {

class LevelButton;
class LevelMenu;
namespace ui {
class Button;
}

class LevelMenuScene {
  public:
    /// The scene's name, which LevelData::goToLevelMenu loads.
    static constexpr const char* kName = "LevelMenu";
    /// Template of a level button (an inactive object that the pager activates).
    static constexpr const char* kButtonTemplate = "LevelButton";
    /// Levels listed.
    static constexpr int kLevelCount = 10;
    /// Buttons on a page (3 × 3).
    static constexpr int kLevelsPerPage = 9;
    /// Side of a level tile, reference pixels.
    static constexpr float kTileSize = 280.0f;
    /// Gap between tiles (columns, rows), reference pixels.
    static constexpr Vector2 kTileGap{50.0f, 60.0f};
    /// The pager's height, reference pixels; it spans the width and sits kPagerRaise above
    /// the middle.
    static constexpr float kPagerHeight = 1100.0f;
    static constexpr float kPagerRaise = 40.0f;
    /// Size of the home and page buttons, reference pixels.
    static constexpr Vector2 kButtonSize{180.0f, 140.0f};
    /// Centre height of the page buttons above the bottom edge, reference pixels.
    static constexpr float kPageButtonsHeight = 260.0f;
    /// Inset of the corner buttons from the screen's edges, reference pixels.
    static constexpr float kEdgeInset = 60.0f;

    /// The objects the builder made. Pointers into the engine, valid until destroyed.
    struct Parts {
        /// The pager.
        LevelMenu* menu = nullptr;
        /// The level buttons in level order.
        std::vector<LevelButton*> buttons;
        /// Back a page, forward a page, and home.
        ui::Button* previous = nullptr;
        ui::Button* next = nullptr;
        ui::Button* home = nullptr;
    };

    /// One level as the menu shows it.
    struct LevelReading {
        /// Level number.
        int level = 0;
        /// Shown locked.
        bool locked = true;
        /// The won mark is on.
        bool won = false;
        /// Stars shown.
        int stars = 0;
        /// The score text.
        std::string score;
        /// The lock animator's state: "Locked", "Unlock" (playing) or "Unlocked".
        std::string lock;
    };
    /// What the menu shows, for the command line's summary.
    struct Readings {
        /// The page shown, from 1.
        int page = 1;
        /// The levels in order.
        std::vector<LevelReading> levels;
    };

    /// Registers the level button and scene switch templates (once per engine is enough;
    /// again replaces them).
    static void RegisterTemplates(Engine& engine);
    /// Builds the scene into the engine's active scene; syncs the progress first.
    static Parts Build(Engine& engine);
    /// Reads the player record, unlocks every level below its level and sets lastLvl to it
    /// (held to 1 … kLevelCount); returns that level. A record that cannot be read counts as
    /// level 1, with a warning.
    static int SyncProgress();
    /// What a built menu shows now; none when no menu is loaded.
    static std::optional<Readings> Read(const Engine& engine);
};

}  // namespace turnery
