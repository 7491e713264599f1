/*
 * Lets the player buy and equip items by tapping cards, with the Shop deciding and the screen
 * showing the outcome. A tap on an item that is for sale and affordable stores its id in asking_
 * and shows the question; Confirm takes the id back out and buys or drops it. While asking_ holds
 * an id, further taps are ignored. Refresh rewrites cards and money text from the shop, and
 * OnFrame moves the shown money after a purchase.
 */
#include "shop/ShopScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace turnery {

std::string ShopScreen::Dollars(int amount) {
    // Widening before the negation keeps the lowest int from overflowing when its sign is dropped.
    std::string digits = std::to_string(amount < 0 ? -static_cast<long long>(amount) : amount);
    // Works from the right and stops before index 0, so no comma leads the number: "1234567" gets
    // one at 4 and then at 1, giving "1,234,567", while "123" starts at 0 and gets none.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return (amount < 0 ? "-$" : "$") + digits;
}

void ShopScreen::Open(std::unique_ptr<Shop> shop, std::shared_ptr<const void> owner) {
    // The old shop must go before owner_ is replaced, because releasing the old owner may free the
    // catalogue and book that shop refers to.
    shop_.reset();
    owner_ = std::move(owner);
    shop_ = std::move(shop);
    shownMoney_ = countFrom_ = static_cast<float>(shop_ ? shop_->Money() : 0);
    // A count that is already over makes the opening total appear at once.
    countTime_ = kCountSeconds;
    Refresh();
}

void ShopScreen::AddCard(Card card) {
    cards_.push_back(std::move(card));
    // Fills in a card added after Open; one added earlier waits for the Refresh in Open.
    Refresh();
}

int ShopScreen::ShownMoney() const { return static_cast<int>(std::lround(shownMoney_)); }

void ShopScreen::Say(const std::string& message) {
    if (ui::Text* text = messageText.Get()) text->text = message;
}

void ShopScreen::Tap(const std::string& itemId) {
    if (!shop_ || !asking_.empty()) return;
    const ShopItem* item = shop_->Catalogue().Find(itemId);
    if (item == nullptr) return;
    switch (shop_->StatusOf(itemId)) {
        case Shop::Status::Equipped:
            Say(item->name + " is on the lathe");
            return;
        case Shop::Status::Owned:
            if (item->section == ShopSection::Woods) {
                if (shop_->Equip(itemId).outcome == Shop::Outcome::Equipped) {
                    Say(item->name + " is on the lathe");
                } else {
                    Say("Could not equip " + item->name);
                }
                Refresh();
            } else {
                Say("You own the " + item->name);
            }
            return;
        case Shop::Status::ForSale:
            break;
    }
    if (shop_->Money() < item->price) {
        Say("You need " + Dollars(item->price - shop_->Money()) + " more for the " + item->name);
        return;
    }
    // Nothing is bought yet: the id waits here until Confirm, and the price check above is
    // repeated by nothing on this screen.
    asking_ = itemId;
    if (ui::Text* text = confirmText.Get()) {
        text->text = "Buy " + item->name + " for " + Dollars(item->price) + "?";
    }
    if (GameObject* panel = confirmPanel.Get()) panel->SetActive(true);
}

void ShopScreen::Confirm(bool buy) {
    if (asking_.empty()) return;
    // Emptying asking_ first makes a second answer return at once and lets cards react again,
    // whether the answer was yes or no.
    const std::string id = std::exchange(asking_, std::string());
    if (GameObject* panel = confirmPanel.Get()) panel->SetActive(false);
    if (!buy || !shop_) return;
    const ShopItem* item = shop_->Catalogue().Find(id);
    const Shop::Result result = shop_->Buy(id);
    if (result.outcome == Shop::Outcome::Bought) {
        Say("Bought: " + (item ? item->name : id));
        // Counting from the amount on show, not from the old total, lets a purchase made during a
        // running count carry on without a jump. Both fields are set before Refresh, which would
        // otherwise snap to the new total.
        countFrom_ = shownMoney_;
        countTime_ = 0.0f;
    } else {
        Say(std::string("Nothing bought: ") + ToString(result.outcome));
    }
    Refresh();
}

void ShopScreen::Refresh() {
    if (!shop_) return;
    for (const Card& card : cards_) {
        const ShopItem* item = shop_->Catalogue().Find(card.itemId);
        // A card whose id is not in the catalogue keeps the text and colour it has.
        if (item == nullptr) continue;
        const Shop::Status status = shop_->StatusOf(card.itemId);
        if (ui::Text* text = card.status.Get()) {
            text->text = status == Shop::Status::Equipped ? "Equipped"
                         : status == Shop::Status::Owned  ? "Owned"
                                                          : Dollars(item->price);
        }
        if (ui::Image* face = card.face.Get()) {
            face->color = status == Shop::Status::Equipped ? kEquippedFace
                          : status == Shop::Status::Owned  ? kOwnedFace
                                                           : kForSaleFace;
        }
    }
    // During a count shownMoney_ belongs to OnFrame, so it is left alone here.
    if (countTime_ >= kCountSeconds) shownMoney_ = static_cast<float>(shop_->Money());
    if (ui::Text* text = moneyText.Get()) text->text = Dollars(ShownMoney());
}

void ShopScreen::OnFrame() {
    if (!shop_ || countTime_ >= kCountSeconds) return;
    // The cap makes t end at exactly 1, so the last step lands on the shop's total and the count
    // stops.
    countTime_ = std::min(kCountSeconds, countTime_ + engine().Time().deltaTime);
    const float t = countTime_ / kCountSeconds;
    // Starts fast and slows towards the end: halfway, t = 0.5 gives 0.75, so a count from 2,000 to
    // 800 already shows 1,100.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    shownMoney_ = countFrom_ + (static_cast<float>(shop_->Money()) - countFrom_) * eased;
    if (ui::Text* text = moneyText.Get()) text->text = Dollars(ShownMoney());
}

}  // namespace turnery
