#pragma once
// Scene pieces for the interface components' tests: tool button rows built as authored,
// pictures in the engine's registry, a character whose animator has "Status", and a play
// system that holds states without starting a level.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/GUIEventDispatcher.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextureRegistry.h"
#include "play/PlaySystem.h"

namespace turnery::testing {

/// A plain picture of `width` × `height` texels.
inline std::shared_ptr<Texture> Picture(int width, int height, const std::string& name) {
    return Texture::FromPixels(
        width, height,
        std::vector<std::uint8_t>(
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255),
        name);
}

/// The authored look of a button background and its icon before a group touches them.
inline constexpr Color kAuthoredTint{0.2f, 0.4f, 0.6f, 0.8f};

/// One authored tool button: background Image and Button, icon Image on its first child.
struct ToolButton {
    GameObject* object = nullptr;
    ui::Image* background = nullptr;
    ui::Button* button = nullptr;
    ui::Image* icon = nullptr;
};

/// A fresh engine, an empty dispatcher, and helpers that build scene pieces in it.
class InterfaceTest : public ::testing::Test {
  protected:
    void SetUp() override { GUIEventDispatcher::Instance().ClearEvent(); }
    void TearDown() override {
        engine.reset();
        GUIEventDispatcher::Instance().ClearEvent();
    }

    /// An interface object under `parent` (none: at the root) with a RectTransform.
    GameObject& UiObject(const std::string& name, GameObject* parent = nullptr,
                         bool active = true) {
        GameObject& object = engine->CreateObject(name, active);
        if (parent != nullptr) object.transform().SetParent(&parent->transform(), false);
        object.AddComponent<ui::RectTransform>();
        return object;
    }

    /// `count` authored tool buttons under `group`, their backgrounds and icons kAuthoredTint.
    std::vector<ToolButton> AddButtons(GameObject& group, int count) {
        std::vector<ToolButton> buttons;
        for (int i = 0; i < count; ++i) {
            ToolButton b;
            b.object = &UiObject(group.Name() + "/Button" + std::to_string(i), &group);
            b.background = &b.object->AddComponent<ui::Image>();
            b.background->color = kAuthoredTint;
            b.button = &b.object->AddComponent<ui::Button>();
            GameObject& icon = UiObject(b.object->Name() + "/Icon", b.object);
            b.icon = &icon.AddComponent<ui::Image>();
            b.icon->color = kAuthoredTint;
            buttons.push_back(b);
        }
        return buttons;
    }

    /// Registers a picture of a size of its own under each id; returns them in order.
    std::vector<std::shared_ptr<Texture>> RegisterPictures(const std::vector<std::string>& ids) {
        std::vector<std::shared_ptr<Texture>> pictures;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const int side = 8 + static_cast<int>(i);
            pictures.push_back(Picture(side, 2 * side, ids[i]));
            ui::TextureRegistry::Of(*engine).Register(ids[i], pictures.back());
        }
        return pictures;
    }

    /// A character whose animator has the int parameter "Status", starting at `status`.
    GameObject& Character(int status) {
        auto controller = std::make_shared<AnimatorController>();
        controller->parameters.push_back(
            {"Status", AnimatorController::Parameter::Type::Int, status});
        GameObject& character = engine->CreateObject("Lumberjack");
        character.AddConfiguredComponent<Animator>(
            [&](Animator& a) { a.SetController(controller); });
        return character;
    }

    /// A play system that holds states but never starts a level (it gets no first frame).
    PlaySystem& IdlePlaySystem() {
        PlaySystem& play = engine->CreateObject("PlaySystem").AddComponent<PlaySystem>();
        play.SetEnabled(false);
        return play;
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

}  // namespace turnery::testing
