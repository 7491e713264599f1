#include "game/LevelMenuScene.h"

#include <algorithm>
#include <string>

#include "game/GameScenes.h"
#include "game/MenuPictures.h"
#include "game/ToolPictures.h"
#include "levelmenu/BackgroundParalax.h"
#include "levelmenu/ChangePageButton.h"
#include "levelmenu/Fader.h"
#include "levelmenu/LevelButton.h"
#include "levelmenu/ScoreText.h"
#include "levelmenu/LevelMenu.h"
#include "levelmenu/LevelPageNum.h"
#include "levelmenu/RectAnimationTarget.h"
#include "levelmenu/SceneSwitchAnimator.h"
#include "levelmenu/ScrollRectPager.h"
#include "levels/PatternGenerator.h"
#include "look/Look.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/EventSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PersistentData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextureRegistry.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuild.h"
#include "progress/DailyPiece.h"
#include "progress/LevelData.h"
#include "progress/LevelManager.h"
#include "progress/LevelPatterns.h"
#include "progress/PlayerData.h"
#include "progress/ProgressCommit.h"
#include "progress/StoredBool.h"
#include "shop/PlayerKit.h"

namespace turnery {

namespace {

constexpr Vector2 kReference = look::kReference;
/// The workshop wall: warm and dark, so the wooden tiles read first.
constexpr Color kWall{0.40f, 0.28f, 0.19f, 1.0f};
constexpr Color kCover{0.16f, 0.10f, 0.06f, 1.0f};
constexpr Color kTile{0.86f, 0.62f, 0.36f, 1.0f};
constexpr Color kLockedTile{0.5f, 0.42f, 0.36f, 1.0f};
constexpr Color kEmptyCell{0.3f, 0.2f, 0.12f, 0.0f};
constexpr Color kPageButton{0.55f, 0.36f, 0.2f, 1.0f};
constexpr Color kLockTint{0.98f, 0.93f, 0.82f, 1.0f};
constexpr Color kWonTint = look::kVerdictGreen;
constexpr Color kSwitchCover{0.22f, 0.14f, 0.08f, 1.0f};
constexpr Color kTextColor = look::kText;
constexpr Color kTextShadow = look::kTextShadow;
/// How far the wall slides from the first page to the last, reference pixels a side.
constexpr float kWallTravel = 200.0f;
/// The cover's fade, opacity per second: gone in half a second.
constexpr float kCoverFadeSpeed = 2.0f;

GameObject& Child(GameObject& parent, const std::string& name) {
    return ui::RectTransform::CreateChild(parent, name).gameObject();
}

ui::Text& AddText(GameObject& object, const std::string& text, float size, bool bold) {
    ui::Text& label = ui::AddLabel(object, text, size, bold, kTextColor);
    label.shadowColor = kTextShadow;
    return label;
}

// Puts an animator and the RectAnimationTarget beside it on `part`, playing the controller asset.
// A missing asset throws and names the path, so a tile is never built with a still lock or star
// row.
void Animate(GameObject& part, const char* asset) {
    auto controller = AnimatorController::Load(asset);
    if (!controller) throw std::runtime_error(std::string("LevelMenuScene: no asset ") + asset);
    part.AddComponent<RectAnimationTarget>();
    part.AddConfiguredComponent<Animator>([&](Animator& a) { a.SetController(controller); });
}

/// A level tile: background, number, name, score, won mark, lock and three stars. Inactive,
/// so that its LevelButton sets up once the pager has given it its level.
GameObject& BuildLevelButton(Engine& engine) {
    GameObject& tile = engine.CreateObject(LevelMenuScene::kButtonTemplate, false);
    tile.AddComponent<ui::RectTransform>().sizeDelta = Vector2(LevelMenuScene::kTileSize);
    ui::AddPicture(engine, tile, "menu:tile", kTile).raycastTarget = true;
    // A locked tile is darker wood, still solid.
    tile.AddComponent<ui::Button>().disabledColor = kLockedTile;

    GameObject& number = Child(tile, "LevelNum");
    ui::RectOf(number).PlaceAt(Vector2(0.5f), Vector2(260.0f, 130.0f), Vector2(0.0f, -8.0f));
    AddText(number, "", 110.0f, true);
    // A generated piece's family along the top edge, where the stars stand once earned.
    GameObject& name = Child(tile, "LevelName");
    ui::RectOf(name).PlaceAt(Vector2(0.5f, 1.0f), Vector2(260.0f, 34.0f), Vector2(0.0f, -30.0f));
    AddText(name, "", 26.0f, false);
    GameObject& score = Child(tile, "Score");
    ui::RectOf(score).PlaceAt(Vector2(0.5f, 0.0f), Vector2(260.0f, 56.0f), Vector2(0.0f, 22.0f));
    AddText(score, "", 40.0f, true);

    // The won mark shows, never takes a touch: the toggle's own rectangle is a point in the
    // tile's corner (a toggle takes touches over its rectangle), its tick drawn beside it.
    GameObject& won = Child(tile, "Won");
    ui::RectOf(won).PlaceAt(Vector2(1.0f), Vector2(0.0f), Vector2(-42.0f));
    GameObject& tick = Child(won, "Tick");
    ui::RectOf(tick).PlaceAt(Vector2(0.5f), Vector2(64.0f));
    auto& mark = ui::AddPicture(engine, tick, "menu:check", kWonTint);
    won.AddConfiguredComponent<ui::Toggle>([&](ui::Toggle& t) {
        t.graphic = &mark;
        t.interactable = false;
    });

    GameObject& lock = Child(tile, "Lock");
    ui::RectOf(lock).PlaceAt(Vector2(0.5f), Vector2(150.0f), Vector2(0.0f));
    ui::AddPicture(engine, lock, "menu:lock", kLockTint);
    Animate(lock, "Animations/LevelLock");

    GameObject& stars = Child(tile, "Stars");
    ui::RectOf(stars).PlaceAt(Vector2(0.0f, 1.0f), Vector2(180.0f, 60.0f), Vector2(16.0f, -12.0f));
    for (int k = 0; k < 3; ++k) {
        GameObject& star = Child(stars, "Star" + std::to_string(k + 1));
        ui::RectOf(star).PlaceAt(Vector2(0.0f, 0.5f), Vector2(58.0f), Vector2(60.0f * k, 0.0f));
        ui::RectOf(star).pivot = Vector2(0.0f, 0.5f);
        ui::AddPicture(engine, star, "menu:star", Color(1.0f));
    }
    Animate(stars, "Animations/LevelStars");

    tile.AddConfiguredComponent<LevelButton>([](LevelButton& b) {
        b.showLevelName = true;
        b.showStars = true;
        b.showWonToggle = true;
        b.roundScore = 1;
    });
    return tile;
}

/// The scene switch: a disc in the wall's dark colour that grows from the pressed tile over
/// the whole screen, holds while the next scene loads, and shrinks away.
GameObject& BuildSceneSwitch(Engine& engine) {
    GameObject& overlay = engine.CreateObject(SceneSwitchAnimator::kTemplate);
    overlay.AddComponent<ui::RectTransform>();
    overlay.AddConfiguredComponent<ui::Canvas>([](ui::Canvas& c) {
        c.referenceResolution = kReference;
        c.sortingOrder = 1000;  // over every scene's interface
    });
    GameObject& image = Child(overlay, SceneSwitchAnimator::kImageName);
    // Wide enough to cover a tall phone from any point of it.
    ui::RectOf(image).sizeDelta = Vector2(5400.0f);
    // Scaled to nothing at first, so the overlay covers no part of the screen until its animation
    // enlarges the disc.
    ui::RectOf(image).scale = Vector2(0.0f);
    ui::AddPicture(engine, image, "menu:disc", kSwitchCover);
    // The animation target sits on the image while the Animator sits on the overlay above it.
    // Animate() puts both on one object, so it cannot be used here.
    image.AddComponent<RectAnimationTarget>();
    auto controller = AnimatorController::Load("Animations/SceneSwitch");
    if (!controller) throw std::runtime_error("LevelMenuScene: no asset Animations/SceneSwitch");
    overlay.AddConfiguredComponent<Animator>([&](Animator& a) { a.SetController(controller); });
    overlay.AddComponent<SceneSwitchAnimator>();
    return overlay;
}

// Makes a square button from the same wooden tile picture as the levels, with a 96-pixel icon in
// its middle. The tile takes the touches; the returned button has no listener yet, so the caller
// must add one.
ui::Button& AddIconButton(Engine& engine, GameObject& object, const char* icon) {
    ui::AddPicture(engine, object, "menu:tile", kPageButton).raycastTarget = true;
    auto& button = object.AddComponent<ui::Button>();
    GameObject& picture = Child(object, "Icon");
    ui::RectOf(picture).PlaceAt(Vector2(0.5f), Vector2(96.0f));
    ui::AddPicture(engine, picture, icon, Color(1.0f));
    return button;
}

/// The last seven days' pieces in a row, the oldest at the left: each tile shows its day and
/// the day's best score, and a tap plays that day's piece.
void AddDayRow(Engine& engine, GameObject& canvas, std::vector<ui::Button*>& buttons) {
    static constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    GameObject& row = Child(canvas, "Days");
    ui::RectOf(row).PlaceAt(Vector2(0.5f, 1.0f), Vector2(kReference.x, LevelMenuScene::kDayTile.y),
                            Vector2(0.0f, -LevelMenuScene::kDayRowDrop));
    std::vector<DailyPiece::Date> days = DailyPiece::LastDays(DailyPiece::Today());
    std::reverse(days.begin(), days.end());
    // Seven finger-sized tiles fill the width between the edge margins.
    const float pitch = LevelMenuScene::kDayTile.x + 3.0f;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const DailyPiece::Date day = days[i];
        GameObject& tile = Child(row, "Day" + std::to_string(i + 1));
        const float x =
            (static_cast<float>(i) - 0.5f * static_cast<float>(days.size() - 1)) * pitch;
        ui::RectOf(tile).PlaceAt(Vector2(0.5f), LevelMenuScene::kDayTile, Vector2(x, 0.0f));
        ui::AddPicture(engine, tile, "menu:tile", kPageButton).raycastTarget = true;
        GameObject& date = Child(tile, "Date");
        ui::RectOf(date).PlaceAt(Vector2(0.5f, 1.0f), Vector2(130.0f, 50.0f),
                                 Vector2(0.0f, -36.0f));
        AddText(date, std::to_string(day.day) + " " + kMonths[day.month - 1], 32.0f, true);
        GameObject& best = Child(tile, "Best");
        ui::RectOf(best).PlaceAt(Vector2(0.5f, 0.0f), Vector2(130.0f, 44.0f), Vector2(0.0f, 34.0f));
        const float score = DailyPiece::BestScore(day);
        AddText(best,
                score > 0.0f ? ScoreText::ForAccuracy(score) : "-",
                30.0f, false);
        auto& button = tile.AddComponent<ui::Button>();
        button.AddListener([&engine, day] {
            DailyPiece::Choose(day);
            engine.LoadScene(GameScenes::kPlay);
        });
        buttons.push_back(&button);
    }
}

}  // namespace

