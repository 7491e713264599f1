#pragma once
// ShopScene: the workshop shop, reached from the home screen, laid out on the 1080 × 1920
// portrait reference screen.
//
//   engine.RegisterScene(GameScenes::kShop, "Shop", [](Engine& e) { ShopScene::Build(e); });
//
// What it builds (reference pixels):
//   - the workshop wall, the title "Shop" and the home button ("ShopHome") at the top left,
//     the money ("ShopMoney") at the top right;
//   - four sections, Woods, Chisels, Colours and Decals, each a heading and a row of cards
//     (kColumns to a row): "ShopItem/<item id>" ("ShopItem/wood/Walnut"), a button showing
//     the item's picture (ShopPictures), its name and ("…/Status") its price, "Owned" or
//     "Equipped";
//   - a line under the sections ("ShopMessage") that says what a tap did;
//   - the question before a purchase ("ShopConfirm", hidden): a cover over the screen, the
//     question ("ShopConfirm/Text") and the buttons "ShopConfirm/Buy" and "ShopConfirm/Cancel".
// The shop (ShopScreen) sells from ShopCatalogue::Load() against the player record of the
// scene's level manager and the preferences store (StoredPurchases).

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace turnery {

class ShopScreen;

class ShopScene {
  public:
    struct Parts {
        ShopScreen* screen = nullptr;
    };
    static constexpr const char* kHomeButtonName = "ShopHome";
    static constexpr const char* kMoneyName = "ShopMoney";
    static constexpr const char* kCardPrefix = "ShopItem/";
    static constexpr const char* kConfirmName = "ShopConfirm";
    static constexpr const char* kBuyName = "ShopConfirm/Buy";
    static constexpr const char* kCancelName = "ShopConfirm/Cancel";
    static constexpr const char* kMessageName = "ShopMessage";
    static constexpr int kColumns = 4;
    static constexpr Vector2 kCardSize{236.0f, 262.0f};
    static constexpr float kCardGap = 14.0f;

    /// Builds the scene. Throws std::runtime_error (or Assets::Error naming the file) when
    /// the catalogue cannot be read.
    static Parts Build(Engine& engine);
};

}  // namespace turnery
