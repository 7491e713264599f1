// The canvas controller: its eighteen registrations, what each event shows, hides and makes
// usable, the order of a group's showing and the buttons' enabling, the money text, the
// evaluation panel's start, and the dispatcher emptied when the controller goes.
#include "interface/CanvasController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "interface/BackgroundColor.h"
#include "interface/InterfaceFixture.h"
#include "interface/MoneyText.h"
#include "interface/NextStateLabel.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "progress/LevelManager.h"

namespace turnery {
namespace {

/// What the interface shows: which parts are active, and the state buttons' flags.
struct Shown {
    // The order of these flags is also the order of the braced values in the tests and in Now().
    // As all are bool, moving one compiles without complaint and changes what each literal means.
    bool chisels, colours, decals;
    bool nextShown, resetShown;
    bool nextUsable, resetUsable;
    bool result, panel, tryAgain;
    // Compares flag by flag, so one EXPECT_EQ also catches a part that changed when it should not
    // have.
    bool operator==(const Shown&) const = default;
};

// Lets a failed comparison print readable flags. The turning phase prints as "groups 100 buttons
// shown 11 usable 11 result 0 panel 0 tryAgain 0".
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "groups " << s.chisels << s.colours << s.decals << " buttons shown "
               << s.nextShown << s.resetShown << " usable " << s.nextUsable << s.resetUsable
               << " result " << s.result << " panel " << s.panel << " tryAgain " << s.tryAgain;
}

/// Writes, when its object is shown, whether the next-state button was usable at that moment.
class ShowProbe : public Component {
  public:
    // Both pointers are used without a null check, so they must be set before the probe's object
    // is shown.
    ui::Button* button = nullptr;
    std::vector<bool>* journal = nullptr;

  protected:
    // Runs while the object is being activated, which makes the journal a record of what came
    // first: a false means that the button had not been enabled yet.
    void OnEnable() override { journal->push_back(button->interactable); }
};

// Builds the parts of the interface and a controller that refers to them. The tests then send
// events and compare the whole visible state through Now(), so they need no engine steps except
// where time or destruction matters.
class CanvasControllerTest : public testing::InterfaceTest {
  protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        chisels = &UiObject("Chisels");
        colours = &UiObject("Colours");
        decals = &UiObject("Decals");
        next = &UiObject("Next").AddComponent<ui::Button>();
        reset = &UiObject("Reset").AddComponent<ui::Button>();
        result = &UiObject("Result");
        tryAgain = &UiObject("TryAgain");
        percent = &UiObject("Percent").AddComponent<ui::Text>();
        // A marker text: as long as it is still there, the evaluation panel has not started
        // writing its accuracy.
        percent->text = "authored";
        money = &UiObject("Money").AddComponent<ui::Text>();
        money->text = "$40";
        GameObject& character = Character(0);
        ui::Image& bar = UiObject("Bar").AddComponent<ui::Image>();
        ui::Text& verdict = UiObject("Verdict").AddComponent<ui::Text>();
        panel = &UiObject("Panel").AddConfiguredComponent<EvaluatingPanel>([&](EvaluatingPanel& p) {
            p.accuracyBarImage = &bar;
            p.accuracyText = percent;
            p.rewardMoneyText = &verdict;
            p.Lumberjack = &character;
        });
        // Comes last because the controller checks its references and registers its callbacks
        // during creation, so the parts must exist by then.
        controller = &AddController("Canvas");
    }

    // Without money the moneyText reference stays null, which is the one missing reference the
    // failure test needs. The object's name matters there too, as the error must contain it.
    CanvasController& AddController(const std::string& name, bool withMoney = true) {
        return UiObject(name).AddConfiguredComponent<CanvasController>([&](CanvasController& c) {
            c.turningToolsGroup = chisels;
            c.colorPaintingToolsGroup = colours;
            c.decalPaintingToolsGroup = decals;
            c.nextStateButton = &next->gameObject();
            c.resetStateButton = &reset->gameObject();
            c.resultText = result;
            c.evaluatingPanel = panel;
            c.tryAgain = tryAgain;
            if (withMoney) c.moneyText = money;
        });
    }

