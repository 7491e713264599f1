// Level buttons: what they show from the record, the lock and star animations played once,
// the unlock of the level reached last, and opening a level through the scene switch.

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "levelmenu/SceneSwitchAnimator.h"
#include "platform/core/Log.h"
#include "progress/LevelData.h"

namespace turnery::testing {
namespace {

using Value = MemoryPreferences::Value;

// Each test prepares the stored level records, adds buttons through AddButton, which fills their
// parts from the record during the call, and runs frames for the animations. The store outlives
// the buttons, so a test imitates a second menu visit by destroying them with Leave and adding new
// ones; animation flags used up by the first visit then show as spent. The static
// LevelButton::lastLvl carries a finished level into the next menu. The closing tests register an
// overlay template and follow a press through SceneSwitchAnimator to the scene load.
class LevelButtonTest : public MenuTest {
  protected:
    /// Destroys the buttons of one menu visit, as leaving the menu does.
    void Leave(std::initializer_list<LevelButton*> buttons) {
        // Destroy only marks the object and the frame that follows carries it out, so the old
        // buttons are gone before the next visit adds its own.
        for (LevelButton* b : buttons) engine.Destroy(b->gameObject());
        Frames(1);
    }
};

TEST_F(LevelButtonTest, AFreshDeviceUnlocksLevelOneOnceAndHidesEverythingOfTheLockedLevels) {
    LevelButton& first = AddButton(1);
    LevelButton& second = AddButton(2);
    Frames(1);

    // Level 1 has no record yet, so its button creates one, unlocks it and starts the animation in
    // the same visit, whereas level 2 stays locked as a fresh record does.
    EXPECT_FALSE(first.isLocked);
    EXPECT_EQ(store.values.at("Lvl1_isLocked_bool"), Value(0));
    EXPECT_EQ(StateOf(first, "Lock"), "Unlock");
    EXPECT_EQ(store.values.at("Lvl1_animateUnlock_bool"), Value(0)) << "consumed by the setup";
    EXPECT_TRUE(first.gameObject().GetComponent<ui::Button>()->interactable);
    for (const char* part : {"LevelNum", "Score", "Won", "Stars"}) {
        EXPECT_TRUE(Part(first, part).ActiveSelf()) << part;
    }
    EXPECT_FALSE(Part(first, "LevelName").ActiveSelf()) << "names are off by default";
    EXPECT_EQ(Part(first, "LevelNum").GetComponent<ui::Text>()->text, "1");
    EXPECT_EQ(Part(first, "Score").GetComponent<ui::Text>()->text, "0.0%");

    EXPECT_TRUE(second.isLocked);
    EXPECT_EQ(StateOf(second, "Lock"), "Locked");
    EXPECT_FALSE(second.gameObject().GetComponent<ui::Button>()->interactable);
    for (const char* part : {"LevelNum", "LevelName", "Score", "Won", "Stars"}) {
        EXPECT_FALSE(Part(second, part).ActiveSelf()) << part;
    }
    EXPECT_EQ(store.values.at("Lvl2_sceneName"), Value(std::string("Play")));

    // The unlock animation runs to its end and leaves the lock hidden.
    Frames(60);
    // Sixty frames of 0.02 s make 1.2 s, longer than the unlock animation, which hides the lock by
    // scaling it to zero.
    EXPECT_EQ(StateOf(first, "Lock"), "Unlocked");
    EXPECT_EQ(Part(first, "Lock").GetComponent<ui::RectTransform>()->scale, Vector2(0.0f));
    EXPECT_EQ(Part(second, "Lock").GetComponent<ui::RectTransform>()->scale, Vector2(1.0f));

    // The next visit shows level 1 unlocked without playing the animation again.
    Leave({&first, &second});
    // The animation flag in the store was cleared by the first visit, so the new button goes
    // straight to the resting state.
    LevelButton& again = AddButton(1);
    Frames(1);
    EXPECT_EQ(StateOf(again, "Lock"), "Unlocked");
}

TEST_F(LevelButtonTest, CompletingLevelOneUnlocksLevelTwoWithOneAnimationOnTheNextMenu) {
    AddButton(1);
    LevelButton& locked = AddButton(2);
    Frames(1);
    EXPECT_EQ(StateOf(locked, "Lock"), "Locked");
    Leave({&locked});

    LevelButton::lastLvl = 2;  // what a completed level 1 leaves
    // The button finds its own level in lastLvl and unlocks the record while it is set up, which
    // asks for the animation because the level was locked until then.
    LevelButton& reached = AddButton(2);
    Frames(1);
    EXPECT_FALSE(reached.isLocked);
    EXPECT_EQ(StateOf(reached, "Lock"), "Unlock");
    Leave({&reached});

    LevelButton& later = AddButton(2);
    Frames(1);
    EXPECT_EQ(StateOf(later, "Lock"), "Unlocked") << "played once";
    EXPECT_EQ(store.values.at("Lvl2_isLocked_bool"), Value(0)) << "unlocked for good";
}

TEST_F(LevelButtonTest, StarsShowTheCountEarnedAndAnimateOnceAfterARise) {
    // Reading the fields first creates them, since a star count written to a missing field asks
    // for no animation. With the count at 0, the write of 3 is a rise and sets the flag.
    LevelData::isLocked(1);
    LevelData::getStarCount(1);
    LevelData::getAnimateStars(1);
    LevelData::setStarCount(1, 3);  // a rise: asks for the animation
    LevelButton& button = AddButton(1, {.starCount = 5});
    Frames(1);
    const Transform& row = Part(button, "Stars").transform();
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(row.Child(k).gameObject().ActiveSelf(), k < 3) << "star " << k;
    }
    EXPECT_EQ(StateOf(button, "Stars"), "Pop");
    EXPECT_EQ(store.values.at("Lvl1_animateStars_bool"), Value(0));
    Leave({&button});

