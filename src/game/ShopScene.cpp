/*
 * Builds the shop as one canvas: a top bar, four sections of item cards, a message line and a
 * purchase question laid over them. Taps go to the ShopScreen component by item id, and the
 * question's two buttons answer it through Confirm. The player record must be loaded before the
 * purchase book is made, and the pictures registered before the cards look them up. The screen is
 * opened last, once its texts, cards and panel are connected.
 */
#include "game/ShopScene.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "game/GameScenes.h"
#include "game/ShopPictures.h"
#include "look/Look.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextureRegistry.h"
#include "platform/ui/UiBuild.h"
#include "progress/LevelManager.h"
#include "shop/ShopScreen.h"
#include "shop/StoredPurchases.h"

namespace turnery {

namespace {

// Sizes and offsets below are in pixels of this reference screen, not of the device.
constexpr Vector2 kReference = look::kReference;
constexpr float kEdge = look::kTouchEdgeMargin;
constexpr Color kWall{0.24f, 0.17f, 0.12f, 1.0f};
constexpr Color kText = look::kText;
constexpr Color kHeading{1.0f, 0.91f, 0.74f, 1.0f};
constexpr Color kShadow = look::kTextShadow;
constexpr Color kButton{0.36f, 0.22f, 0.12f, 0.95f};
constexpr Color kBuyButton{0.93f, 0.56f, 0.15f, 1.0f};
// Partly transparent, so the shop stays dimly visible behind the question.
constexpr Color kCover{0.05f, 0.03f, 0.02f, 0.7f};
constexpr Color kPanel{0.3f, 0.2f, 0.12f, 1.0f};
constexpr float kHeadingHeight = 64.0f;

ui::Text& Label(GameObject& object, const std::string& text, float size, bool bold,
                const Color& color, ui::Alignment alignment = ui::Alignment::MiddleCenter) {
    return ui::AddLabel(object, text, {size, bold, color, kShadow, alignment});
}

/// A button with a tinted face and a label, placed from the top-left corner of its parent.
ui::Button& TextButton(Engine& engine, GameObject& parent, const std::string& name,
                       const std::string& text, Vector2 anchor, Vector2 size, Vector2 offset,
                       const Color& tint) {
    // The anchor picks the corner or edge that the offset is measured from: (0, 1) is the top left
    // and (1, 0) the bottom right. Offsets that move inwards from the right or top edge are
    // therefore negative.
    GameObject& object = ui::CreateUiObject(engine, name, parent);
    ui::RectOf(object).PlaceAt(anchor, size, offset);
    return ui::MakeLabelledButton(engine, object, "ui:button", tint, text,
                                  {.size = 56.0f, .color = kText, .shadow = kShadow});
}

}  // namespace

ShopScene::Parts ShopScene::Build(Engine& engine) {
    GameObject& managerObject = engine.CreateObject("LevelManager");
    LevelManager& levels = managerObject.AddComponent<LevelManager>();
    levels.Load(true);
    // The catalogue and the book live as long as the scene's screen, which owns the shop.
    struct Keep {
        // Held together in one shared block, so handing a single pointer to the screen keeps both
        // alive after Build returns.
        ShopCatalogue catalogue;
        StoredPurchases book;
    };
    // The book below is made from the dereferenced record, so a missing record has to stop the
    // build here.
    if (levels.PlayerData() == nullptr) throw std::runtime_error("shop: no player record");
    auto kept = std::make_shared<Keep>(
        Keep{ShopCatalogue::Load(), StoredPurchases(*levels.PlayerData())});
    ui::TextureRegistry& pictures = ui::TextureRegistry::Of(engine);
    // Must come before the cards are laid out: they test the registry for their picture and stay
    // without one if it is not there yet.
    ShopPictures::RegisterAll(pictures, kept->catalogue);

    ui::EnsureEventSystem(engine);
    GameObject& canvas = ui::CreateScreenCanvas(engine, "ShopCanvas", kReference);
    GameObject& wall = ui::CreateUiObject(engine, "Wall", canvas);
    ui::RectOf(wall).Stretch();
    ui::AddPicture(engine, wall, "ui:button", kWall);

    // The top bar: home, title, money.
    ui::Button& home = TextButton(engine, canvas, kHomeButtonName, "Home", Vector2(0.0f, 1.0f),
                                  Vector2(240.0f, 140.0f), Vector2(kEdge, -kEdge), kButton);
    // Captures the engine by reference, so the engine must outlive this button.
    home.AddListener([&engine] { engine.LoadScene(GameScenes::kHome); });
    GameObject& title = ui::CreateUiObject(engine, "ShopTitle", canvas);
    ui::RectOf(title).PlaceAt(Vector2(0.5f, 1.0f), Vector2(360.0f, 140.0f), Vector2(0.0f, -kEdge));
    Label(title, "Shop", 84.0f, true, kHeading);
    GameObject& money = ui::CreateUiObject(engine, kMoneyName, canvas);
    ui::RectOf(money).PlaceAt(Vector2(1.0f, 1.0f), Vector2(340.0f, 140.0f),
                              Vector2(-kEdge, -kEdge));
    ui::Text& moneyText = Label(money, "$0", 64.0f, true, kText, ui::Alignment::MiddleRight);

    // Added before the cards because their listeners hold a handle to it and AddCard is called on
    // it as they are made.
    auto& screen = canvas.AddComponent<ShopScreen>();
    screen.moneyText = &moneyText;

    // The sections, top down.
    float top = -kEdge - 140.0f - 16.0f;
    // There is one gap fewer than there are columns. Half of the width left over becomes the left
    // margin, which centres the rows.
    const float rowWidth = kColumns * kCardSize.x + (kColumns - 1) * kCardGap;
    const float left = 0.5f * (kReference.x - rowWidth);
    // This list sets the order of the sections down the screen. The variable top is measured from
    // the canvas's upper edge and grows more negative as rows are added.
    for (ShopSection section : {ShopSection::Woods, ShopSection::Chisels, ShopSection::Colours,
                                ShopSection::Decals}) {
        GameObject& heading = ui::CreateUiObject(
            engine, std::string("ShopSection/") + ShopCatalogue::SectionTitle(section), canvas);
        ui::RectOf(heading).PlaceAt(Vector2(0.0f, 1.0f), Vector2(rowWidth, kHeadingHeight),
                                    Vector2(left, top));
        Label(heading, ShopCatalogue::SectionTitle(section), 48.0f, true, kHeading,
              ui::Alignment::MiddleLeft);
        top -= kHeadingHeight;
        int column = 0;
        for (const ShopItem& item : kept->catalogue.Items()) {
            // The whole catalogue is scanned once per section, so cards keep the catalogue's order
            // within their section.
            if (item.section != section) continue;
            // Wraps just before a card is placed, not after a row fills, so a section that exactly
            // fills its row adds no empty one. If there were four columns, a fourth card would
            // stay on the first row and a fifth would start the second.
            if (column == kColumns) {
                column = 0;
                top -= kCardSize.y + kCardGap;
            }
            const std::string name = kCardPrefix + item.id;
            GameObject& card = ui::CreateUiObject(engine, name, canvas);
            ui::RectOf(card).PlaceAt(
                Vector2(0.0f, 1.0f), kCardSize,
                Vector2(left + static_cast<float>(column) * (kCardSize.x + kCardGap), top));
            ui::Image& face = ui::AddPicture(engine, card, "shop:card", ShopScreen::kForSaleFace);
            // Lets the face receive touches, so the whole card acts as the button rather than just
            // its texts.
            face.raycastTarget = true;
            GameObject& picture = ui::CreateUiObject(engine, name + "/Picture", card);
            ui::RectOf(picture).PlaceAt(Vector2(0.5f, 1.0f), Vector2(200.0f, 120.0f),
                                        Vector2(0.0f, -14.0f));
            const std::string pictureId = ShopPictures::PictureId(kept->catalogue, item);
            // Chisel and decal ids come from catalogue data and may not be registered; such a card
            // keeps an empty picture area.
            if (pictures.Contains(pictureId)) ui::AddPicture(engine, picture, pictureId, Color(1.0f));
            GameObject& itemName = ui::CreateUiObject(engine, name + "/Name", card);
            ui::RectOf(itemName).PlaceAt(Vector2(0.5f, 0.0f), Vector2(228.0f, 56.0f),
                                         Vector2(0.0f, 62.0f));
            // Longer names get smaller type to fit the 228 pixel width. The length is counted in
            // bytes, so an accented letter in UTF-8 counts as two or more.
            Label(itemName, item.name, item.name.size() > 12 ? 30.0f : 38.0f, false, kText);
            GameObject& status = ui::CreateUiObject(engine, name + "/Status", card);
            ui::RectOf(status).PlaceAt(Vector2(0.5f, 0.0f), Vector2(228.0f, 56.0f),
                                       Vector2(0.0f, 10.0f));
            ui::Text& statusText = Label(status, "", 42.0f, true, kText);
            auto& button = card.AddComponent<ui::Button>();
            button.targetGraphic = &face;
            // The listener goes through a handle and checks it before use, so a tap does nothing
            // once the screen is gone. The id is copied into the listener because the loop's
            // reference ends with the iteration.
            Ref<ShopScreen> handle(&screen);
            button.AddListener([handle, id = item.id] {
                if (ShopScreen* s = handle.Get()) s->Tap(id);
            });
            // The id must equal the one the listener sends to Tap, since it is what links a tap to
            // this card's status text and face.
            screen.AddCard({item.id, &statusText, &face});
            ++column;
        }
        // Steps past the last row, which the wrap above never counts, and adds 6 pixels to the gap
        // before the next heading. A section without items still takes up one row.
        top -= kCardSize.y + kCardGap + 6.0f;
    }

    GameObject& message = ui::CreateUiObject(engine, kMessageName, canvas);
    ui::RectOf(message).PlaceAt(Vector2(0.5f, 0.0f), Vector2(1000.0f, 80.0f),
                                Vector2(0.0f, kEdge));
    screen.messageText = &Label(message, "Tap a card to buy it", 40.0f, false, kHeading);

    // The question, over everything.
    GameObject& confirm = ui::CreateUiObject(engine, kConfirmName, canvas, false);
    ui::RectOf(confirm).Stretch();
    // The cover fills the canvas and takes touches, so cards beneath it cannot be tapped while the
    // question is showing.
    ui::AddPicture(engine, confirm, "ui:button", kCover).raycastTarget = true;
    GameObject& panel = ui::CreateUiObject(engine, "ShopConfirm/Panel", confirm);
    ui::RectOf(panel).PlaceAt(Vector2(0.5f), Vector2(900.0f, 460.0f));
    ui::AddPicture(engine, panel, "shop:card", kPanel);
    GameObject& question = ui::CreateUiObject(engine, "ShopConfirm/Text", panel);
    // Ends 200 pixels below the panel's top. The buttons reach 200 up from its bottom, so 60 of
    // the 460 stay free between them.
    ui::RectOf(question).PlaceAt(Vector2(0.5f, 1.0f), Vector2(860.0f, 160.0f),
                                 Vector2(0.0f, -40.0f));
    ui::Text& questionText = Label(question, "", 56.0f, true, kText);
    Ref<ShopScreen> handle(&screen);
    // With 50 pixels of margin and 360 of button on either side, the 900 pixel panel leaves 80
    // between Cancel and Buy.
    TextButton(engine, panel, kCancelName, "Cancel", Vector2(0.0f, 0.0f), Vector2(360.0f, 150.0f),
               Vector2(50.0f, 50.0f), kButton)
        .AddListener([handle] {
            if (ShopScreen* s = handle.Get()) s->Confirm(false);
        });
    TextButton(engine, panel, kBuyName, "Buy", Vector2(1.0f, 0.0f), Vector2(360.0f, 150.0f),
               Vector2(-50.0f, 50.0f), kBuyButton)
        .AddListener([handle] {
            if (ShopScreen* s = handle.Get()) s->Confirm(true);
        });
    screen.confirmPanel = &confirm;
    screen.confirmText = &questionText;

    // The screen owns the shop and keeps the catalogue and the book it reads.
    auto shop = std::make_unique<Shop>(kept->catalogue, kept->book);
    // Runs after all the assignments above, so the screen has its cards, texts and panel when it
    // opens. The shop is moved in, so the local pointer is empty afterwards.
    screen.Open(std::move(shop), kept);
    return {&screen};
}

}  // namespace turnery