    // Being shown and being usable are read separately, so a hidden button can still count as
    // usable. ActiveSelf gives each object's own switch.
    Shown Now() const {
        return {chisels->ActiveSelf(),
                colours->ActiveSelf(),
                decals->ActiveSelf(),
                next->gameObject().ActiveSelf(),
                reset->gameObject().ActiveSelf(),
                next->interactable,
                reset->interactable,
                result->ActiveSelf(),
                panel->gameObject().ActiveSelf(),
                tryAgain->ActiveSelf()};
    }
    // Callbacks run inside this call, so the state can be checked as soon as it returns, and an
    // exception from a callback reaches the test. The payload's exact type counts: 0.75f and 0.75
    // are different payloads.
    static void Send(GUIEventID id, const GUIEventPayload& payload = {}) {
        GUIEventDispatcher::Instance().NotifyEvent(id, payload);
    }

    GameObject* chisels = nullptr;
    GameObject* colours = nullptr;
    GameObject* decals = nullptr;
    ui::Button* next = nullptr;
    ui::Button* reset = nullptr;
    GameObject* result = nullptr;
    GameObject* tryAgain = nullptr;
    // The panel's accuracy text, kept here because it tells whether the panel has started and how
    // far it has counted.
    ui::Text* percent = nullptr;
    ui::Text* money = nullptr;
    EvaluatingPanel* panel = nullptr;
    CanvasController* controller = nullptr;
};

TEST_F(CanvasControllerTest, RegistersEighteenReactionsAtCreation) {
    // Seven events carry two reactions and four carry one: 7 * 2 + 4 = 18. The counts are exact
    // because no other listener exists in this fixture at this point.
    const std::pair<GUIEventID, std::size_t> expected[] = {
        {GUIEventID::StartLevel, 1},        {GUIEventID::EnterTurning, 2},
        {GUIEventID::ExitTurning, 2},       {GUIEventID::EnterColorPainting, 2},
        {GUIEventID::ExitColorPainting, 2}, {GUIEventID::EnterDecalPainting, 2},
        {GUIEventID::ExitDecalPainting, 2}, {GUIEventID::StartEvaluating, 2},
        {GUIEventID::LetTryAgain, 1},       {GUIEventID::CanRestartOrGoNext, 1},
        {GUIEventID::UpdateMoney, 1},
    };
    std::size_t total = 0;
    for (auto [id, count] : expected) {
        EXPECT_EQ(GUIEventDispatcher::Instance().CallbackCount(id), count) << static_cast<int>(id);
        total += GUIEventDispatcher::Instance().CallbackCount(id);
    }
    // Ties the table to the controller's own constant, so a registration added for one of these
    // events must be entered in both.
    EXPECT_EQ(total, static_cast<std::size_t>(CanvasController::kRegistrationCount));
}

TEST_F(CanvasControllerTest, StartLevelHidesEverythingButTheStateButtonsAndKeepsTheirFlags) {
    // Two rounds with opposite flags: with a single round, a controller that set the flags to
    // fixed values could match by chance.
    for (bool usable : {true, false}) {
        // Each part starts out opposite to what the event must leave, so an ignored part fails the
        // comparison.
        for (GameObject* o : {chisels, colours, decals, result, tryAgain}) o->SetActive(true);
        panel->gameObject().SetActive(true);
        next->gameObject().SetActive(false);
        reset->gameObject().SetActive(false);
        // The two buttons get opposite values, so mixing them up would show as well.
        next->interactable = usable;
        reset->interactable = !usable;
        Send(GUIEventID::StartLevel);
        EXPECT_EQ(Now(),
                  (Shown{false, false, false, true, true, usable, !usable, false, false, false}));
    }
}

TEST_F(CanvasControllerTest, EachEventOfALevelShowsItsParts) {
    // An event, what it carries, and the complete state expected after it. State runs on from one
    // row to the next, so the order of the rows is part of the test.
    struct Step {
        GUIEventID id;
        GUIEventPayload payload;
        Shown after;
    };
    // The buttons are usable only between a phase's start and its end, and again after
    // CanRestartOrGoNext. Evaluation shows the result and the panel while the buttons stay
    // unusable. UpdateMoney must leave all the flags alone; its effect is checked after the loop.
    const Step level[] = {
        {GUIEventID::StartLevel,
         {},
         {false, false, false, true, true, false, false, false, false, false}},
        {GUIEventID::EnterTurning,
         {},
         {true, false, false, true, true, true, true, false, false, false}},
        {GUIEventID::ExitTurning,
         {},
         {false, false, false, true, true, false, false, false, false, false}},
        {GUIEventID::EnterColorPainting,
         {},
         {false, true, false, true, true, true, true, false, false, false}},
        // Colour painting's end and decal painting's start come in one step.
        {GUIEventID::ExitColorPainting,
         {},
         {false, false, false, true, true, false, false, false, false, false}},
        {GUIEventID::EnterDecalPainting,
         {},
         {false, false, true, true, true, true, true, false, false, false}},
        {GUIEventID::ExitDecalPainting,
         {},
         {false, false, false, true, true, false, false, false, false, false}},
        {GUIEventID::StartEvaluating,
         0.75f,
         {false, false, false, true, true, false, false, true, true, false}},
        {GUIEventID::UpdateMoney,
         1250,
         {false, false, false, true, true, false, false, true, true, false}},
        {GUIEventID::CanRestartOrGoNext,
         {},
         {false, false, false, true, true, true, true, true, true, false}},
    };
    // StartLevel keeps the buttons' flags as they are, so the first row's two unusable buttons
    // have to be arranged here.
    next->interactable = false;
    reset->interactable = false;
    for (const Step& step : level) {
        Send(step.id, step.payload);
        EXPECT_EQ(Now(), step.after) << "after event " << static_cast<int>(step.id);
    }
    EXPECT_EQ(money->text, "$1250");
}

