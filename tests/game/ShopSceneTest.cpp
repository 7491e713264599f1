// The shop by touch from the home screen: a wood it cannot afford says how much more is
// needed and buys nothing; an affordable one asks once, is bought, the money counts down and
// the record and the store hold the purchase; an owned wood is equipped and the next level
// is played in it. And each species draws its own grain where the piece is on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "PlaySceneFixture.h"
#include "carving/TouchDragChisel.h"
#include "carving/TurningChisel.h"
#include "game/ShopScene.h"
#include "home/HomeScene.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/LevelController.h"
#include "progress/MainMenuLevels.h"
#include "progress/PlayerData.h"
#include "shop/ShopCatalogue.h"
#include "shop/ShopScreen.h"
#include "shop/StoredPurchases.h"

namespace turnery {
namespace {

class ShopSceneTest : public testing::HomeSceneTest {
  protected:
    void SetUp() override {
        testing::HomeSceneTest::SetUp();
        Frames(2);
    }
    void BeforeStart() override {
        PlayerData::SetFilePath(RecordPath());
        PlayerData record;
        record.levelIndex = 3;
        record.moneyScore = 900;
        record.Save();
    }

    /// Taps the shown button on object `name`; fails when it is not shown.
    void Tap(const std::string& name) {
        GameObject* object = engine->FindObject(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->IsActive()) << name;
        const auto* button = object->GetComponent<ui::Button>();
        ASSERT_NE(button, nullptr) << name;
        HomeSceneTest::Tap(*button);
        Frames(2);
    }
    std::string TextOf(const std::string& name) const {
        const GameObject* object = engine->FindObject(name);
        const auto* text = object != nullptr ? object->GetComponent<ui::Text>() : nullptr;
        return text != nullptr ? text->text : "<none>";
    }
    bool Shown(const std::string& name) const {
        const GameObject* object = engine->FindObject(name);
        return object != nullptr && object->IsActive();
    }
    void OpenShop() {
        Tap(HomeScene::kStartButtonName);
        Frames(30);  // the menu slides in
        Tap(HomeScene::kShopButtonName);
        Frames(2);
        ASSERT_EQ(engine->ActiveScene(), GameScenes::kShop);
    }
};

TEST_F(ShopSceneTest, AWoodIsBoughtOnceAskedEquippedAndPlayedIn) {
    OpenShop();
    const ShopCatalogue catalogue = ShopCatalogue::Load();
    const WoodSpecies& cheap = catalogue.Woods()[1];
    const WoodSpecies& dear = catalogue.Woods().back();
    ASSERT_LE(cheap.price, 900);
    ASSERT_GT(dear.price, 900);
    const std::string cheapCard = ShopScene::kCardPrefix + ShopCatalogue::WoodItemId(cheap);
    const std::string dearCard = ShopScene::kCardPrefix + ShopCatalogue::WoodItemId(dear);
    EXPECT_EQ(TextOf(ShopScene::kMoneyName), "$900");
    EXPECT_EQ(TextOf(cheapCard + "/Status"), ShopScreen::Dollars(cheap.price));
    EXPECT_EQ(TextOf(ShopScene::kCardPrefix + ShopCatalogue::WoodItemId(catalogue.FirstWood()) +
                     "/Status"),
              "Equipped");

    // Too dear: how much more, and nothing asked or bought.
    Tap(dearCard);
    EXPECT_FALSE(Shown(ShopScene::kConfirmName));
    EXPECT_NE(TextOf(ShopScene::kMessageName)
                  .find("You need " + ShopScreen::Dollars(dear.price - 900) + " more"),
              std::string::npos)
        << TextOf(ShopScene::kMessageName);
    EXPECT_EQ(TextOf(ShopScene::kMoneyName), "$900");

    // Affordable: asked once; "Cancel" buys nothing, "Buy" buys it.
    Tap(cheapCard);
    ASSERT_TRUE(Shown(ShopScene::kConfirmName));
    EXPECT_EQ(TextOf("ShopConfirm/Text"),
              "Buy " + cheap.name + " for " + ShopScreen::Dollars(cheap.price) + "?");
    Tap(ShopScene::kCancelName);
    EXPECT_FALSE(Shown(ShopScene::kConfirmName));
    EXPECT_EQ(TextOf(cheapCard + "/Status"), ShopScreen::Dollars(cheap.price));
    Tap(cheapCard);
    Tap(ShopScene::kBuyName);
    EXPECT_EQ(TextOf(cheapCard + "/Status"), "Owned");
    // The money counts down: between the two totals for a while, then the new one.
    const std::string counting = TextOf(ShopScene::kMoneyName);
    EXPECT_NE(counting, "$900");
    EXPECT_NE(counting, ShopScreen::Dollars(900 - cheap.price));
    Frames(60);
    EXPECT_EQ(TextOf(ShopScene::kMoneyName), ShopScreen::Dollars(900 - cheap.price));

    // On disk: the record's money, the store's purchase.
    PlayerData record;
    record.Load();
    EXPECT_EQ(record.moneyScore, 900 - cheap.price);
    EXPECT_EQ(record.levelIndex, 3);
    EXPECT_EQ(PreferencesStore::Shared().GetString(StoredPurchases::kOwnedKey).value_or(""),
              ShopCatalogue::WoodItemId(cheap));

    if (const char* shots = std::getenv("TURNERY_SHOTS")) {
        backend->ReadPixels().SavePng(std::string(shots) + "/shop.png");
    }
    // Owned: a tap equips it; a second purchase is never asked for.
    Tap(cheapCard);
    EXPECT_FALSE(Shown(ShopScene::kConfirmName));
    EXPECT_EQ(TextOf(cheapCard + "/Status"), "Equipped");
    record.Load();
    EXPECT_EQ(record.moneyScore, 900 - cheap.price);

    // Home, Play: the piece is of the equipped wood.
    Tap(ShopScene::kHomeButtonName);
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kHome);
    Frames(30);
    Tap(HomeScene::kPlayButtonName);
    Frames(2);
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kPlay);
    const auto* renderer = Workpiece().GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const std::optional<Color> stored = renderer->sharedMaterial->GetColor("_LightWood");
    ASSERT_TRUE(stored.has_value());
    const Color early = *stored;
    EXPECT_FLOAT_EQ(early.r, cheap.earlyWood.r);
    EXPECT_FLOAT_EQ(early.b, cheap.earlyWood.b);
    if (const char* shots = std::getenv("TURNERY_SHOTS")) {
        backend->ReadPixels().SavePng(std::string(shots) + "/play-in-bought-wood.png");
    }
}

