// The tool button groups: buttons built from the tables (child i for entry i, the decal
// group's first child and entry left alone), the selection tints, the first button selected
// at every showing, and tools handed over only to the state of the group's phase.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carving/TurningChisel.h"
#include "interface/ChiselButtonGroup.h"
#include "interface/ColorPaintButtonGroup.h"
#include "interface/DecalPaintButtonGroup.h"
#include "interface/InterfaceFixture.h"
#include "platform/core/Log.h"
#include "play/TurningState.h"

namespace turnery {
namespace {

using testing::kAuthoredTint;
using testing::ToolButton;

// Each test authors an inactive group object with button children, gives it a table and then
// activates it; the activation builds the records, appends the press listeners and selects the
// first button. The checks read back tints, icons, listener counts and records, with presses in
// between where a selection matters. The fixture's lists follow child and entry order, so one
// index serves a child, its entry and its picture. The play system is set up before the
// activation, because the selection made there can already hand over a tool.
constexpr Color kGrey = kToolButtonNotSelected;
constexpr Color kWhite = kToolButtonSelected;

// GroupObject fills buttons and ChiselGroup also fills pictures, so a helper must run before a
// test reads those lists. Each call replaces the earlier contents, which leaves room for one group
// per test.
class ToolButtonGroupTest : public testing::InterfaceTest {
  protected:
    /// A group object, inactive so that the test finishes authoring it before its creation.
    GameObject& GroupObject(const std::string& name, int children) {
        GameObject& group = UiObject(name, nullptr, /*active=*/false);
        buttons = AddButtons(group, children);
        return group;
    }

    // Children and entries are counted apart so that a test can leave children without an entry,
    // or entries without a child. Entry 1, for example, has the picture id "chisel:Chisel1" and
    // the template "Chisel/Chisel1".
    ChiselButtonGroup& ChiselGroup(int children, int entries) {
        std::vector<ChiselInfo> infos;
        std::vector<std::string> ids;
        for (int i = 0; i < entries; ++i) {
            const std::string name = "Chisel" + std::to_string(i);
            infos.push_back({name, "chisel:" + name, "Chisel/" + name, "Chisels/" + name});
            ids.push_back("chisel:" + name);
            // A selection during carving instantiates the entry's template, so each entry needs
            // one. The object starts out as "chisel", but the tests find it under its template
            // name, such as "Chisel/Chisel0".
            engine->RegisterTemplate("Chisel/" + name, [](Engine& e) -> GameObject& {
                GameObject& chisel = e.CreateObject("chisel");
                chisel.AddComponent<TurningChisel>();
                return chisel;
            });
        }
        // The pictures must be known before the group is activated, since an entry whose picture
        // is missing stops the building.
        pictures = RegisterPictures(ids);
        return GroupObject("Chisels", children)
            .AddConfiguredComponent<ChiselButtonGroup>(
                [&](ChiselButtonGroup& g) { g.chiselTabel = ChiselTable(infos); });
    }

    /// A carving state made current on an idle play system, its chisel spawning at the origin.
    TurningState& CarvingIsCurrent() {
        PlaySystem& play = IdlePlaySystem();
        auto turning = std::make_shared<TurningState>(play);
        turning->chiselSpawnTransform = &engine->CreateObject("ChiselSpawn").transform();
        turning->targetGo = &engine->CreateObject("Workpiece");
        play.SetState(turning);
        // The local shared pointer ends here, so the returned reference relies on the play system
        // holding its own share of the state.
        return *turning;
    }

    // Gives one tint per child in child order, including children that got no button, so comparing
    // the whole list also proves that the neighbours of a pressed button are right.
    std::vector<Color> BackgroundTints() const {
        std::vector<Color> tints;
        for (const ToolButton& b : buttons) tints.push_back(b.background->color);
        return tints;
    }

