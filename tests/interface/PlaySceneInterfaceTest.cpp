// The interface on the real play scene: the canvas, the three tool groups filled from the
// game's tables, the evaluation panel and the state buttons bound to the play system, driven
// by the play flow's own events through a whole level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/PlaySceneFixture.h"
#include "interface/CanvasController.h"
#include "interface/ChiselButtonGroup.h"
#include "interface/ColorPaintButtonGroup.h"
#include "interface/DecalPaintButtonGroup.h"
#include "interface/InterfaceFixture.h"
#include "interface/PlayFlowButton.h"
#include "levelmenu/ScoreText.h"
#include "painting/Painter.h"
#include "play/ColorPaintingState.h"
#include "play/DecalPaintingState.h"
#include "play/TurningState.h"

namespace turnery {
namespace {

/// A canvas as the play scene will author it, added to the loaded scene before its first
/// frame; the tool pictures are plain squares registered under the tables' ids.
class PlaySceneInterfaceTest : public PlaySceneFixture {
  protected:
    // The order matters: the tables come first because their counts decide how many buttons each
    // group gets and their ids which pictures are registered. The canvas controller comes last
    // because its fields refer to the groups, buttons and panel made before it.
    void SetUp() override {
        PlaySceneFixture::SetUp();
        chiselTable = ChiselTable::Load("Tables/Chisels").value();
        colorTable = ColorTable::Load("Tables/Colors").value();
        decalTable = DecalTable::Load("Tables/Decals").value();
        // The least the tests index: chisel 1, colour 1 and decal 2. A failed ASSERT in SetUp
        // keeps the test body from running, so no test reads past a table's end.
        ASSERT_GE(chiselTable.Count(), 2);
        ASSERT_GE(colorTable.Count(), 2);
        ASSERT_GE(decalTable.Count(), 3);
        // Chisel pictures go in before decal pictures, so pictures.front() is the picture of the
        // first chisel. A test below relies on that to offer a picture that is no decal's.
        for (const ChiselInfo& e : chiselTable.Entries()) Register(e.buttonTextureId);
        for (const DecalInfo& e : decalTable.Entries()) Register(e.textureId);

        GameObject& canvas = Object("Canvas");
        // Group is evaluated before the component is added, so the button children already exist
        // when the group component arrives, one for each table entry.
        chisels = &Group(canvas, "Chisels", chiselTable.Count())
                       .AddConfiguredComponent<ChiselButtonGroup>(
                           [&](ChiselButtonGroup& g) { g.chiselTabel = chiselTable; });
        // Copied at once, because the next call of Group clears lastButtons and fills it with its
        // own buttons.
        chiselButtons = lastButtons;
        colours = &Group(canvas, "Colours", colorTable.Count())
                       .AddConfiguredComponent<ColorPaintButtonGroup>(
                           [&](ColorPaintButtonGroup& g) { g.colorTable = colorTable; });
        colourButtons = lastButtons;
        decals = &Group(canvas, "Decals", decalTable.Count())
                      .AddConfiguredComponent<DecalPaintButtonGroup>(
                          [&](DecalPaintButtonGroup& g) { g.decalTable = decalTable; });
        decalButtons = lastButtons;

        next = &Object("Next", &canvas).AddComponent<ui::Button>();
        next->gameObject().AddConfiguredComponent<PlayFlowButton>(
            [](PlayFlowButton& b) { b.action = PlayFlowButton::Action::NextState; });
        ui::Button& reset = Object("Reset", &canvas).AddComponent<ui::Button>();
        // No action is set, so the component keeps its default. The try-again button is made the
        // same way, and pressing that one builds the scene anew.
        reset.gameObject().AddComponent<PlayFlowButton>();
        resetButton = &reset;
        ui::Text& money = Object("Money", &canvas).AddComponent<ui::Text>();
        GameObject& character = engine->CreateObject("Character");
        auto status = std::make_shared<AnimatorController>();
        // The panel needs an Animator on its character and writes "Status" there: 1 for a pass, 0
        // for a failure. Starting at -1 keeps "not judged yet" apart from both.
        status->parameters.push_back({"Status", AnimatorController::Parameter::Type::Int, -1});
        character.AddConfiguredComponent<Animator>([&](Animator& a) { a.SetController(status); });
        ui::Image& bar = Object("Bar", &canvas).AddComponent<ui::Image>();
        percent = &Object("Percent", &canvas).AddComponent<ui::Text>();
        ui::Text& verdict = Object("Verdict", &canvas).AddComponent<ui::Text>();
        // The panel's starsText is left unset here; the count and its text have to work without
        // it.
        panel = &Object("Panel", &canvas)
                     .AddConfiguredComponent<EvaluatingPanel>([&](EvaluatingPanel& p) {
                         p.accuracyBarImage = &bar;
                         p.accuracyText = percent;
                         p.rewardMoneyText = &verdict;
                         p.Lumberjack = &character;
                     });
        canvas.AddConfiguredComponent<CanvasController>([&](CanvasController& c) {
            c.turningToolsGroup = &chisels->gameObject();
            c.colorPaintingToolsGroup = &colours->gameObject();
            c.decalPaintingToolsGroup = &decals->gameObject();
            c.nextStateButton = &next->gameObject();
            c.resetStateButton = &reset.gameObject();
            // This object and the try-again panel are created while the controller is being
            // configured, so they join the canvas after all the others.
            c.resultText = &Object("Result", &canvas);
            c.evaluatingPanel = panel;
            c.tryAgain = &TryAgainPanel(canvas);
            c.moneyText = &money;
        });
    }