/// The play scene's piece under each species, read back where the piece is drawn.
class GrainTest : public testing::PlaySceneTest {
  protected:
    /// The mean colour of a small patch at the middle of the spinning piece.
    Color PieceColour() {
        Frames(20);
        const Camera* camera = engine->FindObjectOfType<Camera>();
        const Vector3 at = camera->WorldToScreenPoint(Vector3(0.0f, -12.0f, -20.0f));
        const Image image = backend->ReadPixels();
        Color sum(0.0f);
        int n = 0;
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -12; dx <= 12; ++dx) {
                const auto p = image.Pixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                sum += Color(p[0], p[1], p[2], 255.0f) / 255.0f;
                ++n;
            }
        }
        return sum / static_cast<float>(n);
    }
};

float ContactSpeed(const Engine& engine) {
    const auto* drag = engine.FindObjectOfType<TouchDragChisel>();
    return drag != nullptr ? drag->maxDragSpeedContact : 0.0f;
}

TEST_F(GrainTest, EachSpeciesDrawsItsOwnGrainAndHoldsTheChiselByItsHardness) {
    const ShopCatalogue catalogue = ShopCatalogue::Load();
    const Color free = PieceColour();
    const float freeContact = ContactSpeed(*engine);
    ASSERT_GT(freeContact, 0.0f);
    const WoodSpecies& dark = catalogue.Woods().back();
    PreferencesStore::Shared().SetString(StoredPurchases::kOwnedKey,
                                         ShopCatalogue::WoodItemId(dark));
    PreferencesStore::Shared().SetString(StoredPurchases::kEquippedKey,
                                         ShopCatalogue::WoodItemId(dark));
    engine->LoadScene(GameScenes::kPlay);
    Frame();
    const Color equipped = PieceColour();
    auto value = [](const Color& c) { return (c.r + c.g + c.b) / 3.0f; };
    // The pale free wood against the near-black one: far apart where the piece is drawn.
    EXPECT_GT(value(free) - value(equipped), 0.25f)
        << value(free) << " against " << value(equipped);
    // The same first chisel, slowed in contact by the harder wood, within its bounds.
    EXPECT_FLOAT_EQ(ContactSpeed(*engine), freeContact * dark.ContactSpeedScale());
    EXPECT_LT(ContactSpeed(*engine), freeContact);
    // Its chips are the wood's.
    const auto* chips = engine->FindObjectOfType<TurningChisel>()->particleSystem.Get();
    ASSERT_NE(chips, nullptr);
    EXPECT_FLOAT_EQ(chips->color.r, dark.chips.r);
    if (const char* shots = std::getenv("TURNERY_SHOTS")) {
        backend->ReadPixels().SavePng(std::string(shots) + "/play-in-" + dark.id + ".png");
    }
}

}  // namespace
}  // namespace turnery
