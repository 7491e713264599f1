// The one-line text field: focus by tap and its loss, typing and the editing keys through
// Input, submit and end-of-edit actions, the character limit, a long text scrolled so that
// the caret stays in view and clipped to the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiWidgetFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

namespace turnery::ui {
namespace {

/// A field of 600 × 120 reference pixels in the middle of the canvas: screen x 120…420,
/// y 450…510; its text area is 560 reference pixels wide.
class InputFieldTest : public testing::UiWidgetTest {
  protected:
    InputFieldTest() : field(InputField::Build(Root(), "FileName", {600, 120})) {
        field.onSubmit.push_back([this](const std::string& t) { submitted.push_back(t); });
        field.onEndEdit.push_back([this](const std::string& t) { ended.push_back(t); });
        field.onValueChanged.push_back([this](const std::string& t) { edits.push_back(t); });
        Frame();
    }
    /// The journals go before the engine: let go of the keyboard while they are still here.
    ~InputFieldTest() override { field.Unfocus(); }

    /// One frame in which `text` is typed, then `keys` are pressed.
    void Type(const std::string& text, const std::vector<EditKey>& keys = {}) {
        std::vector<KeyboardInput> events;
        if (!text.empty()) events.push_back({text, std::nullopt});
        for (const EditKey key : keys) events.push_back({{}, key});
        engine.GetInput().SetKeyboard(std::move(events));
        Frame();
    }
    const Text& Shown() const { return *field.textComponent; }