// Stores builders only; no object is made until the engine runs one of them. GameScenes::Register
// calls this at start-up, and Build calls it when the tile template is absent.
void LevelMenuScene::RegisterTemplates(Engine& engine) {
    engine.RegisterTemplate(kButtonTemplate,
                            [](Engine& e) -> GameObject& { return BuildLevelButton(e); });
    engine.RegisterTemplate(SceneSwitchAnimator::kTemplate,
                            [](Engine& e) -> GameObject& { return BuildSceneSwitch(e); });
}

int LevelMenuScene::ListedLevels(int reached) {
    // Whole pages up to and including the page after the record's level: never more than a
    // page of locked levels ahead of it.
    const int pages = (std::max(reached, 1) + kLevelsPerPage) / kLevelsPerPage;
    const int listed = std::max(kAuthoredListed, pages * kLevelsPerPage);
    return std::min(listed, PatternGenerator::kLevelCount);
}

int LevelMenuScene::SyncProgress() {
    int reached = 1;
    try {
        PlayerData::SetFilePath(PersistentData::Folder() / LevelManager::kFileName);
        ProgressCommit::Recover();
        PlayerData record;
        record.Load();
        reached = record.levelIndex;
    } catch (const std::exception& e) {
        Log::Warning(std::string("LevelMenuScene: the player record cannot be read (") + e.what() +
                     "); the menu shows the progress of a new player");
    }
    // Past the last level (the whole game passed) every level stays open.
    reached = std::clamp(reached, 1, PatternGenerator::kLevelCount);
    // A padlock pops away only over a level this menu once showed locked: on the first visit
    // (no level record yet) the levels already reached open without it.
    const bool firstVisit = !StoredBool::HasBoolKey("Lvl1_isLocked");
    for (int level = 1; level <= reached; ++level) {
        LevelData::isLocked(level);  // creates the record, locked, the first time
        if (level < reached || firstVisit) LevelData::setLock(level, false);
        if (firstVisit) LevelData::AnimateUnlock(level, false);
    }
    LevelButton::lastLvl = reached;
    return reached;
}

