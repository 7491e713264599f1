/*
 * Fills a level menu button from the stored progress of its level and opens that level when
 * pressed. SetUp runs at creation: it reads LevelData, finds the named child parts, writes their
 * contents, then settles visibility, lock and stars. A press starts the scene change and a delayed
 * load. The lock and star animation flags are kept in LevelData and cleared here once used, and
 * lastLvl is shared by all buttons.
 */
#include "levelmenu/LevelButton.h"

#include <algorithm>

#include "levelmenu/SceneSwitchAnimator.h"
#include "levelmenu/ScoreText.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progress/LevelData.h"

namespace turnery {

// The button whose levelNum equals this is unlocked during setup whatever was stored; starting at
// 1 opens level 1.
int LevelButton::lastLvl = 1;

namespace {
/// The component T on the direct child `name`, or none.
template <typename T>
T* ChildComponent(const Transform& parent, std::string_view name) {
    Transform* child = parent.Find(name);
    return child != nullptr ? child->gameObject().GetComponent<T>() : nullptr;
}

template <typename T>
void Show(const Ref<T>& part, bool shown) {
    if (T* p = part.Get()) p->gameObject().SetActive(shown);
}
}  // namespace

void LevelButton::OnCreate() {
    if (auto* button = gameObject().GetComponent<ui::Button>()) {
        button->AddListener([this] { OnPress(); });
    }
    SetUp();
}

std::string LevelButton::FormatScore(float score, int decimals, const std::string& prefix,
                                     const std::string& suffix) {
    return prefix + ScoreText::Number(score, decimals) + suffix;
}

void LevelButton::getPPData() {
    score = LevelData::getScore(levelNum);
    stars = LevelData::getStarCount(levelNum);
    isWon = LevelData::isWon(levelNum);
    isLocked = LevelData::isLocked(levelNum);
    // The unlock is also written back, so the store agrees with the button. The local copy must
    // change too, since isLocked was read just before.
    if (levelNum == lastLvl) {
        LevelData::setLock(levelNum, false);
        isLocked = false;
    }
    // Records the scene under the level number, which is how DisableNextLevel can find whether a
    // next level exists.
    LevelData::setSceneName(levelNum, sceneName);
}

// Looks at direct children by fixed names; a missing child or component leaves the reference
// empty, which the methods using it check.
void LevelButton::getComponents() {
    const Transform& own = transform();
    levelNumTxt = ChildComponent<ui::Text>(own, "LevelNum");
    levelNameTxt = ChildComponent<ui::Text>(own, "LevelName");
    scoreTxt = ChildComponent<ui::Text>(own, "Score");
    wonToggle = ChildComponent<ui::Toggle>(own, "Won");
    lockImg = ChildComponent<ui::Image>(own, "Lock");
    Transform* starsChild = own.Find("Stars");
    starsGO = starsChild != nullptr ? &starsChild->gameObject() : nullptr;
}

void LevelButton::SetUp() {
    getPPData();
    getComponents();

    if (ui::Text* text = levelNumTxt.Get()) {
        text->text = std::to_string(levelNum);
        text->gameObject().SetActive(showLevelNum);
    } else {
        Log::Warning("LevelNum doesn't exist or doesn't have a Text Component");
    }
    if (ui::Text* text = levelNameTxt.Get()) {
        text->text = levelName;
        text->gameObject().SetActive(showLevelName);
    } else {
        Log::Warning("LevelName doesn't exist or doesn't have a Text Component");
    }
    if (ui::Text* text = scoreTxt.Get()) {
        // A level never passed has no score yet: a dash, not "0.0%".
        text->text = isWon || score > 0.0f ? FormatScore(score, roundScore, scorePrefix, scoreSuffix)
                                           : std::string(kNoScore);
    } else {
        Log::Warning("Score doesn't exist or doesn't have a Text Component");
    }
    if (ui::Toggle* toggle = wonToggle.Get()) {
        toggle->SetIsOnWithoutNotify(isWon);
    } else {
        Log::Warning("Won doesn't exist or doesn't have a Toggle Component");
    }
    // Has to come before SetStars, which looks at whether the stars object is active to decide if
    // its animation flag may be used up.
    ApplyVisibility();

    SetLock();
    SetStars();
    CheckScene();
}

void LevelButton::ApplyVisibility() {
    // Every part of a locked level is hidden. On an unlocked one each part follows its own
    // switch, the number and the name too, so that a menu can show numbers without names.
    const bool unlocked = !isLocked;
    Show(levelNumTxt, unlocked && showLevelNum);
    Show(levelNameTxt, unlocked && showLevelName);
    Show(scoreTxt, unlocked && showScore);
    Show(wonToggle, unlocked && showWonToggle);
    if (GameObject* starsObject = starsGO.Get()) starsObject->SetActive(unlocked && showStars);
    if (auto* button = gameObject().GetComponent<ui::Button>()) button->interactable = unlocked;
}

void LevelButton::SetLock() {
    ui::Image* lock = lockImg.Get();
    if (lock == nullptr) {
        Log::Warning("Lock doesn't exist or doesn't have an image Component");
        return;
    }
    const bool animate = LevelData::getAnimateLock(levelNum);
    // An unlocked level about to play its unlock animation needs the lock image visible for it.
    if (animate && !isLocked) lock->gameObject().SetActive(true);
    if (auto* animator = lock->gameObject().GetComponent<Animator>()) {
        animator->SetBool("IsLocked", isLocked);
        animator->SetBool("Animate", animate);
        animator->SetBool("IsOn", true);
    }
    // Clears the flag after the animator has received it, so the unlock plays once and not again
    // at the next setup.
    LevelData::AnimateUnlock(levelNum, false);
}

void LevelButton::SetStars() {
    GameObject* starsObject = starsGO.Get();
    if (starsObject == nullptr) {
        Log::Warning("Stars doesn't exist");
        return;
    }
    const bool animate = LevelData::getAnimateStars(levelNum);
    if (!starsObject->IsActive()) return;  // the flag waits until the stars are shown
    const Transform& row = starsObject->transform();
    for (std::size_t k = 0; k < row.ChildCount(); ++k) {
        // Child k stands for star k + 1: with stars = 2, children 0 and 1 are shown and child 2 is
        // hidden.
        row.Child(k).gameObject().SetActive(stars >= static_cast<int>(k) + 1);
    }
    if (auto* animator = starsObject->GetComponent<Animator>()) {
        animator->SetBool("Animate", animate);
        animator->SetBool("IsOn", true);
    }
    LevelData::AnimateStars(levelNum, false);
}

bool LevelButton::SceneLoadable() const { return engine().HasScene(std::string_view(sceneName)); }

// Only reports at setup; it does not switch the button off, and OnPress checks again.
void LevelButton::CheckScene() {
    if (!SceneLoadable()) Log::Error("The scene '" + sceneName + "' cannot be loaded.");
}

void LevelButton::OnPress() {
    if (!SceneLoadable()) {
        Log::Error("The scene '" + sceneName + "' cannot be loaded.");
        return;
    }
    StartRoutine(OpenLater());
    Vector3 from = transform().Position();
    // The change starts from the middle of the button: a rect with min (100, 200) and size (80,
    // 60) gives (140, 230). Without a RectTransform the transform's position is used.
    if (auto* rect = gameObject().GetComponent<ui::RectTransform>()) {
        const ScreenRect r = rect->Rect();
        from = Vector3(r.min + r.size * 0.5f, 0.0f);
    }
    SceneSwitchAnimator::Instance().ChangeScene(levelNum, from);
}

// The coroutine waits first and loads afterwards, so OnPress can go on to ChangeScene before the
// scene is replaced.
Routine LevelButton::OpenLater() {
    co_await Seconds{kOpenDelay};
    OpenScene();
}

// The level number is stored before the load because the opened scene may read it, as
// DisableNextLevel does at start.
void LevelButton::OpenScene() {
    LevelData::setCurrentLevelNum(levelNum);
    engine().LoadScene(std::string_view(sceneName));
}

}  // namespace turnery