    InputField& field;
    std::vector<std::string> submitted, ended, edits;
};

TEST_F(InputFieldTest, ATapGivesItTheKeyboardAndTypingEditsAtTheCaret) {
    Type("ignored");
    EXPECT_EQ(field.GetText(), "") << "no typing before it has the keyboard";
    EXPECT_FALSE(engine.GetInput().WantsText());

    Tap({270, 480});
    ASSERT_TRUE(field.IsFocused());
    EXPECT_TRUE(engine.GetInput().WantsText());
    struct Step {
        const char* typed;
        std::vector<EditKey> keys;
        const char* text;
        std::size_t caret;
    };
    const Step steps[] = {
        {"photo", {}, "photo", 5},
        {"", {EditKey::Home}, "photo", 0},
        {"my ", {}, "my photo", 3},
        {"", {EditKey::Backspace}, "myphoto", 2},
        {"", {EditKey::Delete, EditKey::Right}, "myhoto", 3},
        {"", {EditKey::End, EditKey::Left, EditKey::Left}, "myhoto", 4},
        {"ğü", {}, "myhoğüto", 6},  // code points, not bytes
        {"", {EditKey::Backspace}, "myhoğto", 5},
        {"\t\x7f!", {}, "myhoğ!to", 6},  // control characters are dropped
        {"", {EditKey::Home, EditKey::Backspace, EditKey::Left}, "myhoğ!to", 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        Type(s.typed, s.keys);
        EXPECT_EQ(field.GetText(), s.text);
        EXPECT_EQ(field.CaretIndex(), s.caret);
        EXPECT_EQ(Shown().text, s.text);
    }
    EXPECT_EQ(edits.size(), 7u) << "one call per edit, none for caret moves";
    EXPECT_TRUE(submitted.empty());
}

TEST_F(InputFieldTest, EnterSubmitsAndEscapeOrATouchElsewhereOnlyLetsGo) {
    struct Case {
        const char* what;
        bool byEnter, byEscape;
        bool submits;
    };
    const Case cases[] = {
        {"enter", true, false, true},
        {"escape", false, true, false},
        {"touch elsewhere", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        submitted.clear();
        ended.clear();
        field.SetText("a.png");
        Tap({270, 480});
        ASSERT_TRUE(field.IsFocused());
        if (c.byEnter) Type("", {EditKey::Enter, EditKey::Backspace});
        if (c.byEscape) Type("", {EditKey::Escape});
        if (!c.byEnter && !c.byEscape) Tap({270, 100});
        EXPECT_FALSE(field.IsFocused());
        EXPECT_FALSE(engine.GetInput().WantsText());
        EXPECT_EQ(submitted,
                  c.submits ? std::vector<std::string>{"a.png"} : std::vector<std::string>{});
        EXPECT_EQ(ended, std::vector<std::string>{"a.png"});
        Type("x", {EditKey::Backspace});
        EXPECT_EQ(field.GetText(), "a.png") << "keys after it let go do nothing";
    }
}

TEST_F(InputFieldTest, OnlyOneFieldHasTheKeyboard) {
    InputField& other = InputField::Build(Root(), "Other", {600, 120});
    other.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, 400};  // y 650…710
    Frame();
    Tap({270, 480});
    other.Focus();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_TRUE(other.IsFocused());
    EXPECT_TRUE(engine.GetInput().WantsText());
    Type("b");
    EXPECT_EQ(other.GetText(), "b");
    EXPECT_EQ(field.GetText(), "");
}

TEST_F(InputFieldTest, TheLimitAndSetTextCutAndMoveTheCaret) {
    field.characterLimit = 4;
    field.SetText("abcdef");
    EXPECT_EQ(field.GetText(), "abcd");
    EXPECT_EQ(field.CaretIndex(), 4u);
    EXPECT_TRUE(edits.empty()) << "code sets the text silently";
    field.Focus();
    Type("", {EditKey::Home});
    Type("xy");
    EXPECT_EQ(field.GetText(), "abcd");
    Type("", {EditKey::Backspace, EditKey::End, EditKey::Backspace});
    Type("xyz");
    EXPECT_EQ(field.GetText(), "abcx");
}

TEST_F(InputFieldTest, ALongTextScrollsToKeepTheCaretInViewAndIsClippedToTheField) {
    field.Focus();
    Type(std::string(60, 'W'));
    const ScreenRect area = Shown()
                                .gameObject()
                                .transform()
                                .Parent()
                                ->gameObject()
                                .GetComponent<RectTransform>()
                                ->Rect();
    const ScreenRect caretRect = field.caret->gameObject().GetComponent<RectTransform>()->Rect();
    EXPECT_GT(field.TextScroll(), 0.0f);
    EXPECT_GE(caretRect.min.x, area.min.x - 0.01f);
    EXPECT_LE(caretRect.min.x + caretRect.size.x, area.min.x + area.size.x + 0.01f);

    UiDrawList list;
    canvas->BuildDrawList(list);
    int glyphs = 0;
    for (const UiVertex& v : list.Vertices()) {
        if (v.color != Shown().DrawColor()) continue;  // the text's and the caret's quads
        ++glyphs;
        EXPECT_GE(v.position.x, area.min.x - 0.01f);
        EXPECT_LE(v.position.x, area.min.x + area.size.x + 0.01f);
    }
    EXPECT_GT(glyphs, 0);

    // Home scrolls back to the start.
    Type("", {EditKey::Home});
    EXPECT_EQ(field.TextScroll(), 0.0f);
    EXPECT_NEAR(field.caret->gameObject().GetComponent<RectTransform>()->Rect().min.x, area.min.x,
                0.01f);
}

TEST_F(InputFieldTest, ATapPutsTheCaretAtTheNearestCharacterAndItBlinks) {
    field.SetText("WWWW");
    Frame();
    const std::vector<float> stops = Shown().CaretStops(canvas->ScaleFactor());
    ASSERT_EQ(stops.size(), 5u);
    const float left = Shown().gameObject().GetComponent<RectTransform>()->Rect().min.x;
    // Just right of the second stop, in screen pixels (half the reference).
    Tap({left + stops[2] * 0.5f + 1.0f, 480});
    EXPECT_EQ(field.CaretIndex(), 2u);

    // Shown for the first half of each period, hidden for the second.
    field.caretBlinkPeriod = 0.41f;  // 20 frames, shown for the first 10
    Type("", {EditKey::Left});
    int shown = 0;
    for (int i = 0; i < 20; ++i) {
        Frame();
        shown += field.caret->IsEnabled() ? 1 : 0;
        EXPECT_EQ(field.caret->IsEnabled(), field.CaretVisible());
    }
    EXPECT_EQ(shown, 10);
    field.Unfocus();
    Frame();
    EXPECT_FALSE(field.caret->IsEnabled());
}

}  // namespace
}  // namespace turnery::ui