    // Makes an object with a RectTransform, at the root when no parent is given.
    GameObject& Object(const std::string& name, GameObject* parent = nullptr) {
        GameObject& object = engine->CreateObject(name);
        if (parent != nullptr) object.transform().SetParent(&parent->transform(), false);
        object.AddComponent<ui::RectTransform>();
        return object;
    }
    /// An active group of `count` buttons, as a scene that loads with its groups shown.
    GameObject& Group(GameObject& canvas, const std::string& name, int count) {
        GameObject& group = Object(name, &canvas);
        // Leaves only this group's buttons in lastButtons, in index order, so that position i
        // matches table entry i.
        lastButtons.clear();
        for (int i = 0; i < count; ++i) {
            GameObject& child = Object(name + std::to_string(i), &group);
            child.AddComponent<ui::Image>();
            lastButtons.push_back(&child.AddComponent<ui::Button>());
            // The icon is the button's first child, with an Image apart from the background Image
            // on the button itself.
            Object(name + std::to_string(i) + "/Icon", &child).AddComponent<ui::Image>();
        }
        return group;
    }
    /// The try-again panel: its "Try again" button restarts the level.
    GameObject& TryAgainPanel(GameObject& canvas) {
        GameObject& panelObject = Object("TryAgain", &canvas);
        GameObject& buttonObject = Object("TryAgainButton", &panelObject);
        // Kept in a field because the method returns the whole panel, while the failure test has
        // to press the button inside it.
        tryAgainButton = &buttonObject.AddComponent<ui::Button>();
        buttonObject.AddComponent<PlayFlowButton>();
        Object("TryAgainLabel", &buttonObject).AddComponent<ui::Text>().text = "Try again";
        return panelObject;
    }
    void Register(const std::string& id) {
        auto picture = testing::Picture(4, 4, id);
        // Keeps the pictures in the order of registration, so tests can pick one by its position.
        pictures.push_back(picture);
        ui::TextureRegistry::Of(*engine).Register(id, picture);
    }
    // Looks the painter up on each call instead of keeping a pointer. The scene must hold one,
    // since the result is dereferenced directly.
    Painter& Brush() const { return *engine->FindObjectOfType<Painter>(); }
    template <typename State>
    State* Current() const {
        // Gives null when the play system is in a state of another type, so it also serves as a
        // check of the current phase.
        return dynamic_cast<State*>(PlaySystem::Instance().GetState());
    }
    /// Presses the next-state button, then runs frames until `id` has come.
    void NextUntil(GUIEventID id) {
        // An ASSERT that fails here leaves only this helper, not the calling test, whose later
        // expectations still run.
        ASSERT_TRUE(next->interactable);
        next->Press();
        ASSERT_TRUE(FramesUntil(id, 600)) << "event " << static_cast<int>(id) << " never came";
    }