TEST_F(CanvasControllerTest, AFailedLevelShowsTryAgainAndKeepsTheButtonsUnusable) {
    Send(GUIEventID::StartLevel);
    // Makes the buttons unusable, which StartLevel alone would not do.
    Send(GUIEventID::ExitDecalPainting);
    Send(GUIEventID::StartEvaluating, 0.1f);
    // Sent by hand, as no frames run here in which the panel could finish. Unlike
    // CanRestartOrGoNext, it adds the try-again part without enabling the buttons.
    Send(GUIEventID::LetTryAgain);
    EXPECT_EQ(Now(), (Shown{false, false, false, true, true, false, false, true, true, true}));
}

TEST_F(CanvasControllerTest, AGroupIsShownBeforeTheStateButtonsBecomeUsable) {
    std::vector<bool> usableWhenShown;
    for (GameObject* group : {chisels, colours, decals}) {
        // Hidden before the probe is attached, so that the journal gets its entries from the
        // events below and not from the setup.
        group->SetActive(false);
        group->AddConfiguredComponent<ShowProbe>([&](ShowProbe& p) {
            p.button = next;
            p.journal = &usableWhenShown;
        });
    }
    for (GUIEventID enter : {GUIEventID::EnterTurning, GUIEventID::EnterColorPainting,
                             GUIEventID::EnterDecalPainting}) {
        // The previous phase left the button usable; without this reset the next probe would
        // record true whatever the order was.
        next->interactable = false;
        Send(enter);
        EXPECT_TRUE(next->interactable);
    }
    // One false for each group. The length counts too: a group that was not shown, or was shown
    // twice, would change it.
    EXPECT_EQ(usableWhenShown, (std::vector<bool>{false, false, false}));
}

TEST_F(CanvasControllerTest, TheMoneyTextShowsDollarsAndTheTotal) {
    // The number follows the dollar sign as it is, so a negative total reads "$-7" and large ones
    // get no separators.
    for (auto [total, text] :
         {std::pair{1250, "$1250"}, {0, "$0"}, {-7, "$-7"}, {INT_MAX, "$2147483647"}}) {
        Send(GUIEventID::UpdateMoney, total);
        EXPECT_EQ(money->text, text);
    }
}

TEST_F(CanvasControllerTest, StartEvaluatingStartsThePanelAndAWrongPayloadOnlyShowsIt) {
    Send(GUIEventID::StartLevel);
    // Without the f suffix the payload is a double, and reading it as a float throws. The panel is
    // visible afterwards, so it was shown before the payload was read.
    EXPECT_THROW(Send(GUIEventID::StartEvaluating, 0.75), GUIEventPayload::TypeError);
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
    EXPECT_EQ(percent->text, "authored") << "the panel started with a double";

    // Hides the panel again, so the valid event starts from a hidden panel as it would in a level.
    Send(GUIEventID::StartLevel);
    Send(GUIEventID::StartEvaluating, 0.75f);
    EXPECT_EQ(percent->text, "Accuracy: 0.0%") << "the first step runs inside the event";
    // 200 steps of 1/60 s make about 3.3 seconds, enough for the shown accuracy to climb from 0 to
    // its final value.
    for (int i = 0; i < 200; ++i) engine->Step(1.0f / 60.0f);
    EXPECT_EQ(percent->text, "Accuracy: 75.0%");
}

