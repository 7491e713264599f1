/*
 * Keeps one transition overlay for the run and plays its animation from a chosen screen point.
 * Instance() looks in the registration slot, then in the loaded scenes, and clones the template
 * last. OnCreate claims the slot and caches the animator and the image; OnDestroy gives the slot
 * back. The ChangeScene overloads all end in Play, which places the image before it fires the
 * trigger.
 */
#include "levelmenu/SceneSwitchAnimator.h"

#include <stdexcept>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SingletonSlot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace turnery {

namespace {
SingletonSlot<SceneSwitchAnimator>& Registered() {
    static SingletonSlot<SceneSwitchAnimator> slot;
    return slot;
}

constexpr std::string_view kCloneSuffix = "(Clone)";
}  // namespace

SceneSwitchAnimator& SceneSwitchAnimator::Instance() {
    if (SceneSwitchAnimator* live = Registered().Live()) return *live;
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        throw std::logic_error("SceneSwitchAnimator::Instance needs a running engine");
    }
    if (auto* found = engine->FindObjectOfType<SceneSwitchAnimator>()) {
        // Claiming here lets later calls answer from the slot without searching the scenes again.
        Registered().Claim(*found);
        return *found;
    }
    GameObject& clone = engine->Instantiate(kTemplate);
    // Our clones carry their template's name as it is; a name marked as a clone is unmarked.
    if (std::string name = clone.Name(); name.ends_with(kCloneSuffix)) {
        name.erase(name.size() - kCloneSuffix.size());
        clone.SetName(std::move(name));
    }
    auto* made = clone.GetComponent<SceneSwitchAnimator>();
    if (made == nullptr) {
        throw std::logic_error(std::string("SceneSwitchAnimator: the template \"") + kTemplate +
                               "\" carries no SceneSwitchAnimator");
    }
    return *made;
}

void SceneSwitchAnimator::OnCreate() {
    // A refused claim marks a duplicate. Returning early leaves its animator_ and image_ unset, so
    // Play on it would move and trigger nothing.
    if (!Registered().Claim(*this)) {
        engine().Destroy(gameObject());
        return;
    }
    // Only a root object survives a load; the overlay is one.
    gameObject().SetKeepAcrossLoads(true);
    animator_ = gameObject().GetComponent<Animator>();
    if (Transform* child = transform().Find(kImageName)) image_ = &child->gameObject();
}

void SceneSwitchAnimator::OnDestroy() { Registered().Release(*this); }

Vector3 SceneSwitchAnimator::ScreenCentre() const {
    const Input& input = engine().GetInput();
    return {static_cast<float>(input.ScreenWidth()) * 0.5f,
            static_cast<float>(input.ScreenHeight()) * 0.5f, 0.0f};
}

void SceneSwitchAnimator::Play(Vector3 imagePos) {
    if (GameObject* image = image_.Get()) {
        if (auto* rect = image->GetComponent<ui::RectTransform>()) {
            const ui::Canvas* canvas = rect->RootCanvas();
            const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
            // With both anchors at the parent's lower-left corner, anchoredPosition counts from
            // there, as screen pixels do. Dividing by the canvas scale turns pixels into canvas
            // units: at scale 2, pixel (800, 600) becomes (400, 300). A scale of 0 or less is
            // treated as 1.
            rect->anchorMin = rect->anchorMax = Vector2(0.0f);
            rect->anchoredPosition =
                Vector2(imagePos.x, imagePos.y) / (scale > 0.0f ? scale : 1.0f);
        } else {
            image->transform().SetPosition(imagePos);
        }
    }
    if (Animator* animator = animator_.Get()) animator->SetTrigger(kPlayTrigger);
}

void SceneSwitchAnimator::ChangeScene(int /*levelNum*/, Vector3 imagePos) { Play(imagePos); }

void SceneSwitchAnimator::ChangeScene(std::string_view /*sceneName*/, Vector3 imagePos) {
    Play(imagePos);
}

void SceneSwitchAnimator::ChangeScene(int levelNum) { ChangeScene(levelNum, ScreenCentre()); }

void SceneSwitchAnimator::ChangeScene(std::string_view sceneName) {
    ChangeScene(sceneName, ScreenCentre());
}

}  // namespace turnery
