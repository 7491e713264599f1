#pragma once
// A menu screen for the level-select kit's tests: a 540 × 960 screen with a canvas and an
// event system, a fresh preferences store, and level buttons built as the game authors them
// (number, name and score texts, won toggle, lock and stars with their animators).

#include <gtest/gtest.h>

#include <string>

#include "levelmenu/LevelButton.h"
#include "levelmenu/RectAnimationTarget.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/EventSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/MemoryPreferences.h"

namespace turnery::testing {

/// What a built button's children are called and whether to build them.
struct ButtonParts {
    bool texts = true;
    bool toggle = true;
    bool lock = true;
    /// Star children under "Stars"; −1 builds no "Stars" at all.
    int starCount = 3;
};

class MenuTest : public ::testing::Test {
  protected:
    static constexpr int kPlayScene = 1;

    MenuTest() {
        LevelButton::lastLvl = 1;
        engine.GetInput().SetScreenSize(540, 960);
        engine.CreateObject("EventSystem").AddComponent<EventSystem>();
        GameObject& root = engine.CreateObject("Canvas");
        root.AddComponent<ui::RectTransform>();
        canvas = &root.AddComponent<ui::Canvas>();
        // The scene the buttons open, so that they find it.
        engine.RegisterScene(kPlayScene, "Play", [](Engine&) {});
    }
    ~MenuTest() override { LevelButton::lastLvl = 1; }

    /// An interface child of `parent` (the canvas when none).
    GameObject& UiChild(const std::string& name, GameObject* parent = nullptr) {
        return ui::RectTransform::CreateChild(parent ? *parent : canvas->gameObject(), name)
            .gameObject();
    }

    /// An animated part: the animator runs the asset and clips reach the RectTransform.
    static void Animate(GameObject& part, const char* asset) {
        part.AddComponent<RectAnimationTarget>();
        auto controller = AnimatorController::Load(asset);
        if (!controller) throw std::runtime_error(std::string("missing asset ") + asset);
        part.AddConfiguredComponent<Animator>([&](Animator& a) { a.SetController(controller); });
    }

    /// The children of a level button, under an inactive object that `Finish` activates.
    GameObject& ButtonShell(const std::string& name, const ButtonParts& parts = {},
                            GameObject* parent = nullptr) {
        GameObject& button = UiChild(name, parent);
        button.SetActive(false);
        button.AddComponent<ui::Image>();
        button.AddComponent<ui::Button>();
        if (parts.texts) {
            for (const char* text : {"LevelNum", "LevelName", "Score"}) {
                UiChild(text, &button).AddComponent<ui::Text>();
            }
        }
        if (parts.toggle) UiChild("Won", &button).AddComponent<ui::Toggle>();
        if (parts.lock) {
            GameObject& lock = UiChild("Lock", &button);
            lock.AddComponent<ui::Image>();
            Animate(lock, "Animations/LevelLock");
        }
        if (parts.starCount >= 0) {
            GameObject& stars = UiChild("Stars", &button);
            for (int k = 0; k < parts.starCount; ++k) {
                UiChild("Star" + std::to_string(k), &stars).AddComponent<ui::Image>();
            }
            Animate(stars, "Animations/LevelStars");
        }
        return button;
    }

    /// A level button for `levelNum` opening `sceneName`, showing stars and the won mark,
    /// set up now.
    LevelButton& AddButton(int levelNum, const ButtonParts& parts = {},
                           const std::string& sceneName = "Play") {
        GameObject& shell = ButtonShell("Level" + std::to_string(levelNum), parts);
        auto& button = shell.AddConfiguredComponent<LevelButton>([&](LevelButton& b) {
            b.levelNum = levelNum;
            b.levelName = "Level " + std::to_string(levelNum);
            b.sceneName = sceneName;
            b.showStars = true;
            b.showWonToggle = true;
        });
        shell.SetActive(true);
        return button;
    }

    /// The part's child `name` of a button.
    static GameObject& Part(const LevelButton& button, const char* name) {
        Transform* child = button.transform().Find(name);
        if (child == nullptr) throw std::runtime_error(std::string("no part ") + name);
        return child->gameObject();
    }
    /// The name of the current state of a part's animator.
    static std::string StateOf(const LevelButton& button, const char* part) {
        return Part(button, part).GetComponent<Animator>()->GetCurrentStateName(0);
    }

    void Frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) engine.Step(dt);
    }

    MemoryPreferences store;
    Engine engine;
    ui::Canvas* canvas = nullptr;
};

}  // namespace turnery::testing
