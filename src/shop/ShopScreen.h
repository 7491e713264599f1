#pragma once
// ShopScreen: the shop's behaviour on screen: its cards, the question before a purchase, the
// money that counts down.
//
//   auto& screen = canvas.AddComponent<ShopScreen>();
//   screen.Open(std::make_unique<Shop>(...));          // owns the shop from here on
//   screen.AddCard({"wood/Walnut", statusText, face}); // one per item, built by the scene
//   screen.Tap("wood/Walnut");                          // what a card's button calls
//
// A tap on a card: an owned wood is equipped; another owned item does nothing; an item for
// sale that the money covers asks once ("Buy Walnut for $1,200?") and is bought on "Buy";
// one it does not cover says how much more is needed and buys nothing. After every change
// each card shows its item's state: its price, "Owned" or "Equipped". The money shown moves
// to the new total over kCountSeconds.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shop/Shop.h"

namespace turnery {

class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui

class ShopScreen : public Component {
  public:
    /// One item's card.
    struct Card {
        std::string itemId;
        /// Shows the price, "Owned" or "Equipped".
        Ref<ui::Text> status;
        /// The card's face, brighter when its item is equipped.
        Ref<ui::Image> face;
    };

    /// Seconds the shown money takes to reach a new total.
    static constexpr float kCountSeconds = 0.6f;
    /// Card face tints: for sale, owned, equipped.
    static constexpr Color kForSaleFace{0.3f, 0.2f, 0.12f, 0.9f};
    static constexpr Color kOwnedFace{0.42f, 0.3f, 0.18f, 0.95f};
    static constexpr Color kEquippedFace{0.2f, 0.55f, 0.3f, 0.95f};

    /// The money text at the top. Authored.
    Ref<ui::Text> moneyText;
    /// The question's panel (hidden until asked), its text. Authored.
    Ref<GameObject> confirmPanel;
    Ref<ui::Text> confirmText;
    /// A line that says why a tap bought nothing, or what it did. Authored.
    Ref<ui::Text> messageText;

    /// Takes the shop that the cards sell from, and `owner`, which keeps what the shop
    /// refers to (its catalogue and book) alive as long as the screen.
    void Open(std::unique_ptr<Shop> shop, std::shared_ptr<const void> owner = {});
    void AddCard(Card card);
    /// A card was tapped.
    void Tap(const std::string& itemId);
    /// The question was answered.
    void Confirm(bool buy);
    /// The item waiting for an answer; empty when none is.
    const std::string& Asking() const { return asking_; }
    /// The shop; none before Open.
    const Shop* GetShop() const { return shop_.get(); }
    /// The money shown now (while counting, between the old and the new total).
    int ShownMoney() const;

    /// "$1,200": dollars with a comma between thousands.
    static std::string Dollars(int amount);

  protected:
    void OnFrame() override;

  private:
    void Refresh();
    void Say(const std::string& message);

    // Declared first, so it outlives the shop that refers into it.
    std::shared_ptr<const void> owner_;
    std::unique_ptr<Shop> shop_;
    std::vector<Card> cards_;
    std::string asking_;
    float shownMoney_ = 0.0f;
    float countFrom_ = 0.0f;
    float countTime_ = kCountSeconds;
};

}  // namespace turnery