    ChiselTable chiselTable;
    ColorTable colorTable;
    DecalTable decalTable;
    std::vector<std::shared_ptr<Texture>> pictures;
    std::vector<ui::Button*> lastButtons, chiselButtons, colourButtons, decalButtons;
    ChiselButtonGroup* chisels = nullptr;
    ColorPaintButtonGroup* colours = nullptr;
    DecalPaintButtonGroup* decals = nullptr;
    ui::Button* next = nullptr;
    ui::Button* resetButton = nullptr;
    ui::Button* tryAgainButton = nullptr;
    ui::Text* percent = nullptr;
    EvaluatingPanel* panel = nullptr;
};

TEST_F(PlaySceneInterfaceTest, EachPhaseStartsWithItsFirstToolAndTakesOnlyItsOwnTools) {
    ASSERT_TRUE(FramesUntil(GUIEventID::EnterTurning, 10));
    // All three groups were authored active, so the two hidden ones show that the canvas set them
    // at level start.
    EXPECT_TRUE(chisels->gameObject().ActiveSelf());
    EXPECT_FALSE(colours->gameObject().ActiveSelf()) << "hidden again at level start";
    EXPECT_FALSE(decals->gameObject().ActiveSelf());
    ASSERT_NE(Current<TurningState>(), nullptr);
    // The chisel is read only after one more frame, both here and after the button press below.
    // Colours and decals are checked right after the press, with no frame between.
    Frame();
    ASSERT_NE(Current<TurningState>()->Chisel(), nullptr);
    EXPECT_EQ(Current<TurningState>()->Chisel()->Name(),
              chiselTable.GetChiselInfoAtIndex(0).chiselTemplateName);

    chiselButtons[1]->Press();
    Frame();
    EXPECT_EQ(Current<TurningState>()->Chisel()->Name(),
              chiselTable.GetChiselInfoAtIndex(1).chiselTemplateName);

    // A colour chosen while carving changes only the tints, not the brush.
    const Color before = Brush().color;
    // The colour group is hidden at this point, and the call goes to the group itself, not through
    // a button press.
    colours->SelectButton(1);
    EXPECT_EQ(Brush().color, before);

    // A colour put on the brush by hand, which entering colour painting has to replace. Entry 0 is
    // expected next although entry 1 was selected while carving, so the phase starts from its
    // first colour and not from the last choice.
    Brush().color = Color(1.0f, 0.0f, 1.0f, 1.0f);  // a colour chosen before painting
    NextUntil(GUIEventID::EnterColorPainting);
    EXPECT_TRUE(colours->gameObject().ActiveSelf());
    EXPECT_FALSE(chisels->gameObject().ActiveSelf());
    EXPECT_EQ(Brush().color, colorTable.GetColorInfo(0).color);
    colourButtons[1]->Press();
    EXPECT_EQ(Brush().color, colorTable.GetColorInfo(1).color);
    // This is a chisel's picture, so finding it on the brush could only mean that the call had
    // taken effect outside decal painting.
    DecalPaintButtonGroup::SetDecal(pictures.front());  // not decal painting: nothing
    EXPECT_NE(Brush().brushTexture, pictures.front());

    NextUntil(GUIEventID::EnterDecalPainting);
    EXPECT_TRUE(decals->gameObject().ActiveSelf());
    EXPECT_FALSE(colours->gameObject().ActiveSelf());
    // Decals start at index 1, where chisels and colours start at 0. The press that follows
    // therefore uses index 2 to make a visible change, which is why the table needs three entries.
    EXPECT_EQ(Brush().brushTexture,
              ui::TextureRegistry::Of(*engine).Require(decalTable.GetDecalInfo(1).textureId));
    decalButtons[2]->Press();
    EXPECT_EQ(Brush().brushTexture,
              ui::TextureRegistry::Of(*engine).Require(decalTable.GetDecalInfo(2).textureId));
    ColorPaintButtonGroup::SetColor(Color(0.0f, 0.0f, 1.0f, 1.0f));  // not colour painting
    // White, not the blue just offered and not the colour last chosen for painting: during decal
    // painting the brush carries no tint.
    EXPECT_EQ(Brush().color, Color(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(PlaySceneInterfaceTest, ACarvedLevelEndsOnTheEvaluationPanelWithItsAccuracy) {
    ASSERT_TRUE(FramesUntil(GUIEventID::EnterTurning, 10));
    Frame();
    CarveAlongThePattern();
    NextUntil(GUIEventID::EnterColorPainting);
    NextUntil(GUIEventID::EnterDecalPainting);
    // Pressed directly and not through NextUntil, because the button has to be looked at between
    // the press and the event. No frame runs in between, so the press itself must disable it.
    next->Press();
    EXPECT_FALSE(next->interactable) << "unusable during the evaluation's animation";
    ASSERT_TRUE(FramesUntil(GUIEventID::StartEvaluating, 600));
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
    // Gives the bar time to finish counting; before that the text would still show a number on its
    // way up.
    Frames(400);
    // The accuracy comes from the recorded event, so the panel is compared with what the play flow
    // announced and not with a fixed number that would depend on the carving.
    const float accuracy = events->Find(GUIEventID::StartEvaluating)->accuracy.value();
    ASSERT_GT(accuracy, 0.5f) << "a careful carving";
    // Formatted by the same ScoreText call the expectation shares with the rest of the game, so
    // only the number and its prefix are at stake.
    EXPECT_EQ(percent->text, "Accuracy: " + ScoreText::ForAccuracy(accuracy));
    EXPECT_TRUE(next->interactable) << "passed: the player may go on";
}

TEST_F(PlaySceneInterfaceTest, TheUncutBlankFailsAndTryAgainRestartsTheLevel) {
    ASSERT_TRUE(FramesUntil(GUIEventID::EnterTurning, 10));
    // The same path as the passing level but without any carving, so the blank reaches the
    // evaluation uncut.
    NextUntil(GUIEventID::EnterColorPainting);
    NextUntil(GUIEventID::EnterDecalPainting);
    next->Press();
    ASSERT_TRUE(FramesUntil(GUIEventID::LetTryAgain, 600));
    // With both ordinary buttons unusable, the try-again button is the only way on.
    EXPECT_FALSE(next->interactable);
    EXPECT_FALSE(resetButton->interactable);
    // The canvas shows the panel, which is this button's parent, so the button must become active
    // through it.
    ASSERT_TRUE(tryAgainButton->gameObject().IsActive());
    // From here on the fixture's pointers to canvas objects, such as next and panel, belong to the
    // scene that is going away. The checks below look everything up in the engine again.
    tryAgainButton->Press();
    Frames(3);
    // The play scene was built again (with its own canvas only: this test's canvas went with
    // the old scene and cleared the dispatcher) and its new level is being carved.
    const std::vector<CanvasController*> controllers =
        engine->FindObjectsOfType<CanvasController>();
    // Two controllers would mean that the old canvas had survived the rebuild. The ASSERT also
    // protects front() below from an empty list.
    ASSERT_EQ(controllers.size(), 1u);
    // The fixture named its own group "Chisels", so "ChiselButtons" can only be the group of the
    // newly built scene.
    EXPECT_EQ(controllers.front()->turningToolsGroup.Get(), engine->FindObject("ChiselButtons"));
    EXPECT_NE(Current<TurningState>(), nullptr);
}

}  // namespace
}  // namespace turnery