TEST_F(CanvasControllerTest, DestroyedItEmptiesTheDispatcherForEveryone) {
    GameObject& background = engine->CreateObject("Background");
    // The material has no _Color at all, so finding one later would mean that the background had
    // been called.
    background.AddComponent<MeshRenderer>().sharedMaterial = std::make_shared<Material>();
    background.AddConfiguredComponent<BackgroundColor>([](BackgroundColor& b) {
        b.colorCache = {{1, 0, 0, 1}};
    });
    engine->Step(1.0f / 60.0f);  // the background registers before its first frame
    // One callback belongs to the controller and one to the background. The second matters here:
    // it must vanish although its owner lives on.
    ASSERT_EQ(GUIEventDispatcher::Instance().CallbackCount(GUIEventID::StartLevel), 2u);

    engine->Destroy(controller->gameObject());
    engine->Step(1.0f / 60.0f);
    // Walks the event ids as whole numbers from 0 to UpdateMoney, so an event numbered after
    // UpdateMoney would not be covered.
    for (int id = 0; id <= static_cast<int>(GUIEventID::UpdateMoney); ++id) {
        EXPECT_FALSE(GUIEventDispatcher::Instance().HasEntry(static_cast<GUIEventID>(id))) << id;
    }
    // A controller that still listened would hide the chisels on StartLevel.
    chisels->SetActive(true);
    Send(GUIEventID::StartLevel);
    EXPECT_TRUE(chisels->ActiveSelf());
    EXPECT_FALSE(background.GetComponent<MeshRenderer>()->DrawMaterial()->GetColor("_Color"));
}

TEST_F(CanvasControllerTest, AMissingReferenceStopsItBeforeItRegistersAnything) {
    // The fixture's own controller has to go first, or its registrations would be counted in the
    // final check. The step lets the destruction take effect.
    engine->Destroy(controller->gameObject());
    engine->Step(1.0f / 60.0f);
    LogCapture log;
    CanvasController& bad = AddController("BadCanvas", /*withMoney=*/false);
    EXPECT_TRUE(bad.HasFailed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "moneyText"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BadCanvas"));
    // StartLevel stands for the whole set: a controller that had registered would show a count of
    // 1 here.
    EXPECT_EQ(GUIEventDispatcher::Instance().CallbackCount(GUIEventID::StartLevel), 0u);
}

/// The money text at level start and the next-state button's label through a level.
class InterfaceTextsTest : public testing::InterfaceTest {};

TEST_F(InterfaceTextsTest, TheMoneyTextShowsTheRecordsMoneyFromTheLevelStart) {
    LevelManager::Instance().Load(true);
    // Set before the event, because the text takes the amount from the record; the event itself
    // carries no payload.
    LevelManager::Instance().PlayerData()->moneyScore = 320;
    GameObject& object = UiObject("Money");
    ui::Text& text = object.AddComponent<ui::Text>();
    text.text = "authored";
    object.AddComponent<MoneyText>();
    // Sent without an engine step in between, so the component must already be listening from its
    // creation.
    GUIEventDispatcher::Instance().NotifyEvent(GUIEventID::StartLevel);
    EXPECT_EQ(text.text, "$320");
    engine->Destroy(object);
    engine->Step(1.0f / 60.0f);
    // The component takes back its own registration when destroyed; there is no canvas controller
    // here to empty the dispatcher for it.
    EXPECT_EQ(GUIEventDispatcher::Instance().CallbackCount(GUIEventID::StartLevel), 0u);
}

TEST_F(InterfaceTextsTest, TheNextStateLabelSaysWhatAPressDoesInEachPhase) {
    GameObject& object = UiObject("NextLabel");
    ui::Text& text = object.AddComponent<ui::Text>();
    object.AddComponent<NextStateLabel>();
    // The label names what the button leads to, not the phase just entered. The repeated
    // EnterTurning at the end checks that "Next level" gives way to "Paint" when another level
    // begins.
    const std::pair<GUIEventID, std::string_view> phases[] = {
        {GUIEventID::EnterTurning, "Paint"},        {GUIEventID::EnterColorPainting, "Decals"},
        {GUIEventID::EnterDecalPainting, "Finish"}, {GUIEventID::CanRestartOrGoNext, "Next level"},
        {GUIEventID::EnterTurning, "Paint"},
    };
    for (auto [id, label] : phases) {
        GUIEventDispatcher::Instance().NotifyEvent(id);
        EXPECT_EQ(text.text, label) << static_cast<int>(id);
    }
    engine->Destroy(object);
    engine->Step(1.0f / 60.0f);
    // Checks one of the label's events after its object is gone; a leftover entry would point to a
    // destroyed component.
    EXPECT_EQ(GUIEventDispatcher::Instance().CallbackCount(GUIEventID::EnterTurning), 0u);
}

}  // namespace
}  // namespace turnery
