#include "levelmenu/ChangePageButton.h"

#include <cmath>

#include "levelmenu/LevelMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace turnery {

void ChangePageButton::OnStart() {
    menu_ = engine().FindObjectOfType<LevelMenu>();
    if (!menu_) Log::Error("No LevelMenu Exists.");
}

void ChangePageButton::Press() {
    if (LevelMenu* menu = menu_.Get()) menu->ChangePage(pageDelta);
}

bool ChangePageButton::CanTurn() const {
    const LevelMenu* menu = menu_.Get();
    if (menu == nullptr || menu->pageCount <= 1) return false;
    const int page = static_cast<int>(std::lround(menu->selectedLevelPage));
    return pageDelta > 0 ? page < menu->pageCount : page > 1;
}

void ChangePageButton::OnFrame() {
    const bool can = CanTurn();
    if (auto* button = gameObject().GetComponent<ui::Button>()) button->interactable = can;
    const float alpha = can ? 1.0f : kDimmedAlpha;
    auto dim = [alpha](GameObject& object) {
        if (auto* image = object.GetComponent<ui::Image>()) image->color.a = alpha;
    };
    // The button's own picture takes the Button's disabled tint; its icon is dimmed here.
    const Transform& own = transform();
    for (std::size_t k = 0; k < own.ChildCount(); ++k) dim(own.Child(k).gameObject());
}

}  // namespace turnery
