#pragma once
// InputField: a one-line text field.
//
// A tap on the field gives it the keyboard (focus), with the caret where the finger lifted;
// a touch anywhere else, Escape or Enter takes the keyboard away again. While focused, the
// frame's typed text is inserted at the caret and the editing keys work (Backspace, Delete,
// Left, Right, Home, End); Enter runs the onSubmit actions with the text. Typed text comes
// from the backend through Input::Keyboard (SDL's text input on the desktop,
// HeadlessBackend::Inject* in tests), so the field needs no platform code. Only one field has the
// keyboard at a time.
//
// The text is shown by `textComponent` inside a RectMask: a text longer than the field is
// clipped, and scrolls sideways so that the caret stays in view. The caret is an Image that
// blinks while focused. InputField::Build makes the usual arrangement (a background, a
// masked text area with the text, a placeholder and the caret).
//
//   InputField& name = InputField::Build(panel, "FileName", {900, 120});
//   name.SetText("photo.png");
//   name.onSubmit.push_back([](const std::string& text) { Load(text); });

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace turnery::ui {

class Image;
class Text;

class InputField : public Component, public PointerHandler {
  public:
    /// Called with the field's text (UTF-8).
    using TextAction = std::function<void(const std::string& text)>;

    /// Shows the text; required (a field without it stops with an error naming the object).
    Ref<Text> textComponent;
    /// Shown instead while the text is empty; optional.
    Ref<Text> placeholder;
    /// The caret, moved beside the character it stands before; optional.
    Ref<Image> caret;
    /// Most code points the text may hold; 0 for no limit.
    int characterLimit = 0;
    /// Width of the caret, reference pixels.
    float caretWidth = 4.0f;
    /// Time for one blink of the caret (shown for the first half), seconds.
    float caretBlinkPeriod = 1.0f;
    /// Run in order when Enter is pressed in the field, with the text.
    std::vector<TextAction> onSubmit;
    /// Run in order after every edit by the keyboard (not after SetText), with the text.
    std::vector<TextAction> onValueChanged;
    /// Run in order when the field loses the keyboard, with the text.
    std::vector<TextAction> onEndEdit;

    /// Makes a field under `parent`: an object `name` of `size` reference pixels (centred)
    /// with a light background Image and the InputField, a child "TextArea" inset 20
    /// reference pixels with a RectMask, holding "Placeholder", "Text" (left aligned,
    /// `fontSize` reference pixels) and "Caret". Objects belong to the engine.
    static InputField& Build(GameObject& parent, std::string name, Vector2 size,
                             float fontSize = 48.0f);

    /// The text, UTF-8.
    std::string GetText() const;
    /// Replaces the text (cut to characterLimit) and puts the caret at its end; runs no
    /// actions.
    void SetText(const std::string& text);
    /// Caret place, in code points from the start (0 … length).
    std::size_t CaretIndex() const { return caretIndex_; }
    /// Moves the caret (clamped to the text).
    void SetCaretIndex(std::size_t index);
    /// True while the field has the keyboard.
    bool IsFocused() const { return focused_; }
    /// Gives the field the keyboard (taking it from any other field); caret at the end.
    void Focus();
    /// Takes the keyboard away (runs onEndEdit when it had it).
    void Unfocus();
    /// How far the text is scrolled left to keep the caret in view, reference pixels.
    float TextScroll() const { return scroll_; }
    /// True when the caret shows now (focused, in the visible half of its blink).
    bool CaretVisible() const;

    bool OnPointerDown(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

  protected:
    /// Checks the authored text reference.
    void OnStart() override;
    /// Loses focus at a touch elsewhere; applies this frame's typed text and keys.
    void OnFrame() override;
    /// Shows the text, the placeholder and the caret as they are now.
    void OnLateFrame() override;
    void OnDisable() override;

  private:
    Text& Shown() const;
    /// Inserts typed text at the caret, dropping control characters and what passes the limit.
    bool Insert(const std::u32string& typed);
    void Changed();
    /// Places the text and the caret, scrolling the text to keep the caret in view.
    void Arrange();

    std::u32string chars_;
    std::size_t caretIndex_ = 0;
    bool focused_ = false;
    float blinkTime_ = 0.0f;
    float scroll_ = 0.0f;
};

}  // namespace turnery::ui