LevelMenuScene::Parts LevelMenuScene::Build(Engine& engine) {
    // The registry outlives scenes: the pictures are drawn once a run.
    ui::TextureRegistry& pictures = ui::TextureRegistry::Of(engine);
    if (!pictures.Contains("ui:next")) ToolPictures::RegisterAll(pictures);
    if (!pictures.Contains("menu:tile")) MenuPictures::RegisterAll(pictures);
    if (!engine.HasTemplate(kButtonTemplate)) RegisterTemplates(engine);
    const int listed = ListedLevels(SyncProgress());

    ui::EnsureEventSystem(engine);
    GameObject& canvas = ui::CreateScreenCanvas(engine, "MenuCanvas", kReference);

    // The wall, wider than the screen so that it can slide.
    GameObject& wall = Child(canvas, "Wall");
    ui::RectOf(wall).anchorMin = Vector2(0.5f, 0.0f);
    ui::RectOf(wall).anchorMax = Vector2(0.5f, 1.0f);
    ui::RectOf(wall).sizeDelta = Vector2(kReference.x + 2.0f * kWallTravel + 200.0f, 0.0f);
    ui::AddPicture(engine, wall, "menu:planks", kWall);
    wall.AddConfiguredComponent<BackgroundParalax>([](BackgroundParalax& b) {
        b.pos0 = Vector3(kWallTravel, 0.0f, 0.0f);
        b.pos1 = Vector3(-kWallTravel, 0.0f, 0.0f);
    });

    GameObject& title = Child(canvas, "Title");
    ui::RectOf(title).PlaceAt(Vector2(0.5f, 1.0f), Vector2(700.0f, 140.0f), Vector2(0.0f, -90.0f));
    AddText(title, "Levels", 96.0f, true);

    Parts parts;
    AddDayRow(engine, canvas, parts.days);
    GameObject& home = Child(canvas, "Home");
    ui::RectOf(home).PlaceAt(Vector2(0.0f, 1.0f), kButtonSize, Vector2(kEdgeInset, -90.0f));
    parts.home = &AddIconButton(engine, home, "menu:home");
    parts.home->AddListener([&engine] { engine.LoadScene(GameScenes::kHome); });

    // The pager: its own rectangle is one page; Viewport/Content hold the pages in a row.
    ui::ScrollRect& view =
        ui::ScrollRect::Build(canvas, "LevelMenu", Vector2(kReference.x, kPagerHeight));
    GameObject& pager = view.gameObject();
    ui::RectOf(pager).anchorMin = Vector2(0.0f, 0.5f);
    ui::RectOf(pager).anchorMax = Vector2(1.0f, 0.5f);
    ui::RectOf(pager).sizeDelta = Vector2(0.0f, kPagerHeight);
    ui::RectOf(pager).anchoredPosition = Vector2(0.0f, kPagerRaise);
    GameObject& content = view.Content().gameObject();
    content.AddComponent<ui::GridLayoutGroup>().childAlignment = ui::Alignment::UpperLeft;
    pager.AddComponent<ScrollRectPager>();

    parts.menu = &pager.AddConfiguredComponent<LevelMenu>([listed](LevelMenu& m) {
        m.levelPageConstraint = ui::GridConstraint::FixedColumnCount;
        m.constraintCount = 3;
        m.levelsPerPage = kLevelsPerPage;
        m.levelButton = kButtonTemplate;
        m.buttonSize = Vector2(kTileSize);
        m.spacing = kTileGap;
        m.direction = LevelMenu::directions::Horizontal;
        m.recoilSpeed = 12.0f;
        for (int level = 1; level <= listed; ++level) {
            // A generated level's tile carries its piece's family under the number.
            std::string family;
            if (LevelPatterns::IsGenerated(level)) {
                family = PatternGenerator::FamilyName(PatternGenerator::ForLevel(level).family);
            }
            m.levels.push_back(LD{level, std::move(family), GameScenes::kPlayName});
        }
    });
    parts.menu->Rebuild();
    // The cells that fill the last page keep the grid in place and draw nothing: the wall
    // shows through, with no ghost of a tile to press.
    const Transform& pages = content.transform();
    for (std::size_t p = 0; p < pages.ChildCount(); ++p) {
        const Transform& page = pages.Child(p);
        for (std::size_t c = 0; c < page.ChildCount(); ++c) {
            GameObject& cell = page.Child(c).gameObject();
            if (auto* image = cell.GetComponent<ui::Image>(); image && cell.Name() == "empty") {
                image->color = kEmptyCell;
            }
        }
    }
    // The tiles are blocks of the wood the player has equipped.
    const Color tile = PlayerKit::Current().wood.earlyWood;
    for (int level = 1; level <= listed; ++level) {
        if (GameObject* button = engine.FindObject("Level" + std::to_string(level))) {
            parts.buttons.push_back(button->GetComponent<LevelButton>());
            if (auto* image = button->GetComponent<ui::Image>()) image->color = tile;
        }
    }

    // The page row, in the thumb's reach.
    GameObject& previous = Child(canvas, "PreviousPage");
    ui::RectOf(previous).PlaceAt(Vector2(0.0f), kButtonSize,
                                 Vector2(kEdgeInset, kPageButtonsHeight - 0.5f * kButtonSize.y));
    parts.previous = &AddIconButton(engine, previous, "menu:back");
    auto& back = previous.AddConfiguredComponent<ChangePageButton>(
        [](ChangePageButton& b) { b.pageDelta = -1; });
    parts.previous->AddListener([&back] { back.Press(); });

    GameObject& next = Child(canvas, "NextPage");
    ui::RectOf(next).PlaceAt(Vector2(1.0f, 0.0f), kButtonSize,
                             Vector2(-kEdgeInset, kPageButtonsHeight - 0.5f * kButtonSize.y));
    parts.next = &AddIconButton(engine, next, "ui:next");
    auto& on = next.AddComponent<ChangePageButton>();
    parts.next->AddListener([&on] { on.Press(); });

    GameObject& pageNumber = Child(canvas, "PageNumber");
    ui::RectOf(pageNumber)
        .PlaceAt(Vector2(0.5f, 0.0f), Vector2(400.0f, 100.0f),
                 Vector2(0.0f, kPageButtonsHeight - 50.0f));
    AddText(pageNumber, "", 56.0f, true);
    pageNumber.AddConfiguredComponent<LevelPageNum>([](LevelPageNum& p) { p.prefix = "Page "; });

    GameObject& cover = Child(canvas, "Cover");
    ui::RectOf(cover).Stretch();
    auto& shade = cover.AddComponent<ui::Image>();  // no picture: flat colour
    shade.color = kCover;
    shade.raycastTarget = false;
    cover.AddConfiguredComponent<Fader>([](Fader& f) { f.speed = kCoverFadeSpeed; });
    return parts;
}