    LevelButton& again = AddButton(1, {.starCount = 5});
    Frames(1);
    EXPECT_EQ(StateOf(again, "Stars"), "Shown");
}

TEST_F(LevelButtonTest, HiddenStarsKeepTheirAnimationForTheVisitThatShowsThem) {
    LevelData::isLocked(3);
    LevelData::getStarCount(3);
    LevelData::getAnimateStars(3);
    LevelData::setStarCount(3, 2);
    // Level 3 stays locked, so the button must not spend the flag on a hidden row; it stays 1 for
    // the first visit that can play it.
    LevelButton& locked = AddButton(3);  // locked: its stars are hidden
    Frames(1);
    EXPECT_FALSE(Part(locked, "Stars").ActiveSelf());
    EXPECT_EQ(StateOf(locked, "Stars"), "Off");
    EXPECT_EQ(store.values.at("Lvl3_animateStars_bool"), Value(1));
}

TEST_F(LevelButtonTest, ScoreText) {
    struct Case {
        float score;
        int decimals;
        const char* prefix;
        const char* suffix;
        const char* text;
    };
    // The two cases ending in exactly half fix the rounding: 86.5 becomes 87 and 0.25 becomes 0.3,
    // where rounding halves to even would give 86 and 0.2.
    for (const Case& c : {Case{87.26f, 1, "", "%", "87.3%"}, Case{87.26f, 0, "", "%", "87%"},
                          Case{87.26f, 2, "Best ", " %", "Best 87.26 %"},
                          Case{86.5f, 0, "", "%", "87%"}, Case{0.25f, 1, "", "", "0.3"},
                          Case{0.0f, 1, "", "%", "0.0%"}, Case{100.0f, 0, "", "%", "100%"}}) {
        EXPECT_EQ(LevelButton::FormatScore(c.score, c.decimals, c.prefix, c.suffix), c.text)
            << c.score << " with " << c.decimals;
    }
    // setScore leaves a record without a score field as it is, so getScore creates the field
    // first.
    LevelData::isLocked(1);
    LevelData::getScore(1);
    LevelData::setScore(1, 87.26f);
    LevelButton& button = AddButton(1);
    EXPECT_EQ(Part(button, "Score").GetComponent<ui::Text>()->text, "87.3%");
}

TEST_F(LevelButtonTest, WonMarkFollowsTheRecord) {
    // The first setWon on a missing field would write not won, so a read creates the field before
    // it.
    LevelData::isWon(1);
    LevelData::setWon(1, true);
    LevelButton& won = AddButton(1);
    LevelButton& notWon = AddButton(2);
    EXPECT_TRUE(Part(won, "Won").GetComponent<ui::Toggle>()->IsOn());
    EXPECT_FALSE(Part(notWon, "Won").GetComponent<ui::Toggle>()->IsOn());
}

TEST_F(LevelButtonTest, EachMissingPartHasItsOwnWarningAndAnUnknownSceneAnError) {
    LogCapture log;
    // Each part is left out by its option; a star count of -1 leaves out the whole row, not just
    // its stars.
    AddButton(1, {.texts = false, .toggle = false, .lock = false, .starCount = -1}, "Nowhere");
    for (const char* warning :
         {"LevelNum doesn't exist or doesn't have a Text Component",
          "LevelName doesn't exist or doesn't have a Text Component",
          "Score doesn't exist or doesn't have a Text Component",
          "Won doesn't exist or doesn't have a Toggle Component",
          "Lock doesn't exist or doesn't have an image Component", "Stars doesn't exist"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, warning)) << warning;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The scene 'Nowhere' cannot be loaded."));
    EXPECT_EQ(log.Entries().size(), 7u);
}

/// The overlay template as the game authors it: a canvas with an animator and a child image.
void RegisterOverlay(Engine& engine) {
    // Only the template is registered here; the overlay itself is made when Instance is first
    // called.
    engine.RegisterTemplate(SceneSwitchAnimator::kTemplate, [](Engine& e) -> GameObject& {
        GameObject& overlay = e.CreateObject("overlay");
        overlay.AddComponent<ui::RectTransform>();
        overlay.AddComponent<ui::Canvas>().sortingOrder = 100;
        GameObject& image = ui::RectTransform::CreateChild(overlay, "Image").gameObject();
        image.AddComponent<ui::Image>().raycastTarget = false;
        image.AddComponent<RectAnimationTarget>();
        overlay.AddConfiguredComponent<Animator>([](Animator& a) {
            a.SetController(AnimatorController::Load("Animations/SceneSwitch"));
        });
        overlay.AddComponent<SceneSwitchAnimator>();
        return overlay;
    });
}

TEST_F(LevelButtonTest, APressPlaysTheSceneSwitchFromTheButtonAndOpensTheLevelLater) {
    RegisterOverlay(engine);
    int playLoads = 0;
    engine.RegisterScene(kPlayScene, "Play", [&](Engine& e) {
        ++playLoads;
        e.CreateObject("play");
    });
    LevelButton& button = AddButton(1);
    auto& rect = *button.gameObject().GetComponent<ui::RectTransform>();
    rect.PlaceAt({0.0f, 0.0f}, {200.0f, 200.0f}, {100.0f, 300.0f});  // centre (200, 400) ref
    Frames(1);

    button.gameObject().GetComponent<ui::Button>()->Press();
    SceneSwitchAnimator& overlay = SceneSwitchAnimator::Instance();
    EXPECT_EQ(overlay.gameObject().Name(), "SceneSwitchAnimator");
    EXPECT_TRUE(overlay.gameObject().KeepsAcrossLoads());
    // The image starts where the button is: its centre at (100, 200) screen pixels is
    // (200, 400) reference pixels on this half-size screen.
    const auto& image = *overlay.Image()->GetComponent<ui::RectTransform>();
    EXPECT_EQ(image.anchoredPosition, Vector2(200.0f, 400.0f));
    EXPECT_TRUE(overlay.OverlayAnimator()->GetTrigger("Play"));
    Frames(1);
    EXPECT_EQ(overlay.OverlayAnimator()->GetCurrentStateName(0), "Play");

    // With the frame run before, this makes 71 frames, and the 5 below bring it to 76, or 1.52 s.
    // The load must fall between the two times, and the current level number changes with it, not
    // at the press.
    Frames(70);  // 1.42 s after the press
    EXPECT_EQ(playLoads, 0);
    EXPECT_EQ(LevelData::getCurrentLevelNum(), 0);
    Frames(5);
    EXPECT_EQ(playLoads, 1);
    EXPECT_EQ(LevelData::getCurrentLevelNum(), 1) << "the level being played";
    EXPECT_EQ(&SceneSwitchAnimator::Instance(), &overlay) << "the overlay outlived the load";
}

TEST_F(LevelButtonTest, APressOnALevelWhoseSceneCannotBeLoadedDoesNothing) {
    RegisterOverlay(engine);
    LevelButton& button = AddButton(1, {}, "Missing");
    Frames(1);
    // The capture starts after the button's creation, which already logs the same error, so the
    // message found below comes from the press.
    LogCapture log;
    button.OnPress();
    Frames(100);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The scene 'Missing' cannot be loaded."));
    EXPECT_EQ(engine.FindObject(SceneSwitchAnimator::kTemplate), nullptr) << "no overlay made";
}

TEST_F(LevelButtonTest, OneOverlayForTheRun) {
    RegisterOverlay(engine);
    SceneSwitchAnimator& first = SceneSwitchAnimator::Instance();
    EXPECT_EQ(&SceneSwitchAnimator::Instance(), &first);
    // A second overlay, say from a scene that authored its own, removes itself.
    GameObject& second = engine.Instantiate(SceneSwitchAnimator::kTemplate);
    // The second copy marks itself during Instantiate, and the frame below completes its removal
    // without changing the instance.
    EXPECT_TRUE(second.IsDestroyPending());
    Frames(1);
    EXPECT_EQ(&SceneSwitchAnimator::Instance(), &first);

    // From the screen's centre when no position is given.
    first.ChangeScene(std::string_view("Play"));
    // The centre is half of a 1080 by 1920 reference screen.
    EXPECT_EQ(first.Image()->GetComponent<ui::RectTransform>()->anchoredPosition,
              Vector2(540.0f, 960.0f));
}

}  // namespace
}  // namespace turnery::testing