    std::vector<ToolButton> buttons;
    // Element i is the picture of table entry i; the tests compare these pointers with the sprite
    // textures, so an equal copy would not pass.
    std::vector<std::shared_ptr<Texture>> pictures;
};

TEST_F(ToolButtonGroupTest, ChiselButtonsAreBuiltForTheChildrenThatHaveAnEntry) {
    CarvingIsCurrent();
    // Children 3 and 4 have no entry among the three, so they must keep their authored tint, empty
    // icon and empty listener list.
    ChiselButtonGroup& group = ChiselGroup(/*children=*/5, /*entries=*/3);
    group.gameObject().SetActive(true);

    ASSERT_EQ(group.Records().size(), 3u);
    for (int i = 0; i < 5; ++i) {
        const ToolButton& b = buttons[static_cast<std::size_t>(i)];
        if (i < 3) {
            EXPECT_EQ(b.button->ListenerCount(), 1u) << "child " << i;
            EXPECT_EQ(group.Records()[static_cast<std::size_t>(i)].layoutImage.Get(), b.background);
            EXPECT_EQ(group.Records()[static_cast<std::size_t>(i)].chiselTemplate,
                      "Chisel/Chisel" + std::to_string(i));
            // The icon shows the entry's whole picture, pivot in the centre.
            const std::shared_ptr<Texture>& picture = pictures[static_cast<std::size_t>(i)];
            EXPECT_EQ(b.icon->sprite.texture, picture) << "child " << i;
            EXPECT_EQ(b.icon->sprite.rect.min, Vector2(0.0f));
            EXPECT_EQ(b.icon->sprite.rect.size, Vector2(static_cast<float>(picture->Width()),
                                                        static_cast<float>(picture->Height())));
            EXPECT_EQ(b.icon->sprite.pivot, Vector2(0.5f));
        } else {
            EXPECT_EQ(b.button->ListenerCount(), 0u) << "child " << i;
            EXPECT_EQ(b.background->color, kAuthoredTint) << "child " << i;
            EXPECT_EQ(b.icon->sprite.texture, nullptr) << "child " << i;
        }
    }
}

TEST_F(ToolButtonGroupTest, APressTintsTheRowAndHandsTheChiselToTheCarvingState) {
    TurningState& turning = CarvingIsCurrent();
    ChiselButtonGroup& group = ChiselGroup(5, 3);
    group.gameObject().SetActive(true);
    ASSERT_NE(turning.Chisel(), nullptr);
    EXPECT_EQ(turning.Chisel()->Name(), "Chisel/Chisel0") << "showing selects the first";
    EXPECT_EQ(BackgroundTints(),
              (std::vector<Color>{kWhite, kGrey, kGrey, kAuthoredTint, kAuthoredTint}));

    // The press moves white from child 0 to child 2 and replaces the state's chisel, while
    // children 3 and 4 keep the authored tint because the greying covers only built buttons.
    buttons[2].button->Press();
    EXPECT_EQ(BackgroundTints(),
              (std::vector<Color>{kGrey, kGrey, kWhite, kAuthoredTint, kAuthoredTint}));
    ASSERT_NE(turning.Chisel(), nullptr);
    EXPECT_EQ(turning.Chisel()->Name(), "Chisel/Chisel2");

    buttons[4].button->Press();  // no button there: nothing changes
    EXPECT_EQ(BackgroundTints()[2], kWhite);
}

TEST_F(ToolButtonGroupTest, EveryShowingSelectsTheFirstButtonAgain) {
    TurningState& turning = CarvingIsCurrent();
    ChiselButtonGroup& group = ChiselGroup(3, 3);
    group.gameObject().SetActive(true);
    // Child 1 is selected before the hiding, so a group that merely kept its last selection would
    // come back with the wrong tints and chisel.
    buttons[1].button->Press();
    group.gameObject().SetActive(false);
    engine->Step(0.016f);  // the replaced chisel goes at the end of the frame
    group.gameObject().SetActive(true);
    EXPECT_EQ(BackgroundTints(), (std::vector<Color>{kWhite, kGrey, kGrey}));
    EXPECT_EQ(turning.Chisel()->Name(), "Chisel/Chisel0");
}

TEST_F(ToolButtonGroupTest, AuthoredPressActionsStayAndRunFirst) {
    CarvingIsCurrent();
    ChiselButtonGroup& group = ChiselGroup(2, 2);
    std::vector<Color> seen;
    // The action is added while the group is inactive, so it stands ahead of the listener that the
    // activation appends. It sees grey because the showing selected child 0; had the selection run
    // first, it would record white.
    buttons[1].button->onClick.push_back([&] { seen.push_back(buttons[1].background->color); });
    group.gameObject().SetActive(true);
    buttons[1].button->Press();
    EXPECT_EQ(seen, std::vector<Color>{kGrey}) << "the authored action ran before the selection";
    EXPECT_EQ(BackgroundTints(), (std::vector<Color>{kGrey, kWhite}));
}

TEST_F(ToolButtonGroupTest, ASelectionOutsideCarvingChangesOnlyTheTints) {
    IdlePlaySystem();  // no state is current
    ChiselButtonGroup& group = ChiselGroup(2, 2);
    group.gameObject().SetActive(true);
    buttons[1].button->Press();
    EXPECT_EQ(BackgroundTints(), (std::vector<Color>{kGrey, kWhite}));
    EXPECT_EQ(engine->FindObjectOfType<TurningChisel>(), nullptr);
}

TEST_F(ToolButtonGroupTest, AMissingPictureEndsTheBuildingAtItsEntry) {
    IdlePlaySystem();
    // No templates are registered for these entries, which is enough because no carving state is
    // current to ask for a chisel.
    std::vector<ChiselInfo> infos = {{"A", "chisel:a", "Chisel/A", "Chisels/A"},
                                     {"B", "chisel:missing", "Chisel/B", "Chisels/B"},
                                     {"C", "chisel:c", "Chisel/C", "Chisels/C"}};
    RegisterPictures({"chisel:a", "chisel:c"});
    ChiselButtonGroup& group =
        GroupObject("Chisels", 3)
            .AddConfiguredComponent<ChiselButtonGroup>(
                [&](ChiselButtonGroup& g) { g.chiselTabel = ChiselTable(infos); });
    LogCapture log;
    group.gameObject().SetActive(true);
    // Entry 1 fails on its missing picture, and entry 2 is not tried although chisel:c is
    // registered, so only the record of entry 0 exists.
    EXPECT_EQ(group.Records().size(), 1u);
    EXPECT_EQ(buttons[1].button->ListenerCount(), 0u);
    EXPECT_EQ(buttons[2].button->ListenerCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Chisels'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "chisel:missing"));
    EXPECT_EQ(BackgroundTints(), (std::vector<Color>{kWhite, kAuthoredTint, kAuthoredTint}))
        << "the buttons built before it work";
}

TEST_F(ToolButtonGroupTest, AGroupWithoutButtonsSelectsNothingAndSaysSo) {
    IdlePlaySystem();
    // With two entries and no child the building yields no record, and the selection made at the
    // showing logs an error instead of throwing.
    ChiselButtonGroup& group = ChiselGroup(/*children=*/0, /*entries=*/2);
    LogCapture log;
    group.gameObject().SetActive(true);
    EXPECT_TRUE(group.Records().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no button at child 0"));
}

TEST_F(ToolButtonGroupTest, ColourButtonsShowTheirColourOnTheIconAndKeepItsPicture) {
    IdlePlaySystem();
    const std::vector<ColorInfo> infos = {{"Red", {1, 0, 0, 1}}, {"Teal", {0, 0.5f, 0.5f, 0.9f}}};
    GroupObject("Colours", 3);
    const std::shared_ptr<Texture> authored = testing::Picture(4, 4, "round");
    // The icons get a shared picture before the activation, so the later texture check can tell a
    // tinted icon from a replaced sprite.
    for (ToolButton& b : buttons) b.icon->sprite = ui::Sprite::Whole(authored);
    ColorPaintButtonGroup& group =
        buttons[0]
            .object->transform()
            .Parent()
            ->gameObject()
            .AddConfiguredComponent<ColorPaintButtonGroup>(
                [&](ColorPaintButtonGroup& g) { g.colorTable = ColorTable(infos); });
    group.gameObject().SetActive(true);

    ASSERT_EQ(group.Records().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(buttons[i].icon->color, infos[i].color);
        EXPECT_EQ(buttons[i].icon->sprite.texture, authored);
        EXPECT_EQ(group.Records()[i].color, infos[i].color);
    }
    EXPECT_EQ(buttons[2].icon->color, kAuthoredTint);
    buttons[1].button->Press();
    EXPECT_EQ(BackgroundTints(), (std::vector<Color>{kGrey, kWhite, kAuthoredTint}));
}

TEST_F(ToolButtonGroupTest, DecalButtonsLeaveTheFirstChildAndTheFirstEntryAlone) {
    IdlePlaySystem();
    std::vector<DecalInfo> infos;
    std::vector<std::string> ids;
    for (int i = 0; i < 4; ++i) {
        infos.push_back({"D" + std::to_string(i), "decal:" + std::to_string(i)});
        ids.push_back(infos.back().textureId);
    }
    // Entry 0 has a registered picture too, so the first child stays empty by the group's rule and
    // not for lack of a picture.
    pictures = RegisterPictures(ids);
    DecalPaintButtonGroup& group =
        GroupObject("Decals", 4)
            .AddConfiguredComponent<DecalPaintButtonGroup>(
                [&](DecalPaintButtonGroup& g) { g.decalTable = DecalTable(infos); });
    group.gameObject().SetActive(true);

    ASSERT_EQ(group.Records().size(), 3u);
    EXPECT_EQ(buttons[0].button->ListenerCount(), 0u);
    EXPECT_EQ(buttons[0].icon->sprite.texture, nullptr);
    // Child and entry share an index, while the records start at child 1: child 3 shows entry 3
    // and owns record 2.
    for (std::size_t child = 1; child < 4; ++child) {
        EXPECT_EQ(buttons[child].icon->sprite.texture, pictures[child]) << "child " << child;
        EXPECT_EQ(group.Records()[child - 1].texture, pictures[child]) << "child " << child;
        EXPECT_EQ(group.Records()[child - 1].layoutImage.Get(), buttons[child].background);
    }
    EXPECT_EQ(BackgroundTints(), (std::vector<Color>{kAuthoredTint, kWhite, kGrey, kGrey}))
        << "showing selects child 1";

    buttons[3].button->Press();
    EXPECT_EQ(BackgroundTints(), (std::vector<Color>{kAuthoredTint, kGrey, kGrey, kWhite}));
    // SelectButton takes a child index, so child 0 would need a record before the first one.
    EXPECT_THROW(group.SelectButton(0), std::out_of_range) << "child 0 has no record";
    // The built buttons are greyed before the record is looked up, so the failed selection leaves
    // none of them white.
    EXPECT_EQ(BackgroundTints(), (std::vector<Color>{kAuthoredTint, kGrey, kGrey, kGrey}));
}

}  // namespace
}  // namespace turnery