// Returns nothing when the scene has no LevelMenu. Otherwise it reads what the components hold
// now, not the saved record, and lists the tiles in order of level number.
std::optional<LevelMenuScene::Readings> LevelMenuScene::Read(const Engine& engine) {
    const LevelMenu* menu = engine.FindObjectOfType<LevelMenu>();
    if (menu == nullptr) return std::nullopt;
    Readings readings;
    readings.page = static_cast<int>(menu->selectedLevelPage);
    std::vector<LevelButton*> buttons = engine.FindObjectsOfType<LevelButton>();
    // Sorted here so that the result does not depend on the order in which the engine finds the
    // buttons.
    std::sort(buttons.begin(), buttons.end(),
              [](const LevelButton* a, const LevelButton* b) { return a->levelNum < b->levelNum; });
    for (const LevelButton* button : buttons) {
        LevelReading level;
        level.level = button->levelNum;
        level.locked = button->isLocked;
        // The tile's parts are optional: where a reference is empty, the matching field of the
        // reading keeps its default.
        if (const ui::Toggle* won = button->wonToggle.Get()) level.won = won->IsOn();
        // Stars count only while their row is active. Within it each star's own switch decides, so
        // a row with Star1 and Star2 on reads as 2.
        if (const GameObject* stars = button->starsGO.Get(); stars && stars->IsActive()) {
            for (std::size_t k = 0; k < stars->transform().ChildCount(); ++k) {
                if (stars->transform().Child(k).gameObject().ActiveSelf()) ++level.stars;
            }
        }
        if (const ui::Text* score = button->scoreTxt.Get()) level.score = score->text;
        if (const ui::Image* lock = button->lockImg.Get()) {
            // The lock's Animator sits on the image's own object, where Animate() put it; the
            // reading takes the state name of its first layer.
            if (const auto* animator = lock->gameObject().GetComponent<Animator>()) {
                level.lock = animator->GetCurrentStateName(0);
            }
        }
        readings.levels.push_back(std::move(level));
    }
    return readings;
}

}  // namespace turnery
